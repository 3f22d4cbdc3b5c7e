#pragma once

#include "session/PartyLineSession.h"

#include <QByteArray>
#include <QList>

class BotProfiles;

// One on-connect command: the line to send, without its carriage return, and whether the
// party-line view shows it first as "> " + line.
struct ConnectCommand
{
    QByteArray line;
    bool shown = false;
};

// The on-connect commands in the order they are sent: the echo and console modes from the
// current profile's section of the settings file (read now), then the sentences, then the
// away message, from `options`.
QList<ConnectCommand> connectCommands(const PartyLineSession::ConnectOptions& options, const BotProfiles& profiles);
