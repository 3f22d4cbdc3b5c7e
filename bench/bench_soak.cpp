// Logs in to a fresh real Eggdrop many times in a row and counts the logins that ended with the
// right user list, count and on-connect commands.
#include "net/BotConnection.h"
#include "session/PartyLineSession.h"
#include "support/EggdropBot.h"
#include "support/PartyLineUser.h"
#include "support/ProgramFixture.h"
#include "ui/OptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

namespace {
// One login; an empty text when everything was right, else what was wrong.
QString soakOnce(const EggdropBot& bot, PartyLineUser& owner, int round)
{
    // Built anew for each round and destroyed when soakOnce() returns, which is how the client
    // leaves the bot before the next login.
    ProgramFixture program(bot.port(), "MyUserName", QByteArray(), "ChangeMe");
    // The round number sets this sentence apart from those of earlier rounds, so an old line
    // cannot pass for it in the wait below.
    const QByteArray marker = "soak round " + QByteArray::number(round);
    program.optionsDialog()
        ->findChild<QPlainTextEdit*>(QStringLiteral("sentencesEdit"))
        ->setPlainText(QString::fromUtf8(marker));
    program.optionsDialog()->findChild<QCheckBox*>(QStringLiteral("awayOnConnectBox"))->setChecked(true);
    program.optionsDialog()
        ->findChild<QLineEdit*>(QStringLiteral("awayReasonEdit"))
        ->setText(QStringLiteral("soaking"));
    // The spy has to be in place before connectToBot(), or it could miss the signal.
    QSignalSpy finished(program.botSession().partyLineSession(), &PartyLineSession::loginFinished);
    program.mainWindow()->connectToBot();
    if (!finished.wait(20000))
        return QStringLiteral("login did not finish");
    QList<QByteArray> users = program.botSession().model().users().keys();
    // Sorted because list equality compares entry by entry; in byte order the capital M comes
    // before the small t.
    std::sort(users.begin(), users.end());
    if (users != QList<QByteArray>{"MyUserName@Hub", "tester@Hub"})
        return QStringLiteral("user list: ") + QString::fromUtf8(users.join(' '));
    if (program.control<QLabel>("userCountValue")->text() != QStringLiteral("2"))
        return QStringLiteral("count: ") + program.control<QLabel>("userCountValue")->text();
    // This and the away notice are looked for on the owner's connection, which shows that the bot
    // passed them on.
    if (!owner.waitFor("<MyUserName> " + marker, 10000))
        return QStringLiteral("the sentence did not reach the party line");
    if (!owner.waitFor("*** MyUserName is now away: soaking", 10000))
        return QStringLiteral("the away command did not reach the bot");
    // Tested last, so that a connection dropped after the on-connect commands also counts as a
    // failure.
    if (program.botSession().connection()->state() != BotConnection::Connected)
        return QStringLiteral("the bot closed the connection");
    return {};
}
} // namespace

int main(int argc, char* argv[])
{
    // QApplication picks its platform while it is constructed, so the variable must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? atoi(argv[1]) : 100;
    EggdropBot bot(QStringLiteral("Hub"));
    if (!bot.isRunning()) {
        std::printf("the bot did not start: %s\n", qPrintable(bot.errorText()));
        return 2;
    }
    // One owner stays logged in for all rounds, which is why tester@Hub is expected in every user
    // list.
    PartyLineUser owner(bot.port());
    if (!owner.login("tester", "secret123")) {
        std::printf("the owner could not log in\n");
        return 2;
    }
    int good = 0;
    for (int round = 1; round <= rounds; ++round) {
        const QString problem = soakOnce(bot, owner, round);
        if (problem.isEmpty())
            ++good;
        else
            std::printf("round %d: %s\n", round, qPrintable(problem));
        // Let the bot see the client leave before the next login.
        QTest::qWait(300);
    }
    std::printf("soak: %d of %d logins ended with the right user list, count and on-connect commands\n", good, rounds);
    // The exit code is 0 when all rounds were good, 1 when some failed, and 2 above when the setup
    // failed.
    return good == rounds ? 0 : 1;
}
