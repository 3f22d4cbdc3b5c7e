#include "core/TextEncoding.h"

#include <cstring>

namespace {
// Windows-1252 differs from Latin-1 in 0x80..0x9F only; its five unassigned bytes stay as
// the C1 controls that Latin-1 gives them.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The length of the UTF-8 sequence that `lead` begins, or 0 when it cannot begin one.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The allowed range of the second byte after `lead`; later bytes are always 0x80..0xBF.
bool secondByteFits(unsigned char lead, unsigned char second)
{
    switch (lead) {
    case 0xE0:
        return second >= 0xA0 && second <= 0xBF; // no overlong forms
    case 0xED:
        return second >= 0x80 && second <= 0x9F; // no surrogates
    case 0xF0:
        return second >= 0x90 && second <= 0xBF; // no overlong forms
    case 0xF4:
        return second >= 0x80 && second <= 0x8F; // at most U+10FFFF
    default:
        return second >= 0x80 && second <= 0xBF;
    }
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}
} // namespace

qsizetype asciiPrefixLength(QByteArrayView bytes)
{
    const char* const data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    // Eight bytes at a time while none has its high bit set.
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        if (word & 0x8080808080808080u)
            break;
    }
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

bool isValidUtf8(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            i += asciiPrefixLength(QByteArrayView(bytes).sliced(i));
            continue;
        }
        const int length = sequenceLength(lead);
        if (length == 0 || i + length > size || !secondByteFits(lead, data[i + 1]))
            return false;
        for (int k = 2; k < length; ++k)
            if (!isContinuation(data[i + k]))
                return false;
        i += length;
    }
    return true;
}

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(Windows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QByteArray encodeWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        char byte = '?';
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
            byte = char(unit);
        } else {
            for (int i = 0; i < 32; ++i)
                if (Windows1252High[i] == unit) {
                    byte = char(0x80 + i);
                    break;
                }
        }
        bytes.append(byte);
    }
    return bytes;
}

QString decodeText(const QByteArray& bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8WithFallback && isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeWindows1252(bytes);
}

QByteArray encodeText(const QString& text, TextEncoding encoding)
{
    return encoding == TextEncoding::Windows1252 ? encodeWindows1252(text) : text.toUtf8();
}

QByteArray asUtf8(const QByteArray& bytes)
{
    return isValidUtf8(bytes) ? bytes : decodeWindows1252(bytes).toUtf8();
}

int unfinishedUtf8Tail(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    // A character is at most four bytes: its lead is among the last three.
    for (int back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(bytes[size - back]);
        if (isContinuation(c))
            continue;
        const int length = sequenceLength(c);
        return length > back ? back : 0;
    }
    return 0;
}
