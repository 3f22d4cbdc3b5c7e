#pragma once

#include <QByteArray>
#include <QList>

class QPlainTextEdit;

// The lines of a multi-line edit, one byte a character; a line break at the very end of the
// text does not make an extra empty line.
QList<QByteArray> textLines(const QPlainTextEdit& edit);
