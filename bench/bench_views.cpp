// The line view alone: a million styled lines appended through a history of 100,000, memory as
// it fills, the time of one append, the time to paint a full view of wrapped lines at any place
// of the history (layouts built afresh each time: the worst case of scrolling), and the time a
// new line at the end costs as the view paints it, beside the cost of repainting the whole view.
#include "bench/BenchSupport.h"
#include "session/DisplayRules.h"
#include "session/LineStyle.h"
#include "ui/LineView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Wall and thread CPU time of each sample: on a shared machine the wall time's tail also holds
// the moments another process had the core.
struct Samples
{
    std::vector<qint64> wall;
    std::vector<qint64> cpu;

    template <typename Step> void measure(Step step)
    {
        QElapsedTimer timer;
        const qint64 cpuBefore = threadCpuNs();
        timer.start();
        step();
        wall.push_back(timer.nsecsElapsed());
        cpu.push_back(threadCpuNs() - cpuBefore);
    }
};

void printPercentiles(const char* name, std::vector<qint64>& times)
{
    std::sort(times.begin(), times.end());
    std::printf("  %-44s median %.4f ms, p99 %.4f ms, max %.3f ms\n", name, times[times.size() / 2] / 1e6,
                times[times.size() * 99 / 100] / 1e6, times.back() / 1e6);
}

void printPercentiles(const QByteArray& name, Samples& samples)
{
    printPercentiles((name + ", wall").constData(), samples.wall);
    printPercentiles((name + ", thread CPU").constData(), samples.cpu);
}
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Usage: bench_views [LINES] [WIDTH HEIGHT]
    const int lines = argc > 1 ? atoi(argv[1]) : 1000000;
    const QSize size = argc > 3 ? QSize(atoi(argv[2]), atoi(argv[3])) : QSize(401, 217);
    const QByteArray samples[] = {"* carol waves at http://example.org/pictures/today now",
                                  "<alice> hello everyone, how is the party line today? " + QByteArray(120, 'x'),
                                  "-dave- have a look at http://eggheads.org/ later"};
    QList<LineStyle> styles[3];
    for (int i = 0; i < 3; ++i)
        styles[i] = mergeLineStyles(int(samples[i].size()), planDisplayLine(samples[i], "bob").ranges, {});

    LineView view;
    view.setMaxLines(100000);
    view.resize(size);
    view.show();
    QApplication::processEvents();
    // Every time slot is written now, so that its pages do not count as the view's memory.
    std::vector<qint64> appends(size_t(lines), 0);
    const long before = residentKb();
    QElapsedTimer timer;
    QElapsedTimer total;
    total.start();
    std::printf("line view: %d lines through a history of 100000, view %dx%d\n", lines, size.width(), size.height());
    for (int i = 0; i < lines; ++i) {
        timer.start();
        view.appendLine(samples[i % 3], styles[i % 3]);
        appends[size_t(i)] = timer.nsecsElapsed();
        // An arrival of 40 lines, then the view catches up as the event loop would let it.
        if (i % 40 == 39)
            QApplication::processEvents();
        if ((i + 1) % (lines / 10) == 0)
            std::printf("  after %8d lines: %6.1f MB added (history %.1f MB), %.2f s\n", i + 1,
                        (residentKb() - before) / 1024.0, view.lines().memoryUsed() / 1048576.0,
                        total.nsecsElapsed() / 1e9);
    }
    printPercentiles("append one line", appends);

    Samples freshPaints;
    QRandomGenerator random(7);
    for (int i = 0; i < 1000; ++i) {
        view.scrollToLine(view.lines().firstNumber() + random.bounded(view.lines().count()));
        freshPaints.measure([&view] { view.viewport()->repaint(); });
    }
    printPercentiles("paint a full view, fresh layouts", freshPaints);
    // The same places painted again: the layouts are kept, so this is the drawing alone.
    Samples keptPaints;
    for (int i = 0; i < 1000; ++i) {
        view.scrollToLine(view.lines().firstNumber() + random.bounded(view.lines().count()));
        view.viewport()->repaint();
        keptPaints.measure([&view] { view.viewport()->repaint(); });
    }
    printPercentiles("paint a full view, layouts kept", keptPaints);
    Samples wholePaints;
    view.scrollToEnd();
    for (int i = 0; i < 1000; ++i) {
        wholePaints.measure([&view, &samples, &styles, i] {
            view.appendLine(samples[i % 3], styles[i % 3]);
            QApplication::processEvents();
            view.viewport()->repaint();
        });
    }
    printPercentiles("append one line, repaint the whole view", wholePaints);
    // As the event loop does it: the view catches up (scrollToEnd() does it at once rather than
    // after its frame timer) and paints what changed.
    Samples endPaints;
    QApplication::processEvents();
    for (int i = 0; i < 1000; ++i) {
        endPaints.measure([&view, &samples, &styles, i] {
            view.appendLine(samples[i % 3], styles[i % 3]);
            view.scrollToEnd();
            QApplication::processEvents();
        });
    }
    printPercentiles("append one line and paint at end", endPaints);
    return 0;
}
