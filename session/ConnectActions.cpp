#include "session/ConnectActions.h"

#include "core/SettingsFile.h"
#include "core/SharedState.h"

QList<ConnectCommand> connectCommands(const PartyLineSession::ConnectOptions& options)
{
    QList<ConnectCommand> commands;
    const QByteArray& section = programState.ProfileName;
    // A bot that keeps the user's console settings needs neither command.
    if (settingsFile->readString(section, "BOTSAVECONFIG", "FALSE") == "FALSE") {
        const bool echo = settingsFile->readString(section, "ECHOON", "TRUE") == "TRUE";
        commands.append({echo ? QByteArray(".echo on") : QByteArray(".echo off")});
        const QByteArray console = settingsFile->readString(section, "CONSOLE", "TRUE");
        if (console != "TRUE")
            commands.append({".console " + console});
    }
    for (const QByteArray& sentence : options.sentences)
        commands.append({sentence, !sentence.isEmpty()});
    if (options.beAway)
        commands.append({".away " + (options.awayReason.isEmpty() ? QByteArray("No Reason") : options.awayReason)});
    return commands;
}
