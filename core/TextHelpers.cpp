#include "core/TextHelpers.h"

#include <cstring>

bool textStartsWith(const QByteArray& prefix, const QByteArray& text)
{
    return text.size() >= prefix.size() && std::memcmp(text.constData(), prefix.constData(), prefix.size()) == 0;
}

bool findText(const QByteArray& needle, const QByteArray& text, int& position)
{
    position = 0;
    const qsizetype found = text.indexOf(needle);
    if (found < 0)
        return false;
    position = int(found);
    return true;
}

bool findWebAddress(const QByteArray& line, int& position, int& length)
{
    if (!findText(QByteArrayLiteral("http://"), line, position))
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

void copyWord(const QByteArray& text, char separator, int wordNumber, QByteArray& result)
{
    result.clear();
    const qsizetype size = text.size();
    if (size == 0)
        return;
    const char* s = text.constData();
    qsizetype i = 0;
    int count = 0;
    while (count != wordNumber - 1) {
        if (s[i] == separator)
            ++count;
        ++i;
        if (i >= size)
            return;
        while (i + 1 < size && s[i] == separator && s[i + 1] == separator)
            ++i;
    }
    qsizetype end = i;
    while (end < size && s[end] != separator && s[end] != '\0')
        ++end;
    result = text.mid(i, end - i);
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
