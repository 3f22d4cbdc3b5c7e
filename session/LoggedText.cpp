/*
 * Builds the logged form in one pass over the bytes, after dealing with a leading mark; bytes that
 * need no escape, those of other UTF-8 characters included, are copied unchanged.
 */
#include "session/LoggedText.h"

#include "session/OwnLines.h"

namespace {
void appendHex(QByteArray& out, const char* prefix, unsigned value)
{
    out += prefix;
    out += QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
}
} // namespace

QByteArray loggedText(const QByteArray& line)
{
    QByteArray out;
    out.reserve(line.size());
    qsizetype i = 0;
    // The mark is "»" and a space: the "»" alone is enough to tell.
    const QByteArray markSign = OwnLines::Mark.left(2);
    if (line.startsWith(markSign)) {
        out += "\\u00BB";
        i = markSign.size();
    }
    for (; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte == '\r' || byte == '\n') {
            out += ' ';
        } else if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            appendHex(out, "\\x", byte);
        } else if (byte == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(line[i + 1]) <= 0x9F) {
            appendHex(out, "\\u00", static_cast<unsigned char>(line[i + 1]));
            ++i;
        } else {
            out += char(byte);
        }
    }
    return out;
}
