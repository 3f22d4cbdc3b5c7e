#include "session/ChatAlert.h"

#include "core/BidiText.h"
#include "core/TextEncoding.h"

#include <QString>
#include <algorithm>

namespace {
// Parts of the line read, which outlives them.
struct SaidLine
{
    QByteArrayView sender;
    QByteArrayView message;
};

// The sender and message of a said line; an empty sender for any other line.
SaidLine readSaidLine(QByteArrayView line)
{
    if (line.startsWith("* ")) {
        const qsizetype end = line.indexOf(' ', 2);
        if (end == 2)
            return {};
        return {end < 0 ? line.sliced(2) : line.sliced(2, end - 2), end < 0 ? QByteArrayView() : line.sliced(end + 1)};
    }
    const qsizetype space = line.indexOf(' ');
    const QByteArrayView first = space < 0 ? line : line.first(space);
    const QByteArrayView message = space < 0 ? QByteArrayView() : line.sliced(space + 1);
    if (first.size() > 2 && first.startsWith('<') && first.endsWith('>'))
        return {first.sliced(1, first.size() - 2), message};
    if (first.size() > 3 && first.startsWith('-') && first.endsWith("->"))
        return {first.sliced(1, first.size() - 3), message};
    return {};
}

// Whether the character ending just before `position` is a letter or digit.
bool wordCharacterBefore(const QString& text, qsizetype position)
{
    if (position <= 0)
        return false;
    char32_t code = text.at(position - 1).unicode();
    // A character beyond U+FFFF takes two UTF-16 units, which must be joined before it can be
    // classed as a letter.
    if (QChar::isLowSurrogate(code) && position >= 2 && text.at(position - 2).isHighSurrogate())
        code = QChar::surrogateToUcs4(text.at(position - 2), text.at(position - 1));
    return QChar::isLetterOrNumber(code);
}

// Whether the character starting at `position` is a letter or digit.
bool wordCharacterAt(const QString& text, qsizetype position)
{
    if (position >= text.size())
        return false;
    char32_t code = text.at(position).unicode();
    if (QChar::isHighSurrogate(code) && position + 1 < text.size() && text.at(position + 1).isLowSurrogate())
        code = QChar::surrogateToUcs4(text.at(position), text.at(position + 1));
    return QChar::isLetterOrNumber(code);
}

bool isAscii(QByteArrayView text)
{
    return asciiPrefixLength(text) == text.size();
}

bool isAsciiLetterOrDigit(char byte)
{
    const char lower = char(byte | 0x20);
    return (byte >= '0' && byte <= '9') || (lower >= 'a' && lower <= 'z');
}

char asciiLower(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? char(byte | 0x20) : byte;
}

// namesAsWord() for text and name of ASCII alone, where letter case and word characters need
// no decoding; most lines of a party line are.
bool namesAsWordInAscii(QByteArrayView text, QByteArrayView name)
{
    const char first = asciiLower(name.front());
    for (qsizetype at = 0; at + name.size() <= text.size(); ++at) {
        if (asciiLower(text[at]) != first || qstrnicmp(text.data() + at, name.data(), name.size()) != 0)
            continue;
        const qsizetype end = at + name.size();
        if ((at == 0 || !isAsciiLetterOrDigit(text[at - 1])) &&
            (end == text.size() || !isAsciiLetterOrDigit(text[end])))
            return true;
    }
    return false;
}
} // namespace

bool namesAsWord(QByteArrayView text, QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    if (isAscii(text) && isAscii(name))
        return namesAsWordInAscii(text, name);
    const QString haystack = QString::fromUtf8(text);
    const QString needle = QString::fromUtf8(name);
    for (qsizetype found = haystack.indexOf(needle, 0, Qt::CaseInsensitive); found >= 0;
         found = haystack.indexOf(needle, found + 1, Qt::CaseInsensitive)) {
        if (!wordCharacterBefore(haystack, found) && !wordCharacterAt(haystack, found + needle.size()))
            return true;
    }
    return false;
}

ChatAlert readChatAlert(QByteArrayView line, const QByteArray& userName)
{
    const SaidLine said = readSaidLine(line);
    ChatAlert alert;
    if (said.sender.isEmpty())
        return alert;
    // An ASCII nick holds no direction marks; letter case compares alike in bytes.
    const bool ownLine = isAscii(said.sender) && isAscii(userName)
                             ? said.sender.compare(QByteArrayView(userName), Qt::CaseInsensitive) == 0
                             : BidiText::plainNick(QString::fromUtf8(said.sender))
                                       .compare(QString::fromUtf8(userName), Qt::CaseInsensitive) == 0;
    if (ownLine)
        return alert;
    alert.fromOthers = true;
    alert.sender = said.sender.toByteArray();
    alert.mentionsUser = namesAsWord(said.message, userName);
    return alert;
}

int beepsForLine(bool displayBeep, bool mentionsUser, bool beepOnNick)
{
    if (beepOnNick)
        return mentionsUser ? 1 : 0;
    return displayBeep ? 3 : 0;
}
