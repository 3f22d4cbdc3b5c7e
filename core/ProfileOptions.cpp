#include "core/ProfileOptions.h"

#include "core/SettingKeys.h"
#include "core/SettingsFile.h"
#include "core/TextHelpers.h"

namespace {
// CONNECTTIMEOUT when it is a number of seconds up to a day, else its default.
int timeoutSeconds(const SettingsFile& settings)
{
    bool isNumber = false;
    const int seconds = Setting::ConnectTimeout.read(settings).trimmed().toInt(&isNumber);
    return isNumber && seconds > 0 && seconds <= 24 * 3600 ? seconds
                                                           : QByteArray(Setting::ConnectTimeout.defaultValue).toInt();
}

// The on-connect commands, the reconnection after a boot and the auto-disconnect compare with
// the exact word "TRUE" (or "FALSE"), as they always have.
bool exactlyTrue(const SettingKey& key, const SettingsFile& settings, const QByteArray& section)
{
    return key.read(settings, section) == "TRUE";
}
} // namespace

ProfileOptions ProfileOptions::read(const SettingsFile& settings, const QByteArray& profileName)
{
    using namespace Setting;
    ProfileOptions options;
    const QByteArray& section = profileName;
    options.profileName = profileName;
    options.botKeepsConsole = BotKeepsConsole.read(settings, section) != "FALSE";
    options.echoOn = exactlyTrue(EchoOn, settings, section);
    options.consoleModes = ConsoleModes.read(settings, section);
    // The memo's lines as stored, an empty line between two others included.
    for (int n = 0; n < SentenceCount; ++n)
        options.sentences.append(settings.readString(section, sentenceKey(n), QByteArray()));
    while (!options.sentences.isEmpty() && options.sentences.last().isEmpty())
        options.sentences.removeLast();
    options.awayOnConnect = AwayOnConnect.readFlag(settings, section);
    options.awayOnConnectReason = AwayOnConnectReason.read(settings, section);
    options.reconnectOnBoot = exactlyTrue(ReconnectOnBoot, settings, section);
    options.reconnectOnDrop = ReconnectOnDrop.readFlag(settings, section);
    options.revenge = Revenge.readFlag(settings, section);
    options.revengeReason = RevengeReason.read(settings, section);
    options.ignoreBooter = IgnoreBooter.readFlag(settings, section);
    options.autoDisconnect = exactlyTrue(AutoDisconnect, settings, section);
    options.autoDisconnectMinutes = AutoDisconnectMinutes.read(settings, section);
    options.logMessages = exactlyTrue(LogMessages, settings, section);
    options.logFile = LogFile.read(settings);
    options.beepOnNick = BeepOnNick.readFlag(settings, section);
    options.keepHistory = KeepHistory.readFlag(settings, section);
    options.encoding =
        Encoding.read(settings, section) == "WINDOWS-1252" ? TextEncoding::Windows1252 : TextEncoding::Utf8WithFallback;
    options.connectTimeoutSeconds = timeoutSeconds(settings);
    return options;
}
