#pragma once

#include <QByteArray>

// A line of the bot as the message log writes it: one line of the file that a terminal or an
// editor shows as it is, and that never passes for one of the program's own lines.
//  - carriage returns and line feeds become spaces; a tab stays;
//  - every other C0 control character and DEL are written "\xHH", and the C1 controls
//    (U+0080 to U+009F) "\u00HH", so that no escape sequence reaches a terminal that shows
//    the file;
//  - a leading "»", the mark of the program's own lines, is written "\u00BB".
QByteArray loggedText(const QByteArray& line);
