#include "net/BotConnection.h"
#include "session/PartyLineSession.h"
#include "support/EggdropBot.h"
#include "support/PartyLineUser.h"
#include "support/ProgramFixture.h"
#include "ui/LineView.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// The idle probe against a real Eggdrop (1.8.4 or 1.10) on loopback: the bot holds the telnet no-op until
// the next line and drops it from there, so nothing of it shows, neither to the user nor to the
// others on the party line, and the next line reaches them whole.
class TestE2eLiveness : public QObject
{
    Q_OBJECT

private slots:
    void idleProbeShowsNowhere_data();
    void idleProbeShowsNowhere();
};

void TestE2eLiveness::idleProbeShowsNowhere_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("othersSee");
    // The owner's console shows the quiet ".help" that a command in the input line asks first.
    QTest::addColumn<QByteArray>("quietQuestion");
    QTest::addRow("chat line") << QByteArray("hello after the probe")
                               << QByteArray("<MyUserName> hello after the probe\r\n") << QByteArray();
    QTest::addRow("command") << QByteArray(".away probing") << QByteArray("*** MyUserName is now away: probing\r\n")
                             << QByteArray("help away");
}

void TestE2eLiveness::idleProbeShowsNowhere()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, othersSee);
    QFETCH(QByteArray, quietQuestion);
    const EggdropBot hub(QStringLiteral("Hub"));
    QVERIFY2(hub.isRunning(), qPrintable(hub.errorText()));
    PartyLineUser owner(hub.port());
    QVERIFY(owner.login("tester", "secret123"));
    ProgramFixture program(hub.port(), "MyUserName", QByteArray(), "ChangeMe");
    MainWindow* window = program.mainWindow();
    QSignalSpy finished(window->currentTab()->botSession().partyLineSession(), &PartyLineSession::loginFinished);
    window->connectToBot();
    QVERIFY(finished.wait(20000));
    QVERIFY(owner.waitFor("*** MyUserName joined the party line.\r\n"));
    // The login's commands have left, paced, and their replies are in before the probes start.
    QSignalSpy arrivals(window->currentTab()->botSession().connection(), &BotConnection::dataArrived);
    QSignalSpy loginSends(window->currentTab()->botSession().partyLineSession(), &PartyLineSession::sendBytes);
    while (arrivals.wait(1500) || !loginSends.isEmpty()) {
        arrivals.clear();
        loginSends.clear();
    }
    owner.run({});

    auto* view = program.control<LineView>("partyLineView");
    auto* pane = program.control<LineView>("noticePane");
    const QString viewBefore = view->toPlainText();
    const QString paneBefore = pane->toPlainText();
    const qsizetype ownerBefore = owner.received().size();

    QSignalSpy sent(window->currentTab()->botSession().partyLineSession(), &PartyLineSession::sendBytes);
    window->currentTab()->botSession().partyLineSession()->setIdleProbeMs(150);
    QTRY_VERIFY(sent.count() >= 3);
    for (const QList<QVariant>& bytes : std::as_const(sent))
        QCOMPARE(bytes.first().toByteArray(), QByteArray("\xff\xf1"));
    owner.run({});
    // The bot answers nothing, and the others see nothing.
    QCOMPARE(arrivals.count(), 0);
    QCOMPARE(owner.received().mid(ownerBefore), QByteArray());
    QCOMPARE(view->toPlainText(), viewBefore);
    QCOMPARE(pane->toPlainText(), paneBefore);

    auto* input = program.control<QLineEdit>("inputLine");
    input->setText(QString::fromUtf8(typed));
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY2(owner.waitFor(othersSee), owner.received().mid(ownerBefore).constData());
    owner.run({});
    QByteArray seen = owner.received().mid(ownerBefore);
    if (!quietQuestion.isEmpty()) {
        const QRegularExpression echo("^\\[\\d\\d:\\d\\d(:\\d\\d)?\\] #MyUserName# " + quietQuestion + "\r\n");
        const QRegularExpressionMatch match = echo.match(QString::fromUtf8(seen));
        QVERIFY2(match.hasMatch(), seen.constData());
        seen.remove(0, match.capturedLength());
    }
    QCOMPARE(seen, othersSee);
    QVERIFY(!view->toPlainText().contains(QChar(0xFFFD)));
    QVERIFY(!pane->toPlainText().contains(QChar(0xFFFD)));
}

QTEST_MAIN(TestE2eLiveness)
#include "tst_e2e_liveness.moc"
