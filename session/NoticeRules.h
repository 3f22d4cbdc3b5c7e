#pragma once

#include <QByteArray>

class BotProfiles;
class PartyLineModel;

// Tests one notice line of the bot (formatting taken out, carriage return kept) against every
// notice kind and applies those that fit: to the user list and its count, the away and
// away-notice lists, the AWAY indicator and the pending reconnect. `profiles` names this user
// and holds the current profile's options. A nick change whose old key is found takes the
// carriage return off `line`, and the kinds tested after it see the shorter line.
void applyNoticeRules(QByteArray& line, PartyLineModel& model, const BotProfiles& profiles);
