/*
 * Turns profile options into the ordered list of lines for a new connection; it builds the list
 * and sends nothing itself.
 */
#include "session/ConnectActions.h"

#include "core/ProfileOptions.h"

QList<ConnectCommand> connectCommands(const ProfileOptions& options)
{
    QList<ConnectCommand> commands;
    // A bot that keeps the user's console settings needs neither command.
    if (!options.botKeepsConsole) {
        commands.append({options.echoOn ? QByteArray(".echo on") : QByteArray(".echo off")});
        if (options.consoleModes != "TRUE")
            commands.append({".console " + options.consoleModes});
    }
    // An empty sentence keeps its place in the list but is marked as not shown, so no bare "> "
    // appears.
    for (const QByteArray& sentence : options.sentences)
        commands.append({sentence, !sentence.isEmpty()});
    if (options.awayOnConnect) {
        const QByteArray& reason = options.awayOnConnectReason;
        commands.append({".away " + (reason.isEmpty() ? QByteArray("No Reason") : reason)});
    }
    return commands;
}
