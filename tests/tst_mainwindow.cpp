#include "core/BotProfiles.h"
#include "core/SettingsFile.h"
#include "core/SharedState.h"
#include "net/BotConnection.h"
#include "support/FakeBot.h"
#include "support/ProgramFixture.h"
#include "ui/LampWidget.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The main window and the life of a connection, against a scripted bot on loopback.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initialState();
    void everyControlHasItsName();
    void stateTableFollowsTheConnection();
    void connectWhileConnectedChangesNothing();
    void disconnectPromptRemembersTheMessage();
    void cancelledPromptsSendNothing();
    void emptyAwayMessage();
    void disconnectWithoutConnection();
    void botIgnoringTheQuitIsLeft();
    void connectFailures_data();
    void connectFailures();
    void reconnectsOnceAfterABoot();
    void resetByTheBotReturnsToDisconnected();
    void autoDisconnectEndsEachConnectionOnce();
    void autoDisconnectMinutesNotANumber();
    void lampsLightAndGoOut();
    void exitWhileConnectedSendsNothing();
    void screenshot();

private:
    static void connectTo(ProgramFixture& program, FakeBot& bot);
    static QString status(const ProgramFixture& program);
    static QColor windowColour() { return mainWindow->palette().color(QPalette::Window); }
};

void TestMainWindow::connectTo(ProgramFixture& program, FakeBot& bot)
{
    Q_UNUSED(program);
    mainWindow->Button3Click();
    QTRY_COMPARE(mainWindow->tcp()->state(), qint16(BotConnection::Connected));
    QVERIFY(bot.waitForClient());
}

QString TestMainWindow::status(const ProgramFixture& program)
{
    return program.control<QLabel>("Label4")->text();
}

void TestMainWindow::initialState()
{
    ProgramFixture program;
    QCOMPARE(mainWindow->windowTitle(), QString("PellixTelnet - Version 0.6B3 May 1998"));
    QCOMPARE(mainWindow->size(), QSize(560, 375));
    QCOMPARE(status(program), QString("Disconnected"));
    QCOMPARE(program.control<QLabel>("Label7")->text(), QString("0"));
    QCOMPARE(program.control<QLabel>("Label2")->text(), QString("PELLIX"));
    QVERIFY(program.control<QPushButton>("Button3")->isEnabled());
    QVERIFY(program.control<QPushButton>("Button2")->isEnabled());
    QVERIFY(program.control<QPushButton>("Button1")->isEnabled());
    QVERIFY(!program.control<QPushButton>("Button4")->isEnabled());
    QVERIFY(!program.control<QPushButton>("Button6")->isEnabled());
    QVERIFY(!program.control<QPushButton>("Button5")->isEnabled());
    QCOMPARE(program.control<LampWidget>("Shape1")->fillColor(), windowColour());
    QCOMPARE(program.control<LampWidget>("Shape2")->fillColor(), windowColour());
    QCOMPARE(program.control<QLabel>("StaticText3")->palette().color(QPalette::WindowText), windowColour());
    QVERIFY(program.control<QTimer>("Timer1")->isActive());
    QVERIFY(!program.control<QTimer>("Timer2")->isActive());
    QVERIFY(!programState.ReconnectPending);
    QCOMPARE(programState.HistoryCount, quint8(0));
    QVERIFY(IgnoreList.isEmpty() && AwayList.isEmpty() && AwayNoticeList.isEmpty());
}

void TestMainWindow::everyControlHasItsName()
{
    ProgramFixture program;
    const QStringList names{"Memo1",       "RichEdit1",   "Edit1",      "Label5",  "ListBox1",     "GroupBox1",
                            "Label1",      "Label2",      "Label3",     "Label4",  "Label6",       "Label7",
                            "Shape1",      "Shape2",      "Button5",    "Button6", "Button3",      "Button4",
                            "Button2",     "Button1",     "Timer1",     "Timer2",  "m_connection", "PopupMenu1",
                            "StaticText1", "StaticText2", "StaticText3"};
    for (const QString& name : names)
        QVERIFY2(mainWindow->findChild<QObject*>(name), qPrintable(name));
    const QList<QPair<const char*, QString>> captions{{"Label5", "Users on the party line :"},
                                                      {"Label1", "Bot's name : "},
                                                      {"Label3", "Status : "},
                                                      {"Label6", "Nb of users : "},
                                                      {"StaticText3", "AWAY"},
                                                      {"StaticText1", "Received "},
                                                      {"StaticText2", "Send "}};
    for (const auto& [name, caption] : captions)
        QCOMPARE(program.control<QLabel>(name)->text(), caption);
    QCOMPARE(program.control<QGroupBox>("GroupBox1")->title(), QString(" Informations : "));
    QCOMPARE(program.control<QPushButton>("Button5")->text(), QString("&File system"));
    QCOMPARE(program.control<QPushButton>("Button3")->text(), QString("&Connect"));
    QCOMPARE(program.control<QPushButton>("Button4")->text(), QString("&Disconnect"));
    QCOMPARE(program.control<QPushButton>("Button6")->text(), QString("&Away"));
    QCOMPARE(program.control<QPushButton>("Button2")->text(), QString("&Options"));
    QCOMPARE(program.control<QPushButton>("Button1")->text(), QString("&Exit"));
    QCOMPARE(program.control<QPlainTextEdit>("Memo1")->size(), QSize(401, 113));
    QCOMPARE(program.control<QPlainTextEdit>("RichEdit1")->size(), QSize(401, 217));
    QCOMPARE(program.control<QListView>("ListBox1")->size(), QSize(136, 153));
    QCOMPARE(program.control<QPushButton>("Button3")->size(), QSize(65, 25));
    QVERIFY(program.control<QPlainTextEdit>("RichEdit1")->isReadOnly());
    QVERIFY(program.control<QPlainTextEdit>("Memo1")->isReadOnly());
}

void TestMainWindow::stateTableFollowsTheConnection()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    const auto buttons = [&] {
        return QList<bool>{program.control<QPushButton>("Button3")->isEnabled(),
                           program.control<QPushButton>("Button4")->isEnabled(),
                           program.control<QPushButton>("Button6")->isEnabled()};
    };
    mainWindow->Button3Click();
    QCOMPARE(status(program), QString("Disconnected"));
    QCOMPARE(buttons(), (QList<bool>{true, false, false}));
    QTRY_COMPARE(mainWindow->tcp()->state(), qint16(BotConnection::Connected));
    QCOMPARE(status(program), QString("OnLine"));
    QCOMPARE(buttons(), (QList<bool>{false, true, true}));

    program.prompts.answer(true, "brb");
    mainWindow->Button6Click();
    QCOMPARE(status(program), QString("Away"));
    QCOMPARE(buttons(), (QList<bool>{false, true, true}));

    program.prompts.answer(true, "bye");
    mainWindow->Button4Click();
    QCOMPARE(status(program), QString("Disconnected"));
    QCOMPARE(buttons(), (QList<bool>{false, true, true}));
    QVERIFY(bot.waitForReceived(".quit bye\r"));
    QCOMPARE(bot.received(), QByteArray(".away brb\r.quit bye\r"));

    mainWindow->partyLine().users().append("x@Hub");
    mainWindow->partyLine().setUserCount(1);
    mainWindow->partyLine().setAwayIndicator(true);
    bot.closeClient();
    QTRY_COMPARE(mainWindow->tcp()->state(), qint16(BotConnection::Closed));
    QCOMPARE(status(program), QString("Disconnected"));
    QCOMPARE(buttons(), (QList<bool>{true, false, false}));
    QCOMPARE(program.control<QLabel>("Label7")->text(), QString("0"));
    QCOMPARE(mainWindow->partyLine().users().size(), 0);
    QVERIFY(!connectionTarget.valid);
    QCOMPARE(program.control<QLabel>("StaticText3")->palette().color(QPalette::WindowText), windowColour());
}

void TestMainWindow::connectWhileConnectedChangesNothing()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    programState.ReconnectPending = true;
    mainWindow->Button3Click();
    QCOMPARE(program.prompts.messages(), QStringList{"You are already connected !"});
    QVERIFY(programState.ReconnectPending);
    QCOMPARE(bot.connectionCount(), 1);
}

void TestMainWindow::disconnectPromptRemembersTheMessage()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    program.prompts.answer(true, "bye");
    mainWindow->Button4Click();
    program.prompts.answer(false);
    mainWindow->Button4Click();
    QCOMPARE(program.prompts.requests.size(), 2);
    QCOMPARE(program.prompts.requests[0].caption, QString("Exit"));
    QCOMPARE(program.prompts.requests[0].text, QString("Message of exit : "));
    QCOMPARE(program.prompts.requests[0].initial, QString("dodo time"));
    QCOMPARE(program.prompts.requests[1].initial, QString("bye"));
    QCOMPARE(settingsFile->readString("CONFIG", "EXITMSG", ""), QByteArray("bye"));
    QVERIFY(bot.waitForReceived(".quit bye\r"));
}

void TestMainWindow::cancelledPromptsSendNothing()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    settingsFile->writeString("CONFIG", "AWAYMSG", "lunch");
    program.prompts.answer(false);
    mainWindow->Button4Click();
    program.prompts.answer(false);
    mainWindow->Button6Click();
    QCOMPARE(program.prompts.requests[1].caption, QString("Away"));
    QCOMPARE(program.prompts.requests[1].text, QString("Message of away : "));
    QCOMPARE(program.prompts.requests[1].initial, QString("lunch"));
    QTest::qWait(100);
    QCOMPARE(bot.received(), QByteArray());
    QVERIFY(!settingsFile->hasKey("CONFIG", "EXITMSG"));
    QCOMPARE(settingsFile->readString("CONFIG", "AWAYMSG", ""), QByteArray("lunch"));
    QCOMPARE(status(program), QString("OnLine"));
}

void TestMainWindow::emptyAwayMessage()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    program.prompts.answer(true, "");
    mainWindow->Button6Click();
    QVERIFY(bot.waitForReceived(".away \r"));
    QCOMPARE(settingsFile->readString("CONFIG", "AWAYMSG", "missing"), QByteArray(""));
    program.prompts.answer(false);
    mainWindow->Button6Click();
    QCOMPARE(program.prompts.requests.last().initial, QString(""));
}

void TestMainWindow::disconnectWithoutConnection()
{
    ProgramFixture program;
    mainWindow->Button4Click();
    QCOMPARE(program.prompts.messages(), QStringList{"You are already disconnected !"});
    QCOMPARE(program.prompts.requests.size(), 1);
}

void TestMainWindow::botIgnoringTheQuitIsLeft()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    program.control<QTimer>("QuitTimeout")->setInterval(50);
    connectTo(program, bot);
    program.prompts.answer(true, "bye");
    mainWindow->Button4Click();
    QVERIFY(bot.waitForReceived(".quit bye\r"));
    QVERIFY(bot.waitForDisconnect());
    QCOMPARE(mainWindow->tcp()->state(), qint16(BotConnection::Closed));
    QVERIFY(program.control<QPushButton>("Button3")->isEnabled());
    connectTo(program, bot);
    QCOMPARE(status(program), QString("OnLine"));
}

void TestMainWindow::connectFailures_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QString>("message");
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QByteArray closedPort = QByteArray::number(probe.serverPort());
    probe.close();
    QTest::addRow("closed port") << "PELLIX\nPORT=" + closedPort << QString("An error has occured");
    QTest::addRow("no such profile") << QByteArray("GHOST")
                                     << QString("Can't make connection\r\nCheck in the options section");
    QTest::addRow("port not a number") << QByteArray("PELLIX\nPORT=NOPORT")
                                       << QString("'NOPORT' is not a valid integer value");
}

void TestMainWindow::connectFailures()
{
    QFETCH(QByteArray, profile);
    QFETCH(QString, message);
    ProgramFixture program;
    const qsizetype lineBreak = profile.indexOf('\n');
    programState.ProfileName = profile.left(lineBreak);
    if (lineBreak >= 0) {
        settingsFile->writeString("PELLIX", "PORT", profile.mid(lineBreak + 6));
        Bots[0].port = profile.mid(lineBreak + 6);
    }
    mainWindow->Button3Click();
    QTRY_COMPARE(program.prompts.messages().size(), 1);
    QTest::qWait(50);
    QCOMPARE(program.prompts.messages(), QStringList{message});
    QCOMPARE(program.prompts.errors(), QStringList{message});
    QCOMPARE(mainWindow->tcp()->state(), qint16(BotConnection::Closed));
    QVERIFY(program.control<QPushButton>("Button3")->isEnabled());
    QCOMPARE(status(program), QString("Disconnected"));
}

void TestMainWindow::reconnectsOnceAfterABoot()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    programState.ReconnectPending = true;
    bot.closeClient();
    QTRY_COMPARE(bot.connectionCount(), 2);
    QTRY_COMPARE(mainWindow->tcp()->state(), qint16(BotConnection::Connected));
    QVERIFY(!programState.ReconnectPending);
    bot.closeClient();
    QTRY_COMPARE(mainWindow->tcp()->state(), qint16(BotConnection::Closed));
    QTest::qWait(200);
    QCOMPARE(bot.connectionCount(), 2);
}

void TestMainWindow::resetByTheBotReturnsToDisconnected()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    bot.resetClient();
    QTRY_COMPARE(status(program), QString("Disconnected"));
    QVERIFY(program.control<QPushButton>("Button3")->isEnabled());
    QVERIFY(program.prompts.messages().isEmpty());
    connectTo(program, bot);
    QCOMPARE(status(program), QString("OnLine"));
}

void TestMainWindow::autoDisconnectEndsEachConnectionOnce()
{
    FakeBot bot;
    ProgramFixture program(bot.port(), "bob", "AUTODISCONNECT=TRUE\nADTIME=1\n");
    auto* timer = program.control<QTimer>("Timer2");
    timer->setInterval(1);
    for (int round = 0; round < 2; ++round) {
        bot.clearReceived();
        connectTo(program, bot);
        QVERIFY(timer->isActive());
        QTRY_COMPARE(program.prompts.messages().size(), round + 1);
        QCOMPARE(program.prompts.messages().last(), QString("Time reached."));
        QVERIFY(bot.waitForReceived(".quit Time reached\r"));
        QCOMPARE(status(program), QString("Disconnected"));
        QTest::qWait(100);
        QCOMPARE(bot.received(), QByteArray(".quit Time reached\r"));
        bot.closeClient();
        QTRY_COMPARE(mainWindow->tcp()->state(), qint16(BotConnection::Closed));
        QVERIFY(!timer->isActive());
    }
}

void TestMainWindow::autoDisconnectMinutesNotANumber()
{
    FakeBot bot;
    ProgramFixture program(bot.port(), "bob", "AUTODISCONNECT=TRUE\nADTIME=abc\n");
    mainWindow->partyLine().users().append("stale@Hub");
    connectTo(program, bot);
    QCOMPARE(program.prompts.errors(), QStringList{"'abc' is not a valid integer value"});
    QCOMPARE(status(program), QString("OnLine"));
    QCOMPARE(mainWindow->partyLine().users().size(), 1);
}

void TestMainWindow::lampsLightAndGoOut()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    program.control<QTimer>("Timer1")->stop();
    connectTo(program, bot);
    auto* received = program.control<LampWidget>("Shape1");
    auto* sent = program.control<LampWidget>("Shape2");
    QVERIFY(bot.sendAsOneRead("hello\r\n", mainWindow->tcp()));
    QCOMPARE(received->fillColor(), QColor(255, 0, 0));
    program.prompts.answer(true, "away");
    mainWindow->Button6Click();
    QTRY_COMPARE(sent->fillColor(), QColor(255, 0, 0));
    QVERIFY(programState.SendLampLit);
    lightSendLamp();
    mainWindow->Timer1Timer();
    QCOMPARE(received->fillColor(), windowColour());
    QCOMPARE(sent->fillColor(), windowColour());
    QVERIFY(!programState.SendLampLit && !programState.ReceiveLampLit);
}

void TestMainWindow::exitWhileConnectedSendsNothing()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    mainWindow->Button1Click();
    QVERIFY(bot.waitForDisconnect());
    QCOMPARE(bot.received(), QByteArray());
    QVERIFY(!mainWindow->isVisible());
}

void TestMainWindow::screenshot()
{
    ProgramFixture program;
    QDir().mkpath(PELLIX_BINARY_DIR "/screenshots");
    QVERIFY(mainWindow->grab().save(PELLIX_BINARY_DIR "/screenshots/mainwindow.png"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
