// Many bots at once: ten tabs connected over loopback to scripted bots that have logged them in.
// Reports the memory each idle connected bot adds, then floods one bot with 100,000 lines twice,
// first while its tab is hidden behind another, then while it is in front, and reports for each
// the CPU time of the whole flood and the longest time the event loop was held meanwhile (the
// longest a key typed in the tab in front would have waited).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise (xcb under Xvfb).
// Usage: bench_tabs [LINES]
#include "bench/BenchSupport.h"
#include "session/BotSession.h"
#include "support/FakeBot.h"
#include "support/ScriptedLogin.h"
#include "ui/BotTab.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr int Bots = 10;
const QByteArray EndOfFlood("<alice> end of the flood");

QByteArray botName(int number)
{
    return "BOT" + QByteArray::number(number);
}

void settle()
{
    for (int i = 0; i < 50; ++i) {
        QApplication::processEvents();
        QTimer pause;
        pause.setSingleShot(true);
        pause.start(2);
        while (pause.isActive())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

struct FloodFigures
{
    double cpuSeconds = 0;
    double wallSeconds = 0;
    double longestBlockMs = 0;
};

// Sends the flood through `bot` and runs the event loop until its last line reached the tab,
// watching the loop with a 1 ms timer.
FloodFigures flood(FakeBot& bot, BotTab& tab, const QByteArray& text)
{
    bool done = false;
    const QMetaObject::Connection watch =
        QObject::connect(&tab.botSession(), &BotSession::chatLine, [&done](const QByteArray& line) {
            if (line.startsWith(EndOfFlood))
                done = true;
        });
    QElapsedTimer sinceTick;
    qint64 longestNs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestNs = qMax(longestNs, sinceTick.nsecsElapsed());
        sinceTick.start();
    });
    const qint64 cpuBefore = processCpuNs();
    QElapsedTimer wall;
    wall.start();
    sinceTick.start();
    ticker.start(1);
    bot.send(text);
    while (!done)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    QObject::disconnect(watch);
    FloodFigures figures;
    figures.cpuSeconds = (processCpuNs() - cpuBefore) / 1e9;
    figures.wallSeconds = wall.nsecsElapsed() / 1e9;
    figures.longestBlockMs = longestNs / 1e6;
    return figures;
}

void printFlood(const char* title, const FloodFigures& figures)
{
    std::printf("  %-26s CPU %.3f s, wall %.3f s, longest loop block %.1f ms\n", title, figures.cpuSeconds,
                figures.wallSeconds, figures.longestBlockMs);
}
} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int lines = argc > 1 ? atoi(argv[1]) : 100000;

    std::vector<std::unique_ptr<FakeBot>> bots;
    QByteArray profiles;
    for (int number = 1; number <= Bots; ++number) {
        bots.push_back(std::make_unique<FakeBot>());
        profiles += "[" + botName(number) + "]\nNAME=" + botName(number) +
                    "\nIP=127.0.0.1\nPORT=" + QByteArray::number(bots.back()->port()) +
                    "\nUSERNAME=bob\nUSERPASS=secret\n";
    }
    BenchProgram program("bob", profiles);
    MainWindow* window = program.mainWindow();
    window->show();
    settle();

    std::vector<BotTab*> tabs;
    long residentAfterFirst = 0;
    for (int number = 1; number <= Bots; ++number) {
        BotTab* tab = window->openTab(botName(number));
        tab->botSession().connectToBot();
        FakeBot& bot = *bots[size_t(number - 1)];
        if (!bot.waitForClient() || !ScriptedLogin::leadLogin(bot)) {
            std::fprintf(stderr, "bench_tabs: %s did not log in\n", botName(number).constData());
            return 1;
        }
        tabs.push_back(tab);
        if (number == 1) {
            window->closeTab(0);
            settle();
            residentAfterFirst = residentKb();
        }
    }
    settle();
    const long perBotKb = (residentKb() - residentAfterFirst) / (Bots - 1);
    std::printf("%d bots connected and logged in on %s, %d tabs\n", Bots, qPrintable(QGuiApplication::platformName()),
                window->tabCount());
    std::printf("  memory per idle bot        %.2f MB (resident, bots 2 to %d)\n", perBotKb / 1024.0, Bots);

    const QByteArray text = partyLineFlood(lines) + EndOfFlood + "\r\n";
    std::printf("flood of %d lines (%.1f MB) from %s:\n", lines, text.size() / 1e6, botName(1).constData());
    for (int round = 0; round < 2; ++round) {
        window->openTab(botName(Bots));
        settle();
        printFlood("tab hidden, another shown", flood(*bots[0], *tabs[0], text));
        window->openTab(botName(1));
        settle();
        printFlood("tab shown", flood(*bots[0], *tabs[0], text));
    }
    return 0;
}
