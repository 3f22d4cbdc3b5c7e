// Growth of the party-line view, which is never trimmed: memory after a million lines and the
// time to append one more line then.
#include "bench/BenchSupport.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int lines = argc > 1 ? atoi(argv[1]) : 1000000;
    BenchProgram program(argc > 2 ? argv[2] : "bob");
    const long before = residentKb();
    QElapsedTimer timer;
    timer.start();
    auto* view = program.mainWindow()->findChild<QPlainTextEdit*>(QStringLiteral("partyLineView"));
    QTextCursor batch(view->document());
    for (int i = 0; i < lines; ++i) {
        // Lines come in arrivals of about fifty, each shown in one edit block.
        if (i % 50 == 0)
            batch.beginEditBlock();
        program.mainWindow()->displayLine(
            i % 2 ? "<alice> a line of ordinary party-line chat, number " + QByteArray::number(i) + '\r'
                  : "* bob points at http://example.org/" + QByteArray::number(i) + " again\r");
        if (i % 50 == 49 || i == lines - 1)
            batch.endEditBlock();
        if (i % 10000 == 0)
            QApplication::processEvents();
    }
    const double fillSeconds = timer.nsecsElapsed() / 1e9;
    QApplication::processEvents();
    const long after = residentKb();
    qint64 worst = 0;
    qint64 sum = 0;
    for (int i = 0; i < 100; ++i) {
        timer.start();
        program.mainWindow()->displayLine("<carol> one more line\r");
        QApplication::processEvents();
        const qint64 ns = timer.nsecsElapsed();
        worst = qMax(worst, ns);
        sum += ns;
    }
    std::printf("view growth: %d lines in %.1f s\n", lines, fillSeconds);
    std::printf("  memory of the view        %.1f MB\n", (after - before) / 1024.0);
    std::printf("  one more line (mean/max)  %.3f / %.3f ms\n", sum / 100 / 1e6, worst / 1e6);
    return 0;
}
