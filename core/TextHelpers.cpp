#include "core/TextHelpers.h"

#include <cstring>
#include <string_view>

bool textStartsWith(QByteArrayView prefix, QByteArrayView text)
{
    // A view of a null array has no data at all, which memcmp may not be given.
    return prefix.isEmpty() ||
           (text.size() >= prefix.size() && std::memcmp(text.data(), prefix.data(), size_t(prefix.size())) == 0);
}

bool findText(QByteArrayView needle, QByteArrayView text, int& position)
{
    position = 0;
    // The standard search looks for the needle's first byte with memchr: for the short nicks
    // and words searched in party-line lines it beats QByteArray::indexOf several times over.
    const size_t found =
        std::string_view(text.data(), size_t(text.size())).find(std::string_view(needle.data(), size_t(needle.size())));
    if (found == std::string_view::npos)
        return false;
    position = int(found);
    return true;
}

bool findWebAddress(QByteArrayView line, int& position, int& length)
{
    if (!findText("http://", line, position))
        return false;
    const qsizetype space = line.indexOf(' ', position);
    length = int((space < 0 ? line.size() : space) - position);
    return true;
}

void dropFirstChars(QByteArray& text, int count)
{
    if (count <= 0)
        return;
    text.remove(0, count);
}

void trimSpaces(const QByteArray& text, QByteArray& result)
{
    result = text.size() < 3 ? QByteArray() : text.mid(1, text.size() - 2);
}

namespace {
// Walks the words of a text in order. A word begins after a separator; a run of separators
// counts as one, except at the very start of the text, where each separator ends a word of
// its own (an empty one). A word ends at a separator, a zero byte or the end of the text.
class WordScanner
{
public:
    WordScanner(const QByteArray& text, char separator)
        : m_text(text.constData()), m_size(text.size()), m_separator(separator), m_ended(m_size == 0)
    {
    }

    // Moves on to the start of the word numbered wordNumber (never one before the current
    // word); false when the text ends before it, or for numbers below 1.
    bool moveTo(int wordNumber)
    {
        while (!m_ended && m_count != wordNumber - 1) {
            if (m_text[m_position] == m_separator)
                ++m_count;
            ++m_position;
            if (m_position >= m_size) {
                m_ended = true;
                break;
            }
            while (m_position + 1 < m_size && m_text[m_position] == m_separator &&
                   m_text[m_position + 1] == m_separator)
                ++m_position;
        }
        return !m_ended;
    }

    qsizetype wordStart() const { return m_position; }
    qsizetype wordLength() const
    {
        qsizetype end = m_position;
        while (end < m_size && m_text[end] != m_separator && m_text[end] != '\0')
            ++end;
        return end - m_position;
    }

private:
    const char* m_text;
    qsizetype m_size;
    char m_separator;
    bool m_ended;
    qsizetype m_position = 0;
    int m_count = 0;
};
} // namespace

void copyWord(const QByteArray& text, char separator, int wordNumber, QByteArray& result)
{
    result.clear();
    WordScanner scanner(text, separator);
    if (scanner.moveTo(wordNumber))
        result = text.mid(scanner.wordStart(), scanner.wordLength());
}

QList<QByteArrayView> firstWords(const QByteArray& text, char separator, int count)
{
    QList<QByteArrayView> words;
    words.reserve(count);
    WordScanner scanner(text, separator);
    for (int number = 1; number <= count; ++number) {
        if (scanner.moveTo(number))
            words.append(QByteArrayView(text.constData() + scanner.wordStart(), scanner.wordLength()));
        else
            words.append(QByteArrayView());
    }
    return words;
}

QByteArray wordAt(const QByteArray& text, char separator, int wordNumber)
{
    QByteArray word;
    copyWord(text, separator, wordNumber, word);
    return word;
}

void boolText(bool flag, QByteArray& result)
{
    result = flag ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE");
}

bool isTrueText(const QByteArray& text)
{
    if (text.size() != 4)
        return false;
    QByteArray upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper == "TRUE";
}
