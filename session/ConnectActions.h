#pragma once

#include <QByteArray>
#include <QList>

struct ProfileOptions;

// One on-connect command: the line to send, without its carriage return, and whether the
// party-line view shows it first as "> " + line.
struct ConnectCommand
{
    QByteArray line;
    bool shown = false;
};

// The on-connect commands in the order they are sent, from the connection's profile options:
// the echo and console modes, then the sentences, then the away message.
QList<ConnectCommand> connectCommands(const ProfileOptions& options);
