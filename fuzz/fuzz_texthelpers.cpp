// The text helpers on arbitrary bytes, each result checked against the rules it must follow.
// Input: separator byte, word number (signed 16 bits), drop count (signed 16 bits), cut byte,
// then a text; the part before the cut is the prefix or needle, the part after it the text.
#include "FuzzInput.h"
#include "core/TextHelpers.h"

#include <string_view>

namespace {
// Word numbers the one-pass reading is checked for, so that one input stays quick to check.
constexpr int MaxListedWords = 16;

std::string_view view(const QByteArray& text)
{
    return {text.constData(), size_t(text.size())};
}

// Word n by another route: a run of separators is one separator, except that a run of two or
// more at the very start stands for two; the words are then the pieces between separators,
// each ending at its first NUL.
QByteArray expectedWord(const QByteArray& text, char separator, int wordNumber)
{
    QByteArray normalized;
    qsizetype i = 0;
    if (text.startsWith(separator)) {
        normalized.append(separator);
        i = 1;
        if (text.size() > 1 && text[1] == separator) {
            normalized.append(separator);
            while (i < text.size() && text[i] == separator)
                ++i;
        }
    }
    for (; i < text.size(); ++i)
        if (text[i] != separator || normalized.isEmpty() || normalized.back() != separator)
            normalized.append(text[i]);
    const QList<QByteArray> words = normalized.split(separator);
    if (wordNumber < 1 || wordNumber > words.size())
        return {};
    const QByteArray& word = words[wordNumber - 1];
    const qsizetype nul = word.indexOf('\0');
    return nul < 0 ? word : word.left(nul);
}

void checkBeginsWith(const QByteArray& prefix, const QByteArray& text)
{
    FUZZ_CHECK(textStartsWith(prefix, text) == (view(text).substr(0, size_t(prefix.size())) == view(prefix)));
    FUZZ_CHECK(textStartsWith(text, text));
}

void checkFindSubText(const QByteArray& needle, const QByteArray& text)
{
    int position = -1;
    const bool found = findText(needle, text, position);
    const size_t expected = view(text).find(view(needle));
    FUZZ_CHECK(found == (expected != std::string_view::npos));
    if (found) {
        FUZZ_CHECK(size_t(position) == expected);
        FUZZ_CHECK(textStartsWith(needle, text.mid(position)));
    }
}

void checkFindUrl(const QByteArray& line)
{
    int position = -1;
    int length = -1;
    const bool found = findWebAddress(line, position, length);
    const size_t start = view(line).find("http://");
    FUZZ_CHECK(found == (start != std::string_view::npos));
    if (!found)
        return;
    FUZZ_CHECK(size_t(position) == start);
    FUZZ_CHECK(length >= 7 && position + length <= line.size());
    const QByteArray url = line.mid(position, length);
    FUZZ_CHECK(url.startsWith("http://") && !url.contains(' '));
    FUZZ_CHECK(position + length == line.size() || line[position + length] == ' ');
}

void checkDropLeft(const QByteArray& text, int count)
{
    QByteArray dropped = text;
    dropFirstChars(dropped, count);
    FUZZ_CHECK(dropped == (count <= 0 ? text : text.mid(qMin<qsizetype>(count, text.size()))));
}

void checkStripEnds(const QByteArray& text)
{
    QByteArray inner = "stale";
    trimSpaces(text, inner);
    FUZZ_CHECK(inner == (text.size() < 3 ? QByteArray() : text.mid(1, text.size() - 2)));
}

void checkExtractWord(const QByteArray& text, char separator, int wordNumber)
{
    QByteArray word = "stale";
    copyWord(text, separator, wordNumber, word);
    FUZZ_CHECK(!word.contains(separator) && !word.contains('\0'));
    FUZZ_CHECK(view(text).find(view(word)) != std::string_view::npos);
    FUZZ_CHECK(word == expectedWord(text, separator, wordNumber));
    FUZZ_CHECK(wordAt(text, separator, wordNumber) == word);
    // The one-pass reading of the first words ends on the same word.
    if (wordNumber >= 1 && wordNumber <= MaxListedWords) {
        const QList<QByteArrayView> words = firstWords(text, separator, wordNumber);
        FUZZ_CHECK(words.size() == wordNumber && words.constLast() == word);
    }
}

void checkBooleans(const QByteArray& text)
{
    QByteArray word;
    boolText(true, word);
    FUZZ_CHECK(word == "TRUE" && isTrueText(word));
    boolText(false, word);
    FUZZ_CHECK(word == "FALSE" && !isTrueText(word));
    bool caseless = text.size() == 4;
    for (qsizetype i = 0; caseless && i < 4; ++i)
        caseless = text[i] == "TRUE"[i] || text[i] == "true"[i];
    FUZZ_CHECK(isTrueText(text) == caseless);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const char separator = char(input.takeByte());
    const int wordNumber = qint16(input.takeWord());
    const int dropCount = qint16(input.takeWord());
    const quint8 cut = input.takeByte();
    const QByteArray whole = input.rest();
    const QByteArray head = whole.left(cut);
    const QByteArray text = whole.mid(cut);

    checkBeginsWith(head, text);
    checkBeginsWith(text, head);
    checkFindSubText(head, text);
    checkFindSubText(text, whole);
    checkFindUrl(text);
    checkFindUrl(whole);
    checkDropLeft(text, dropCount);
    checkStripEnds(text);
    checkExtractWord(text, separator, wordNumber);
    checkExtractWord(whole, separator, wordNumber & 0xFF);
    checkExtractWord(text, ' ', wordNumber & 0x0F);
    checkBooleans(head);
    return 0;
}
