/*
 * Runs the program against a fake bot, takes a list of steps as the user would, and then compares
 * three views of being away: the user list entry, the indicator and the status label. Each step
 * sends something to the bot, waits until the bot has it, plays the bot's answer and waits until
 * the program has taken that in. Logging in comes first, and a reconnection goes through the same
 * login again.
 */
#include "net/BotConnection.h"
#include "session/PartyLineSession.h"
#include "support/FakeBot.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedLogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

// The status label and the user's own entry in the user list say the same about being away,
// whichever way the user went away and came back, with the bot's own answers from a fake bot.
namespace {
enum class Step : quint8 {
    AwayButton, // the Away button, answered by the bot's notice
    TypedAway,  // ".away lunch" typed
    TypedBack,  // ".back" typed
    EmptyAway,  // ".away" typed without a reason: Eggdrop takes it for ".back"
    Reconnect,  // the bot closes and the client connects and logs in again
};

const QByteArray NowAway("*** bob is now away: lunch\r\n");
const QByteArray NoLongerAway("*** bob is no longer away.\r\n");

// The program and the user in front of it. The methods return false when an expected reaction does
// not come in time, which fails the row in the test.
class AwayProgram : public ProgramFixture
{
public:
    // Only a reference to the bot is kept, so the bot must outlive this object; the test declares
    // it first.
    explicit AwayProgram(FakeBot& bot) : ProgramFixture(bot.port()), m_bot(bot) {}

    bool logIn() const
    {
        mainWindow()->connectToBot();
        // The scripted login starts only once the client is there, as || stops at the first
        // failure.
        if (!m_bot.waitForClient() || !ScriptedLogin::leadLogin(m_bot))
            return false;
        return QTest::qWaitFor([this] { return botSession().partyLineSession()->loggedIn(); });
    }
    bool type(const QByteArray& text) const
    {
        auto* input = control<QLineEdit>("inputLine");
        QTest::keyClicks(input, QString::fromUtf8(text));
        QTest::keyClick(input, Qt::Key_Return);
        // Waiting for the line end as well makes sure that the whole line was sent: ".away" alone
        // would also match the start of ".away lunch".
        return m_bot.waitForReceived(text + '\r');
    }
    bool take(Step step)
    {
        switch (step) {
        case Step::AwayButton:
            // The answer must be in place before goAway() asks for the reason.
            prompts.answer(true, "lunch");
            mainWindow()->goAway();
            if (!m_bot.waitForReceived(".away lunch\r"))
                return false;
            m_bot.send(NowAway);
            break;
        case Step::TypedAway:
            if (!type(".away lunch"))
                return false;
            m_bot.send(NowAway);
            break;
        case Step::TypedBack:
            if (!type(".back"))
                return false;
            // Coming back gives two lines, the notice about bob and the reply to the command. The
            // empty .away below gets the same two.
            m_bot.send(NoLongerAway + "You're not away any more.\r\n");
            break;
        case Step::EmptyAway:
            if (!type(".away"))
                return false;
            m_bot.send(NoLongerAway + "You're not away any more.\r\n");
            break;
        case Step::Reconnect:
            m_bot.closeClient();
            // Without this wait logIn() could start while the old connection is still up.
            if (!QTest::qWaitFor([this] { return status() == "Disconnected"; }))
                return false;
            m_bot.clearReceived();
            // No answer about being away is played here: a new login has to clear the state by
            // itself, as its row expects.
            return logIn();
        }
        // Old text would satisfy the next wait at once. With the Away button pressed twice, the
        // second wait for ".away lunch" would match the first press.
        m_bot.clearReceived();
        // The bot's answer is handled once the entry shows it.
        const bool away = step == Step::AwayButton || step == Step::TypedAway;
        return QTest::qWaitFor([this, away] { return ownEntryAway() == away; });
    }
    QString status() const { return control<QLabel>("statusValue")->text(); }
    // The list holds users as nick@bot, here bob on the bot Hub.
    bool ownEntryAway() const { return botSession().model().awayList().contains("bob@Hub"); }
    bool indicatorLit() const { return botSession().model().awayIndicator(); }

private:
    FakeBot& m_bot;
};
} // namespace

// Lets a list of steps be a test data column.
Q_DECLARE_METATYPE(QList<Step>)

class TestAwayState : public QObject
{
    Q_OBJECT

private slots:
    void statusFollowsTheUser_data();
    void statusFollowsTheUser();
};

void TestAwayState::statusFollowsTheUser_data()
{
    // The expected value follows from the last step alone: true after the Away button or a typed
    // reason, false after coming back or reconnecting.
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<bool>("away");
    using S = Step;
    QTest::addRow("Away button") << QList<Step>{S::AwayButton} << true;
    QTest::addRow("Away button again") << QList<Step>{S::AwayButton, S::AwayButton} << true;
    QTest::addRow("Away button, then .back") << QList<Step>{S::AwayButton, S::TypedBack} << false;
    QTest::addRow("Away button, then .away without reason") << QList<Step>{S::AwayButton, S::EmptyAway} << false;
    QTest::addRow("Away button, then a reconnection") << QList<Step>{S::AwayButton, S::Reconnect} << false;
    QTest::addRow("typed .away") << QList<Step>{S::TypedAway} << true;
    QTest::addRow("typed .away, then .back") << QList<Step>{S::TypedAway, S::TypedBack} << false;
    QTest::addRow("back, then the Away button") << QList<Step>{S::AwayButton, S::TypedBack, S::AwayButton} << true;
}

void TestAwayState::statusFollowsTheUser()
{
    QFETCH(QList<Step>, steps);
    QFETCH(bool, away);

    FakeBot bot;
    AwayProgram program(bot);
    QVERIFY(program.logIn());
    for (const Step step : steps)
        QVERIFY(program.take(step));
    // Only the entry is waited for. The indicator and the label are compared right after it, so
    // they must have changed by the time the entry has.
    QTRY_COMPARE(program.ownEntryAway(), away);
    QCOMPARE(program.indicatorLit(), away);
    QCOMPARE(program.status(), away ? QString("Away") : QString("OnLine"));
}

QTEST_MAIN(TestAwayState)
#include "tst_awaystate.moc"
