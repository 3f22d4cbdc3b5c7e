#pragma once

#include <QByteArray>

// How bots and their owners write where a bot listens.

// A port written "+PORT", the bots' own notation, is a TLS port.
bool portMeansTls(const QByteArray& portText);
// The port text without its "+": what the settings file keeps in PORT.
QByteArray plainPortText(const QByteArray& portText);
// An IPv6 address may be written in brackets, "[::1]"; the connection wants it without them.
QByteArray hostWithoutBrackets(const QByteArray& host);
// HOST:PORT as messages write it, an IPv6 address in brackets: "[::1]:3333".
QByteArray addressText(const QByteArray& host, qint32 port);
