// The two candidate views for the party line, side by side: the same 100,000 coloured lines
// appended to a QPlainTextEdit and to a QTextEdit, in batches of 40 lines (one arrival each).
#include "bench/BenchSupport.h"
#include "session/DisplayRules.h"
#include "ui/TextInsertion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cstdio>

namespace {
template <typename View> void fill(View& view, int lines)
{
    QTextDocument* document = view.document();
    const QByteArray samples[] = {"* carol waves at http://example.org/pictures/today now",
                                  "<alice> hello everyone, how is the party line today?",
                                  "-dave- have a look at http://eggheads.org/ later"};
    QTextCursor batch(document);
    for (int i = 0; i < lines; ++i) {
        if (i % 40 == 0)
            batch.beginEditBlock();
        const QByteArray& line = samples[i % 3];
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        if (i > 0)
            cursor.insertBlock();
        insertFormatted(cursor, line, planDisplayLine(line, "bob").ranges, {});
        if (i % 40 == 39 || i == lines - 1) {
            batch.endEditBlock();
            QTextCursor end(document);
            end.movePosition(QTextCursor::End);
            view.setTextCursor(end);
        }
    }
}

template <typename View> void measure(const char* name, int lines)
{
    View view;
    view.resize(401, 217);
    view.setUndoRedoEnabled(false);
    view.show();
    QApplication::processEvents();
    const long before = residentKb();
    QElapsedTimer timer;
    timer.start();
    fill(view, lines);
    view.viewport()->repaint();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-15s %d lines: %.3f s, %.1f us a line, %.1f MB\n", name, lines, seconds, seconds * 1e6 / lines,
                (residentKb() - before) / 1024.0);
}
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int lines = argc > 1 ? atoi(argv[1]) : 100000;
    measure<QPlainTextEdit>("QPlainTextEdit", lines);
    measure<QTextEdit>("QTextEdit", lines);
    return 0;
}
