// A .whom reply of 1,000 users read into the user list.
#include "bench/BenchSupport.h"
#include "core/BotProfiles.h"
#include "session/PartyLineSession.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int users = argc > 1 ? atoi(argv[1]) : 1000;
    QByteArray reply = " Nick        Bot        Host\r\n---------- ---------- ----------------\r\n";
    // Users 0, 5, 10 and so on are marked with '*', and users 0, 7, 14 and so on get an AWAY line,
    // so the reply mixes both kinds of entry.
    for (int i = 0; i < users; ++i) {
        reply += (i % 5 ? " " : "*") + QByteArray("user") + QByteArray::number(i) + "  Hub  telnet@127.0.0.1\r\n";
        if (i % 7 == 0)
            reply += "   AWAY: lunch\r\n";
    }
    reply += "Total users: " + QByteArray::number(users) + "\r\n";

    const int rounds = 20;
    qint64 best = -1;
    qint64 sum = 0;
    for (int round = 0; round < rounds; ++round) {
        // Each round gets its own program, and building it and starting the login stay outside the
        // timed part.
        BenchProgram program;
        program.beginLogin();
        QElapsedTimer timer;
        timer.start();
        program.botSession().handleArrival(reply);
        const qint64 ns = timer.nsecsElapsed();
        // The -1 stands for no round measured yet, so the first time is taken as it is.
        best = best < 0 ? ns : qMin(best, ns);
        sum += ns;
        // The generated names are all different, so the list must hold exactly as many entries as
        // the reply has users.
        if (program.botSession().model().users().size() != users) {
            std::printf("wrong user list: %lld entries\n",
                        static_cast<long long>(program.botSession().model().users().size()));
            return 1;
        }
    }
    std::printf(".whom reply of %d users (%.0f kB): best %.2f ms, mean %.2f ms over %d rounds\n", users,
                reply.size() / 1024.0, best / 1e6, sum / rounds / 1e6, rounds);
    return 0;
}
