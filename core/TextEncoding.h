#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Text is UTF-8 on the wire and in the settings file. Bytes that are not valid UTF-8, as older
// bots, clients and settings files write them, are read as Windows-1252, the usual fallback of
// chat clients (a lone 0xE9 is "é").
enum class TextEncoding {
    Utf8WithFallback, // UTF-8, or Windows-1252 for a line that is not valid UTF-8
    Windows1252,      // for bots whose users all write Latin-1
};

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, at most
// U+10FFFF, nothing unfinished at the end.
bool isValidUtf8(const QByteArray& bytes);
// How many bytes at the start of `bytes` are ASCII (below 0x80): most party-line text is, and
// code that reads it byte by byte can skip that far at once.
qsizetype asciiPrefixLength(QByteArrayView bytes);
QString decodeWindows1252(const QByteArray& bytes);
QByteArray encodeWindows1252(const QString& text);

QString decodeText(const QByteArray& bytes, TextEncoding encoding = TextEncoding::Utf8WithFallback);
QByteArray encodeText(const QString& text, TextEncoding encoding = TextEncoding::Utf8WithFallback);

// The same text as UTF-8 bytes: valid UTF-8 unchanged, anything else read as Windows-1252.
QByteArray asUtf8(const QByteArray& bytes);

// How many bytes at the end of `bytes` begin a UTF-8 character that is not complete yet (0 to 3).
int unfinishedUtf8Tail(const QByteArray& bytes);
