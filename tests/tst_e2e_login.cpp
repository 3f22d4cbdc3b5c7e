#include "net/BotConnection.h"
#include "session/PartyLineSession.h"
#include "support/EggdropBot.h"
#include "support/PartyLineUser.h"
#include "support/ProgramFixture.h"
#include "ui/LineView.h"

#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The real client logs in to a real Eggdrop that speaks another language and follows its party
// line; and a password the bot asks for after the login (.su) stays secret.
namespace {
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList sortedUsers(MainWindow& window)
{
    QStringList keys;
    for (const QByteArray& key : window.currentTab()->botSession().model().users().keys())
        keys << QString::fromUtf8(key);
    keys.sort();
    return keys;
}
} // namespace

class TestE2eLogin : public QObject
{
    Q_OBJECT

private slots:
    void translatedBot_data();
    void translatedBot();
    void suPasswordStaysSecret();
};

void TestE2eLogin::translatedBot_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("namePrompt");
    // 1.8.4's language files are Latin-1, 1.10's UTF-8: the prompt shows the same.
    QTest::addRow("Finnish") << "finnish"
                             << QString::fromUtf8("Sy\xc3\xb6t\xc3\xa4 t\xc3\xa4h\xc3\xa4n sinun nickkisi.");
    QTest::addRow("German") << "german" << QString("Bitte gib Deinen Nickname ein:");
}

// The login answers the translated prompts without waiting for the bot to go quiet (the quiet
// interval is longer than the test), fills the user list and follows a join and an away.
void TestE2eLogin::translatedBot()
{
    QFETCH(QString, language);
    QFETCH(QString, namePrompt);

    EggdropBot::Setup setup;
    setup.language = language;
    EggdropBot bot(QStringLiteral("Hub"), setup);
    QVERIFY2(bot.isRunning(), qPrintable(bot.errorText()));
    PartyLineUser owner(bot.port());
    QVERIFY(owner.login("tester", "secret123"));

    ProgramFixture program(bot.port(), "MyUserName", {}, "ChangeMe");
    MainWindow* window = program.mainWindow();
    window->currentTab()->botSession().partyLineSession()->setQuietIntervalMs(3600000);
    QSignalSpy finished(window->currentTab()->botSession().partyLineSession(), &PartyLineSession::loginFinished);
    window->connectToBot();
    QVERIFY(finished.wait(20000));
    QCOMPARE(sortedUsers(*window), (QStringList{"MyUserName@Hub", "tester@Hub"}));
    const QString notices = program.control<LineView>("noticePane")->toPlainText();
    QVERIFY2(notices.contains(namePrompt), qPrintable(notices));

    PartyLineUser alice(bot.port());
    QVERIFY(alice.login("alice", "alicepw"));
    QTRY_COMPARE(sortedUsers(*window), (QStringList{"MyUserName@Hub", "alice@Hub", "tester@Hub"}));
    alice.run({".away lunch"});
    QTRY_VERIFY(window->currentTab()->botSession().model().awayList().contains("alice@Hub"));
}

// ".su alice" as MyUserName: the bot asks for alice's password (it asks none of an owner); the
// input line is masked, and the password shows nowhere on screen, in the message log or in the
// history, while the .su works.
void TestE2eLogin::suPasswordStaysSecret()
{
    EggdropBot bot(QStringLiteral("Hub"));
    QVERIFY2(bot.isRunning(), qPrintable(bot.errorText()));
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("log.txt"));
    ProgramFixture program(bot.port(), "MyUserName", {}, "ChangeMe");
    program.settings.file().writeString("CONFIG", "LOGFILE", log.toUtf8());
    program.setOption("LOGMSGS", "TRUE");
    MainWindow* window = program.mainWindow();
    QSignalSpy finished(window->currentTab()->botSession().partyLineSession(), &PartyLineSession::loginFinished);
    window->connectToBot();
    QVERIFY(finished.wait(20000));

    auto* input = program.control<QLineEdit>("inputLine");
    QTest::keyClicks(input, QStringLiteral(".su alice"));
    QTest::keyClick(input, Qt::Key_Return);
    QTRY_COMPARE(input->echoMode(), QLineEdit::Password);
    QTest::keyClicks(input, QStringLiteral("alicepw"));
    QTest::keyClick(input, Qt::Key_Return);
    auto* pane = program.control<LineView>("noticePane");
    QTRY_VERIFY_WITH_TIMEOUT(pane->toPlainText().contains("*** alice joined the party line."), 10000);
    QTRY_COMPARE(input->echoMode(), QLineEdit::Normal);

    QTest::keyClick(input, Qt::Key_Up);
    const QByteArray everywhere =
        program.control<LineView>("partyLineView")->toPlainText().toUtf8() + pane->toPlainText().toUtf8() +
        fileContent(log) + fileContent(window->currentTab()->botSession().historyFile().path()) +
        window->currentTab()->botSession().inputHistory().lines().join('\n') + input->text().toUtf8();
    QVERIFY2(!everywhere.contains("alicepw"), everywhere.constData());
    QVERIFY(fileContent(log).contains("*** alice joined the party line."));
    QVERIFY(!pane->toPlainText().contains(QChar(0xff)));
    QCOMPARE(window->currentTab()->botSession().connection()->state(), qint16(BotConnection::Connected));
}

QTEST_MAIN(TestE2eLogin)
#include "tst_e2e_login.moc"
