#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class BotProfiles;

// A bot's address as a telnet:// link gives it: telnet://HOST:PORT, telnet://USER@HOST:PORT,
// an IPv6 address in brackets; without a port, telnet's own (23).
struct TelnetLink
{
    QByteArray host; // an IPv6 address without brackets
    qint32 port = 23;
    QByteArray userName;
};

// The address of `link`; nullopt when it is no telnet:// link, with `problem` saying why.
std::optional<TelnetLink> readTelnetLink(const QString& link, QString& problem);

// The first stored profile with the link's host (letter case aside) and port; empty if none.
QByteArray profileOfLink(const BotProfiles& profiles, const TelnetLink& link);
