#pragma once

#include <QByteArray>

class PartyLineModel;

// Tests one notice line of the bot (formatting taken out, carriage return kept) against every
// notice kind and applies those that fit: to the user list and its count, AwayList,
// AwayNoticeList, the AWAY indicator and programState.ReconnectPending. A nick change whose old key is
// found takes the carriage return off `line`, and the kinds tested after it see the shorter line.
void applyNoticeRules(QByteArray& line, PartyLineModel& model);
