#include "support/ConnectedProgram.h"

#include "client/PartyLineSession.h"
#include "net/TTCP.h"

#include <QTest>

namespace {
const QByteArray Marker = ".marker-of-the-test";
}

bool ConnectedProgram::connect()
{
    Form1->Button3Click();
    if (!QTest::qWaitFor([this] { return Form1->tcp()->State() == TTCP::Connected && bot.hasClient(); }))
        return false;
    takeSent();
    return true;
}

QByteArray ConnectedProgram::takeSent()
{
    Form1->session()->sendLine(Marker);
    const QByteArray end = Marker + '\r';
    if (!QTest::qWaitFor([this, &end] { return bot.received().endsWith(end); }))
        return bot.received() + "(the marker line never arrived)";
    QByteArray sent = bot.received();
    sent.chop(end.size());
    bot.clearReceived();
    return sent;
}
