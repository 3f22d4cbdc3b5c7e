// Party-line flood: 100,000 mixed lines handed to the main window, shown at 1920x1080 as
// maximised on a full-HD screen, in arrivals of 4 KiB,
// through the parser, the display and the real views, with the event loop run after each
// arrival as the program's own loop would (the views lay out and paint then). Reports the CPU
// time of the whole flood, the longest time the event loop was held, and the memory added.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise (xcb under Xvfb).
// Usage: bench_flood [LINES] [--no-view | --write FILE]
//   --no-view    the parser alone: nothing reaches the two panes;
//   --write FILE writes the flood's bytes to FILE and exits (for bench/terminal-flood.sh).
#include "bench/BenchSupport.h"
#include "session/PartyLineSession.h"
#include "ui/LineView.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QWindow>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int lines = argc > 1 ? atoi(argv[1]) : 100000;
    const QByteArray option = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const QByteArray text = partyLineFlood(lines);
    if (option == "--write" && argc > 3) {
        QFile file(QString::fromLocal8Bit(argv[3]));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() ? 0 : 1;
    }
    QApplication application(argc, argv);
    const bool withoutView = option == "--no-view";
    BenchProgram program;
    program.mainWindow()->setGeometry(0, 0, 1920, 1080);
    program.mainWindow()->show();
    program.logIn();
    if (withoutView) {
        QObject::disconnect(program.botSession().partyLineSession(), &PartyLineSession::displayLine, nullptr, nullptr);
        QObject::disconnect(program.botSession().partyLineSession(), &PartyLineSession::noticeLine, nullptr, nullptr);
    }
    // The window is up and painted before the flood starts: an X server exposes it a moment
    // after show(), and that first paint of the whole window is no part of the flood.
    QElapsedTimer exposing;
    exposing.start();
    while (exposing.elapsed() < 5000 && !program.mainWindow()->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();

    const long rssBefore = residentKb();
    QElapsedTimer total;
    QElapsedTimer arrival;
    qint64 longestBlockNs = 0;
    const qint64 cpuBefore = processCpuNs();
    total.start();
    for (qsizetype offset = 0; offset < text.size(); offset += 4096) {
        arrival.start();
        program.botSession().handleArrival(text.mid(offset, 4096));
        QApplication::processEvents();
        longestBlockNs = qMax(longestBlockNs, arrival.nsecsElapsed());
    }
    auto* view = program.mainWindow()->findChild<LineView*>(QStringLiteral("partyLineView"));
    view->viewport()->repaint();
    const double seconds = total.nsecsElapsed() / 1e9;
    const double cpu = (processCpuNs() - cpuBefore) / 1e9;
    const bool atEnd = view->followsEnd() && view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum();
    const long added = residentKb() - rssBefore;
    const long peakAdded = peakResidentKb() - rssBefore;

    std::printf("flood on %s: %d lines, %.1f MB in %d arrivals of 4 KiB%s\n",
                qPrintable(QGuiApplication::platformName()), lines, text.size() / 1e6, int((text.size() + 4095) / 4096),
                withoutView ? ", parser alone" : "");
    std::printf("  CPU time           %.3f s (wall %.3f s)\n", cpu, seconds);
    std::printf("  lines per second   %.0f\n", lines / seconds);
    std::printf("  longest loop block %.2f ms (one arrival and the events after it)\n", longestBlockNs / 1e6);
    std::printf("  memory added       %.1f MB (peak %.1f MB), %.2f times the text\n", added / 1024.0,
                peakAdded / 1024.0, added * 1024.0 / double(text.size()));
    std::printf("  view at its end    %s, %lld lines held\n", atEnd ? "yes" : "NO", view->lines().count());
    return atEnd || withoutView ? 0 : 1;
}
