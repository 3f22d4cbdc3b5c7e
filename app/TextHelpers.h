#pragma once

#include <QByteArray>

// Small routines that take the bot's lines apart. Texts are byte strings, one byte a character.
// Positions returned by FindSubText and FindUrl count the characters before the match; they are
// widened to int so that long party-line lines are searched in full.

bool BeginsWith(const QByteArray& prefix, const QByteArray& text);
bool FindSubText(const QByteArray& needle, const QByteArray& text, int& position);
bool FindUrl(const QByteArray& line, int& position, int& length);
void DropLeft(QByteArray& text, int count);
void StripEnds(const QByteArray& text, QByteArray& result);
void ExtractWord(const QByteArray& text, char separator, int wordNumber, QByteArray& result);
void BoolToText(bool flag, QByteArray& result);
bool TextToBool(const QByteArray& text);

// Convenience forms returning the result.
QByteArray WordOf(const QByteArray& text, char separator, int wordNumber);
