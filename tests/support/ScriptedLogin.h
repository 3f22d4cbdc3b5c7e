#pragma once

#include <QByteArray>
#include <functional>

class FakeBot;

// What a scripted Eggdrop 1.8.4 sends for a whole login of "bob" with the password "secret": its
// greeting with the nickname prompt, the password prompt, the welcome with bob's join, and a
// .whom reply that lists bob alone.
namespace ScriptedLogin {
inline const QByteArray Greeting("Hub  (Eggdrop v1.8.4)\r\n\r\nPlease enter your nickname.\r\n");
inline const QByteArray PasswordPrompt("\r\nEnter your password.\r\n");
inline const QByteArray Welcome("Connected to Hub, running eggdrop v1.8.4\r\n*** bob joined the party line.\r\n");
inline const QByteArray WhomOfBob(" Nick        Bot        Host\r\n"
                                  "----------   ---------  --------------------\r\n"
                                  "*bob         Hub        telnet@localhost\r\n"
                                  "Total users: 1\r\n");

// Leads the connected client through that login, each prompt sent once the answer to the one
// before has arrived; `afterPassword`, when given, runs once the password arrived and may fail
// the login. False when an answer does not come.
bool leadLogin(FakeBot& bot, const std::function<bool()>& afterPassword = {});
// Waits for the quiet ".bottree" that ends the client's login and answers it as a bot without
// links, so that nothing more is on its way from the client and nothing is awaited from the bot.
bool answerBotnetQuestion(FakeBot& bot);
} // namespace ScriptedLogin
