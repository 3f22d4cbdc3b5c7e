// Party-line flood: 100,000 mixed lines handed to the main window in arrivals of 4 KiB, through
// the parser, the display and the real views (offscreen), until the view shows its end.
#include "bench/BenchSupport.h"
#include "session/PartyLineSession.h"
#include "ui/LineView.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <cstdio>

namespace {
QByteArray floodText(int lines)
{
    const QByteArray kinds[] = {
        "<alice> hello everyone, how is the party line today?\r\n",
        "* carol waves at http://example.org/pictures/today now\r\n",
        "-dave- have a look at http://eggheads.org/ later\r\n",
        "<bob> fine thanks, just reading the notes again\r\n",
        "*** eve joined the party line.\r\n",
        "*** eve left the party line.\r\n",
    };
    QByteArray text;
    text.reserve(lines * 48);
    for (int i = 0; i < lines; ++i)
        text += kinds[i % 6];
    return text;
}
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int lines = argc > 1 ? atoi(argv[1]) : 100000;
    // "--no-view" measures the parser alone: nothing reaches the two panes.
    const bool withoutView = argc > 2 && QByteArray(argv[2]) == "--no-view";
    BenchProgram program;
    program.logIn();
    if (withoutView) {
        QObject::disconnect(program.mainWindow()->session(), &PartyLineSession::displayLine, nullptr, nullptr);
        QObject::disconnect(program.mainWindow()->session(), &PartyLineSession::noticeLine, nullptr, nullptr);
    }
    QApplication::processEvents();

    const QByteArray text = floodText(lines);
    const long rssBefore = residentKb();
    QElapsedTimer total;
    QElapsedTimer arrival;
    qint64 slowestNs = 0;
    total.start();
    for (qsizetype offset = 0; offset < text.size(); offset += 4096) {
        arrival.start();
        program.mainWindow()->handleArrival(text.mid(offset, 4096));
        slowestNs = qMax(slowestNs, arrival.nsecsElapsed());
    }
    const double parseSeconds = total.nsecsElapsed() / 1e9;
    auto* view = program.mainWindow()->findChild<LineView*>(QStringLiteral("partyLineView"));
    view->viewport()->repaint();
    const bool atEnd = view->followsEnd() && view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum();
    const double seconds = total.nsecsElapsed() / 1e9;
    const long peakAdded = peakResidentKb() - rssBefore;

    std::printf("flood: %d lines, %.1f MB in %d arrivals of 4 KiB\n", lines, text.size() / 1e6,
                int((text.size() + 4095) / 4096));
    std::printf("  wall time          %.3f s (arrivals %.3f s, final paint %.3f s)\n", seconds, parseSeconds,
                seconds - parseSeconds);
    std::printf("  lines per second   %.0f\n", lines / seconds);
    std::printf("  slowest arrival    %.2f ms\n", slowestNs / 1e6);
    std::printf("  peak memory added  %.1f MB\n", peakAdded / 1024.0);
    std::printf("  view at its end    %s, %lld lines held\n", atEnd ? "yes" : "NO", view->lines().count());
    return atEnd || withoutView ? 0 : 1;
}
