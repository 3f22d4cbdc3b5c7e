/*
 * Splits an edit's text at newlines: an empty edit gives no lines, while "a\n\nb\n" gives three.
 */
#include "ui/TextLines.h"

#include <QPlainTextEdit>

QList<QByteArray> textLines(const QPlainTextEdit& edit)
{
    QString text = edit.toPlainText();
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QList<QByteArray> lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.append(line.toUtf8());
    return lines;
}
