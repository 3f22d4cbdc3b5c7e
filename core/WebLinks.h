#pragma once

#include <QList>
#include <QStringView>

// A stretch of a text, in UTF-16 positions.
struct TextSpan
{
    qsizetype start = 0;
    qsizetype length = 0;

    bool contains(qsizetype position) const { return position >= start && position - start < length; }
};

// Every http:// and https:// address of a text, in order. An address runs to the next blank or
// angle bracket or quote; punctuation that ends a sentence after it is not part of it. Only
// "http" in any letter case followed by "://" or "s://" starts one.
QList<TextSpan> findWebLinks(QStringView text);
