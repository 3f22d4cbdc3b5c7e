#pragma once

#include <QByteArray>

// Small routines that take the bot's lines apart. Texts are UTF-8 byte strings and positions count bytes.
// Positions returned by findText and findWebAddress count the bytes before the match; they are
// widened to int so that long party-line lines are searched in full.

bool textStartsWith(const QByteArray& prefix, const QByteArray& text);
bool findText(const QByteArray& needle, const QByteArray& text, int& position);
bool findWebAddress(const QByteArray& line, int& position, int& length);
void dropFirstChars(QByteArray& text, int count);
void trimSpaces(const QByteArray& text, QByteArray& result);
void copyWord(const QByteArray& text, char separator, int wordNumber, QByteArray& result);
void boolText(bool flag, QByteArray& result);
bool isTrueText(const QByteArray& text);

// Convenience forms returning the result.
QByteArray wordAt(const QByteArray& text, char separator, int wordNumber);
