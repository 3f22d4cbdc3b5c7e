/*
 * Builds the list of commands for a new login from the current profile's settings and the given
 * options. The order is fixed: echo and console settings, then the sentences, then the away
 * command.
 */
#include "client/ConnectActions.h"

#include "app/IniFile.h"
#include "app/SharedState.h"

QList<ConnectCommand> ConnectCommands(const PartyLineSession::ConnectOptions& options)
{
    QList<ConnectCommand> commands;
    const QByteArray& section = Vars.ProfileName;
    // A bot that keeps the user's console settings needs neither command.
    if (IniFile->ReadString(section, "BOTSAVECONFIG", "FALSE") == "FALSE") {
        const bool echo = IniFile->ReadString(section, "ECHOON", "TRUE") == "TRUE";
        commands.append({echo ? QByteArray(".echo on") : QByteArray(".echo off")});
        const QByteArray console = IniFile->ReadString(section, "CONSOLE", "TRUE");
        // The value TRUE, also the default, sends no .console command; any other text becomes its
        // argument.
        if (console != "TRUE")
            commands.append({".console " + console});
    }
    // An empty sentence keeps its place in the list, with its flag false.
    for (const QByteArray& sentence : options.sentences)
        commands.append({sentence, !sentence.isEmpty()});
    if (options.beAway)
        commands.append({".away " + (options.awayReason.isEmpty() ? QByteArray("No Reason") : options.awayReason)});
    return commands;
}
