#include "support/ConnectedProgram.h"

#include "net/BotConnection.h"
#include "session/PartyLineSession.h"

#include <QTest>

namespace {
const QByteArray Marker = ".marker-of-the-test";
}

bool ConnectedProgram::connect()
{
    // This bot sends only what a test gives it: the window must not give up on its silence.
    botSession().setFirstTextTimeoutMs(0);
    mainWindow()->connectToBot();
    if (!QTest::qWaitFor(
            [this] { return botSession().connection()->state() == BotConnection::Connected && bot.hasClient(); }))
        return false;
    takeSent();
    return true;
}

QByteArray ConnectedProgram::takeSent()
{
    botSession().partyLineSession()->sendLine(Marker);
    const QByteArray end = Marker + '\r';
    if (!QTest::qWaitFor([this, &end] { return bot.received().endsWith(end); }))
        return bot.received() + "(the marker line never arrived)";
    QByteArray sent = bot.received();
    sent.chop(end.size());
    bot.clearReceived();
    return sent;
}
