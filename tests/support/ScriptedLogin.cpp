/*
 * Plays the bot's side in lockstep with the client, sending each text only once the expected
 * answer is in the bot's record.
 */
#include "support/ScriptedLogin.h"

#include "support/FakeBot.h"

bool ScriptedLogin::leadLogin(FakeBot& bot, const std::function<bool()>& afterPassword)
{
    bot.send(Greeting);
    // The search covers all bytes recorded so far, so an earlier login's "bob\r" would match at
    // once unless the record was cleared.
    if (!bot.waitForReceived("bob\r"))
        return false;
    bot.send(PasswordPrompt);
    if (!bot.waitForReceived("secret\r"))
        return false;
    if (afterPassword && !afterPassword())
        return false;
    bot.send(Welcome);
    if (!bot.waitForReceived(".whom\r"))
        return false;
    bot.send(WhomOfBob);
    return true;
}

bool ScriptedLogin::answerBotnetQuestion(FakeBot& bot)
{
    if (!bot.waitForReceived(".bottree\r"))
        return false;
    bot.send("No bots linked.\r\n");
    return true;
}
