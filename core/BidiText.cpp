/*
 * Cleans nicks and decides from their letters whether to isolate them. shownNick tests the result
 * of plainNick, so a control inside the nick cannot close the added isolate early.
 */
#include "core/BidiText.h"

#include <QList>

namespace BidiText {

bool isBidiControl(char32_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isRowSeparator(char32_t c)
{
    return c == 0x2028 || c == 0x2029 || c == 0x0085;
}

QString plainNick(const QString& nick)
{
    QString plain;
    plain.reserve(nick.size());
    for (const QChar c : nick) {
        if (isBidiControl(c.unicode()))
            continue;
        plain += isRowSeparator(c.unicode()) ? QChar(u' ') : c;
    }
    return plain;
}

bool needsIsolation(const QString& nick)
{
    bool leftToRight = false;
    // Whole code points are needed here, as a letter beyond U+FFFF is two QChars.
    for (const char32_t c : nick.toUcs4()) {
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
            return true;
        case QChar::DirL:
            leftToRight = true;
            break;
        default:
            break;
        }
    }
    // "joe1" gives false, "123" true, and so does an empty nick.
    return !leftToRight;
}

QString shownNick(const QString& nick)
{
    const QString plain = plainNick(nick);
    return needsIsolation(plain) ? QChar(FirstStrongIsolate) + plain + QChar(PopDirectionalIsolate) : plain;
}

} // namespace BidiText
