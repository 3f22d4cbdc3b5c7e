#include "session/ConnectActions.h"

#include "core/BotProfiles.h"
#include "core/SettingsFile.h"

QList<ConnectCommand> connectCommands(const PartyLineSession::ConnectOptions& options, const BotProfiles& profiles)
{
    QList<ConnectCommand> commands;
    const SettingsFile& settings = profiles.settings();
    const QByteArray& section = profiles.currentName();
    // A bot that keeps the user's console settings needs neither command.
    if (settings.readString(section, "BOTSAVECONFIG", "FALSE") == "FALSE") {
        const bool echo = settings.readString(section, "ECHOON", "TRUE") == "TRUE";
        commands.append({echo ? QByteArray(".echo on") : QByteArray(".echo off")});
        const QByteArray console = settings.readString(section, "CONSOLE", "TRUE");
        if (console != "TRUE")
            commands.append({".console " + console});
    }
    for (const QByteArray& sentence : options.sentences)
        commands.append({sentence, !sentence.isEmpty()});
    if (options.beAway)
        commands.append({".away " + (options.awayReason.isEmpty() ? QByteArray("No Reason") : options.awayReason)});
    return commands;
}
