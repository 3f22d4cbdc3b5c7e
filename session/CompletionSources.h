#pragma once

#include "session/InputCompletion.h"

class PartyLineModel;
class PartyLineSession;

// What the input line of a bot's tab completes from, as the session knows it now: the bot's
// commands (Eggdrop's own and those its help listed), the nicks of the users on the party line,
// the bots of the botnet, the handles (those nicks, since on the party line a user's nick is
// their handle, and those the bot named in user records) and the channels the bot named.
InputCompletion::Sources completionSources(const PartyLineSession& session, const PartyLineModel& model);
