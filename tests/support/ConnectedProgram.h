#pragma once

#include "support/FakeBot.h"
#include "support/ProgramFixture.h"

#include <QByteArray>

// The whole program connected to a fake bot on loopback. The bot sends nothing, so no login
// takes place: the user list and the connected bot's name are the test's to fill in.
class ConnectedProgram
{
public:
    // An empty password leaves USERPASS empty, so that the password comes from the secret store.
    // `extraSettings` adds to the settings file, for example more profiles.
    explicit ConnectedProgram(const QByteArray& password = "secret", const QByteArray& extraSettings = {})
        : program(bot.port(), "bob", extraSettings, password)
    {
    }

    MainWindow* mainWindow() const { return program.mainWindow(); }
    BotTab& tab() const { return program.tab(); }
    BotSession& botSession() const { return program.botSession(); }
    UserFlagsDialog* userFlagsDialog() const { return program.userFlagsDialog(); }
    UserInfoDialog* userInfoDialog() const { return program.userInfoDialog(); }

    // "&Connect", then waits until the connection is open on both sides.
    bool connect();
    // Everything the client has sent since the last call. A marker line is sent last and waited
    // for; lines leave in order, so whatever was sent before it has arrived.
    QByteArray takeSent();

    FakeBot bot;
    ProgramFixture program;
};
