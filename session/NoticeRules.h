#pragma once

#include <QByteArray>

struct SessionProfile;
class PartyLineModel;

// Tests one notice line of the bot (formatting taken out, carriage return kept) against every
// notice kind and applies those that fit: to the user list and its count, the away and
// away-notice lists, the AWAY indicator and the pending reconnect. `profile` names this user
// and holds the connection's options. A nick change whose old key is found takes the
// carriage return off `line`, and the kinds tested after it see the shorter line.
void applyNoticeRules(QByteArray& line, PartyLineModel& model, const SessionProfile& profile);

// Whether the line (formatting taken out, carriage return allowed) is the bot's report that a
// bot linked to it, was unlinked, was lost or disconnected; masters see these with a time stamp:
//   [13:17:54] Linked to Leaf.
//   Unlinked from: Leaf (Leaf) (lost 1 bot and 2 users).
//   [13:19:34] Lost bot: Leaf (lost 1 bot and 2 users).
//   [13:23:27] Disconnected from: Leaf. No reason (lost 1 bot and 1 user).
// The bot reports no departures or joins for the users behind such a bot.
bool isBotLinkNotice(const QByteArray& line);
