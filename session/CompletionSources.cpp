/*
 * Copies the names that completion picks from out of the session and the user model, afresh on
 * each call. Names may repeat, as a handle that is also a nick; InputCompletion::start() drops the
 * repeats.
 */
#include "session/CompletionSources.h"

#include "session/BotCommands.h"
#include "session/BotnetTree.h"
#include "session/PartyLineModel.h"
#include "session/PartyLineSession.h"

InputCompletion::Sources completionSources(const PartyLineSession& session, const PartyLineModel& model)
{
    InputCompletion::Sources sources;
    sources.commands = eggdropCommands() + session.helpCommands();
    sources.nicks = nicksOfUsers(model.users().keys());
    sources.handles = sources.nicks + session.namedHandles();
    for (const BotnetTree::Bot& bot : session.botnet().bots())
        sources.bots.append(bot.name);
    sources.channels = session.namedChannels();
    return sources;
}
