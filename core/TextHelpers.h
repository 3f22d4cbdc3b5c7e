#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Small routines that take the bot's lines apart. Texts are UTF-8 byte strings and positions count bytes.
// Positions returned by findText and findWebAddress count the bytes before the match; they are
// widened to int so that long party-line lines are searched in full.

bool textStartsWith(QByteArrayView prefix, QByteArrayView text);
bool findText(QByteArrayView needle, QByteArrayView text, int& position);
bool findWebAddress(QByteArrayView line, int& position, int& length);
void dropFirstChars(QByteArray& text, int count);
void trimSpaces(const QByteArray& text, QByteArray& result);
void copyWord(const QByteArray& text, char separator, int wordNumber, QByteArray& result);
// Words 1 to count as copyWord reads them, found in one pass over the text: element i is word
// i + 1, empty where the text has no such word. The views point into text.
QList<QByteArrayView> firstWords(const QByteArray& text, char separator, int count);
void boolText(bool flag, QByteArray& result);
bool isTrueText(const QByteArray& text);

// Convenience forms returning the result.
QByteArray wordAt(const QByteArray& text, char separator, int wordNumber);
