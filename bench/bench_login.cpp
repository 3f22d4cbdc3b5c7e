// Times the login against real Eggdrop bots, 1.8.4 and 1.10, in English and in other languages:
// how long after the client read the user-name prompt the user name left, and how long the
// whole login took from the connection attempt to the end of the .whom reply, on loopback.
//   bench_login [ROUNDS]      (10 rounds per bot when not given)
// Eggdrop 1.10 is built by scripts/build-eggdrop.sh when needed.
#include "session/PartyLineSession.h"
#include "support/EggdropBot.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {
struct Timing
{
    double nameMs = -1;  // from reading the user-name prompt to sending the user name
    double loginMs = -1; // from the connection attempt to the end of the .whom reply
};

// The user-name prompt: the first notice after the banner that is not blank.
Timing loginOnce(quint16 port)
{
    ProgramFixture program(port, "MyUserName", QByteArray(), "ChangeMe");
    MainWindow* window = program.mainWindow();
    QElapsedTimer clock;
    Timing timing;
    qint64 promptNs = -1;
    bool bannerSeen = false;
    QObject::connect(window->currentTab()->botSession().partyLineSession(), &PartyLineSession::noticeLine,
                     [&](const QByteArray& line) {
                         if (bannerSeen && promptNs < 0 && !line.trimmed().isEmpty())
                             promptNs = clock.nsecsElapsed();
                         bannerSeen = bannerSeen || line.contains("(Eggdrop v");
                     });
    QObject::connect(window->currentTab()->botSession().partyLineSession(), &PartyLineSession::sendBytes,
                     [&](const QByteArray& bytes) {
                         if (timing.nameMs < 0 && promptNs >= 0 && bytes.startsWith("MyUserName"))
                             timing.nameMs = double(clock.nsecsElapsed() - promptNs) / 1e6;
                     });
    QSignalSpy finished(window->currentTab()->botSession().partyLineSession(), &PartyLineSession::loginFinished);
    clock.start();
    window->connectToBot();
    if (finished.wait(20000))
        timing.loginMs = double(clock.nsecsElapsed()) / 1e6;
    return timing;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

double highest(const QList<double>& values)
{
    return values.isEmpty() ? -1 : *std::max_element(values.cbegin(), values.cend());
}
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? atoi(argv[1]) : 10;
    std::printf("%-8s %-10s %7s  %12s %12s  %13s %13s\n", "version", "language", "logins", "name median", "name max",
                "login median", "login max");
    for (const char* version : {"1.8.4", "1.10"}) {
        qputenv("PELLIX_EGGDROP_VERSION", version);
        for (const char* language : {"english", "french", "german"}) {
            EggdropBot::Setup setup;
            if (QByteArray(language) != "english")
                setup.language = QString::fromUtf8(language);
            EggdropBot bot(QStringLiteral("Hub"), setup);
            if (!bot.isRunning()) {
                std::printf("%s %s: the bot did not start: %s\n", version, language, qPrintable(bot.errorText()));
                return 2;
            }
            QList<double> names;
            QList<double> logins;
            for (int round = 0; round < rounds; ++round) {
                const Timing timing = loginOnce(bot.port());
                if (timing.nameMs >= 0)
                    names.append(timing.nameMs);
                if (timing.loginMs >= 0)
                    logins.append(timing.loginMs);
                // Let the bot see the client leave before the next login.
                QTest::qWait(300);
            }
            std::printf("%-8s %-10s %3lld/%-3d  %9.2f ms %9.2f ms  %10.1f ms %10.1f ms\n", version, language,
                        static_cast<long long>(logins.size()), rounds, median(names), highest(names), median(logins),
                        highest(logins));
        }
    }
    return 0;
}
