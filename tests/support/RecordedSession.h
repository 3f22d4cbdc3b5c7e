#pragma once

#include "session/PartyLineModel.h"
#include "session/PartyLineSession.h"
#include "support/TestSettings.h"

#include <QByteArray>
#include <QList>

// A party-line session on the profile "Hub" of `profileSettings`, with short time limits and no
// send limit, that records the lines it sends (telnet answers left out) and what it shows.
class RecordedSession
{
public:
    RecordedSession(const QByteArray& profileSettings, int resyncIntervalMs);

    void feed(const QByteArray& bytes) { session.dataArrived(bytes); }
    // How many times `line` (without its carriage return) was sent.
    int count(const QByteArray& line) const { return int(sent.count(line + '\r')); }

    TestSettings settings;
    PartyLineModel model;
    PartyLineSession session{model};
    QList<QByteArray> sent;   // lines
    QList<QByteArray> events; // "D:" view, "N:" notice pane, in order
};
