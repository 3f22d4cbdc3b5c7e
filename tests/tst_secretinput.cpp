#include "net/BotConnection.h"
#include "session/PartyLineSession.h"
#include "support/FakeBot.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedLogin.h"
#include "ui/LineView.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// A password the bot asks for after the login (".su", ".relay", scripts) is typed into a masked
// input line and reaches the bot only: not the views, the message log or either history. A fake
// bot on loopback plays Eggdrop's part.
namespace {
const QByteArray Secret("SuPassw0rd");
const QByteArray WontEcho("\xff\xfc\x01");

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SecretProgram : public ProgramFixture
{
public:
    SecretProgram(FakeBot& bot, const QString& logFile) : ProgramFixture(bot.port()), m_bot(bot)
    {
        settings.file().writeString("CONFIG", "LOGFILE", logFile.toUtf8());
        setOption("LOGMSGS", "TRUE");
    }

    bool logIn() const
    {
        mainWindow()->connectToBot();
        if (!m_bot.waitForClient() || !ScriptedLogin::leadLogin(m_bot))
            return false;
        return QTest::qWaitFor([this] { return botSession().partyLineSession()->loggedIn(); });
    }
    QLineEdit* input() const { return control<QLineEdit>("inputLine"); }
    bool masked() const { return input()->echoMode() == QLineEdit::Password; }
    void type(const QByteArray& text) const
    {
        QTest::keyClicks(input(), QString::fromUtf8(text));
        QTest::keyClick(input(), Qt::Key_Return);
    }
    // Everything the program shows or keeps of what was typed.
    QByteArray everywhere(const QString& logFile) const
    {
        QByteArray all = control<LineView>("partyLineView")->toPlainText().toUtf8() + '\n' +
                         control<LineView>("noticePane")->toPlainText().toUtf8() + '\n' + fileContent(logFile) + '\n' +
                         fileContent(botSession().historyFile().path()) + '\n' +
                         botSession().inputHistory().lines().join('\n');
        // Up and Down recall nothing of it either.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(input(), Qt::Key_Up);
            all += '\n' + input()->text().toUtf8();
        }
        input()->clear();
        return all;
    }

private:
    FakeBot& m_bot;
};
} // namespace

class TestSecretInput : public QObject
{
    Q_OBJECT

private slots:
    void secretPrompts_data();
    void secretPrompts();
    void endOfTheSecret_data();
    void endOfTheSecret();
    void secretLikeACommandAsksNothing();

private:
    QTemporaryDir m_dir;
};

void TestSecretInput::secretPrompts_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("prompt");
    QTest::addColumn<bool>("masked");
    // Eggdrop's .su prompt: its escaping doubles the IAC of WILL ECHO.
    QTest::addRow(".su") << QByteArray(".su tester2") << QByteArray("Enter password for tester2\xff\xff\xfb\x01\r\n")
                         << true;
    // A relay shows the other bot's login, whose password prompt carries a proper WILL ECHO.
    QTest::addRow(".relay") << QByteArray(".relay Leaf")
                            << QByteArray("Connecting to Leaf @ 127.0.0.1:3334 ...\r\n"
                                          "(Type *BYE* on a line by itself to abort.)\r\n"
                                          "Success!\r\n\r\nNOW CONNECTED TO RELAY BOT Leaf ...\r\n"
                                          "\r\nLeaf  (Eggdrop v1.10.0)\r\n\r\nPlease enter your handle.\r\n"
                                          "\r\nEnter your password.\xff\xfb\x01\r\n")
                            << true;
    QTest::addRow("prompt without the offer to echo")
        << QByteArray(".tcl putdcc $idx secret?") << QByteArray("Enter password for tester2\r\n") << false;
}

void TestSecretInput::secretPrompts()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, prompt);
    QFETCH(bool, masked);

    FakeBot bot;
    const QString log = m_dir.filePath(QStringLiteral("%1.txt").arg(QTest::currentDataTag()));
    SecretProgram program(bot, log);
    QVERIFY(program.logIn());
    program.type(command);
    QVERIFY(bot.waitForReceived(command + '\r'));
    bot.send(prompt);
    // The prompt's line ends the notices once it has been read.
    const QString promptLine = QString::fromUtf8(prompt.left(prompt.indexOf('\xff'))).trimmed().split("\r\n").last();
    QTRY_VERIFY(program.control<LineView>("noticePane")->toPlainText().endsWith(promptLine));
    QCOMPARE(program.masked(), masked);
    QCOMPARE(program.input()->placeholderText(), masked ? QString("password") : QString());
    // None of the offer's bytes shows.
    const QByteArray before = program.everywhere(log);
    QVERIFY(!before.contains("\xc3\xbf") && !before.contains("\xc3\xbb") && !before.contains('\x01'));

    program.type(Secret);
    QVERIFY(bot.waitForReceived(Secret + '\r'));
    QCOMPARE(program.input()->text(), QString());
    const QByteArray shown = program.everywhere(log);
    if (masked) {
        QVERIFY2(!shown.contains(Secret), shown.constData());
        QVERIFY(program.control<LineView>("partyLineView")->toPlainText().endsWith("> ********"));
    } else {
        QVERIFY(program.control<LineView>("partyLineView")->toPlainText().contains("> " + Secret));
    }

    bot.send(WontEcho + "\n");
    QTRY_VERIFY(!program.masked());
    QCOMPARE(program.input()->placeholderText(), QString());
}

void TestSecretInput::endOfTheSecret_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addRow("WONT ECHO") << "wont";
    QTest::addRow("Escape") << "escape";
    QTest::addRow("disconnection") << "close";
}

// The mode ends with the bot's withdrawal, Escape or the end of the connection; what was typed
// meanwhile goes, and does not show when the line is plain again. Another offer starts it again.
void TestSecretInput::endOfTheSecret()
{
    QFETCH(QString, ending);

    FakeBot bot;
    SecretProgram program(bot, m_dir.filePath(QStringLiteral("end.txt")));
    QVERIFY(program.logIn());
    bot.send("Enter password for tester2\xff\xff\xfb\x01\r\n");
    QTRY_VERIFY(program.masked());
    QTest::keyClicks(program.input(), QStringLiteral("half"));
    if (ending == "wont") {
        bot.send(WontEcho + "\n");
    } else if (ending == "escape") {
        QTest::keyClick(program.input(), Qt::Key_Escape);
    } else {
        bot.closeClient();
        QTRY_COMPARE(program.control<QLabel>("statusValue")->text(), QString("Disconnected"));
    }
    QTRY_VERIFY(!program.masked());
    QCOMPARE(program.input()->text(), QString());
    QTest::keyClick(program.input(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(program.input()->text(), QString());
    if (ending == "close")
        return;

    bot.send("Enter password for tester2\xff\xff\xfb\x01\r\n");
    QTRY_VERIFY(program.masked());
}

// A secret typed like a command (".chattr ...") is never looked at: no quiet ".help" leaves for
// it and no syntax line shows.
void TestSecretInput::secretLikeACommandAsksNothing()
{
    FakeBot bot;
    SecretProgram program(bot, m_dir.filePath(QStringLiteral("command.txt")));
    QVERIFY(program.logIn());
    QVERIFY(ScriptedLogin::answerBotnetQuestion(bot));
    program.type(".su tester2");
    QVERIFY(bot.waitForReceived(".su tester2\r"));
    bot.send("Enter password for tester2\xff\xff\xfb\x01\r\n");
    QTRY_VERIFY(program.masked());
    bot.clearReceived();

    QTest::keyClicks(program.input(), QStringLiteral(".chattr secret"));
    QTest::qWait(3000);
    QCOMPARE(bot.received(), QByteArray());
    QVERIFY(program.control<QLabel>("syntaxLine")->isHidden());
}

QTEST_MAIN(TestSecretInput)
#include "tst_secretinput.moc"
