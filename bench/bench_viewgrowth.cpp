// Memory of the whole window as the party line grows past the view's history: resident memory
// at every tenth of the run, which stops growing once the history is full, and the time to
// show one more line then.
#include "bench/BenchSupport.h"
#include "ui/BotTab.h"
#include "ui/LineView.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int lines = argc > 1 ? atoi(argv[1]) : 1000000;
    BenchProgram program(argc > 2 ? argv[2] : "bob");
    program.mainWindow()->show();
    QApplication::processEvents();
    auto* view = program.mainWindow()->findChild<LineView*>(QStringLiteral("partyLineView"));
    const long before = residentKb();
    QElapsedTimer timer;
    timer.start();
    std::printf("view growth: %d lines, history of %lld lines\n", lines, view->lines().maxLines());
    for (int i = 0; i < lines; ++i) {
        program.tab().displayLine(i % 2 ? "<alice> a line of ordinary party-line chat, number " +
                                              QByteArray::number(i) + '\r'
                                        : "* bob points at http://example.org/" + QByteArray::number(i) + " again\r");
        // Lines come in arrivals of about fifty.
        if (i % 50 == 49)
            QApplication::processEvents();
        if ((i + 1) % (lines / 10) == 0)
            std::printf("  after %8d lines: %6.1f MB added, %lld lines held\n", i + 1, (residentKb() - before) / 1024.0,
                        view->lines().count());
    }
    const double fillSeconds = timer.nsecsElapsed() / 1e9;
    std::vector<qint64> times;
    for (int i = 0; i < 1000; ++i) {
        timer.start();
        program.tab().displayLine("<carol> one more line\r");
        QApplication::processEvents();
        view->viewport()->repaint();
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    std::printf("  filled in %.1f s\n", fillSeconds);
    std::printf("  one more line, shown and painted (median / p99 / max): %.3f / %.3f / %.3f ms\n",
                times[times.size() / 2] / 1e6, times[times.size() * 99 / 100] / 1e6, times.back() / 1e6);
    return 0;
}
