#include "core/BotProfiles.h"

#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/SecretStore.h"
#include "core/SettingsFile.h"
#include "core/SharedState.h"

BotProfile Bots[MaxBotProfiles];
ConnectionTarget connectionTarget;

namespace {
const QByteArray Config = QByteArrayLiteral("CONFIG");

// Writes a profile's connection data. The password goes to the secret store; USERPASS is
// written empty so that no password stays in the settings file.
void storeConnectionData(const QByteArray& section, const QByteArray& host, const QByteArray& port,
                         const QByteArray& userName, const QByteArray& password)
{
    settingsFile->writeString(section, "NAME", section);
    settingsFile->writeString(section, "IP", host);
    settingsFile->writeString(section, "PORT", port);
    settingsFile->writeString(section, "USERNAME", userName);
    SecretStore::instance().store(section, password);
    settingsFile->writeString(section, "USERPASS", QByteArray());
}

QByteArray loadPassword(const QByteArray& section)
{
    const QByteArray plain = settingsFile->readString(section, "USERPASS", QByteArray());
    if (!plain.isEmpty())
        return plain;
    if (const auto secret = SecretStore::instance().fetch(section))
        return *secret;
    return settingsFile->hasKey(section, "USERPASS") ? QByteArray() : QByteArrayLiteral("NOUSERPASS");
}

int indexOfStored(const QByteArray& name)
{
    for (int i = 0; i < storedProfileCount(); ++i)
        if (Bots[i].name == name)
            return i;
    return -1;
}
} // namespace

int storedProfileCount()
{
    return programState.NextProfileSlot > 0 ? programState.NextProfileSlot - 1 : 0;
}

const BotProfile* findStoredProfile(const QByteArray& name)
{
    const int index = indexOfStored(name);
    return index < 0 ? nullptr : &Bots[index];
}

void seedFirstProfile()
{
    if (settingsFile->readString(Config, "DEFAULT", "NONE") != "NONE")
        return;
    settingsFile->writeString(Config, "DEFAULT", "PELLIX");
    settingsFile->writeString(Config, "LOGFILE", "logging.txt");
    storeConnectionData("PELLIX", "127.0.0.1", "3333", "MyUserName", "ChangeMe");
}

QByteArray loadProfiles()
{
    QList<QByteArray> sections;
    settingsFile->readSections(sections);
    programState.NextProfileSlot = 1;
    for (const QByteArray& section : sections) {
        if (section == Config)
            continue;
        if (storedProfileCount() == MaxBotProfiles)
            break;
        BotProfile& bot = Bots[storedProfileCount()];
        bot.name = section;
        bot.host = settingsFile->readString(section, "IP", "NOIP");
        bot.port = settingsFile->readString(section, "PORT", "NOPORT");
        bot.userName = settingsFile->readString(section, "USERNAME", "NOUSERNAME");
        bot.password = loadPassword(section);
        ++programState.NextProfileSlot;
    }
    programState.ProfileName = settingsFile->readString(Config, "DEFAULT", "FALSE");
    return settingsFile->readString(Config, "BOTDEFAULT", programState.ProfileName);
}

bool chooseConnectionTarget()
{
    const BotProfile* bot = findStoredProfile(programState.ProfileName);
    if (!bot) {
        connectionTarget.valid = false;
        return false;
    }
    const qint32 port = parseInteger(bot->port);
    connectionTarget.host = bot->host;
    connectionTarget.port = port;
    connectionTarget.userName = bot->userName;
    connectionTarget.password = bot->password;
    connectionTarget.valid = true;
    return true;
}

void addProfile(ProfileEditor& editor, const QByteArray& name, const QByteArray& host, const QByteArray& port,
                const QByteArray& userName, const QByteArray& password)
{
    if (indexOfStored(name) >= 0) {
        Prompts::showError(QStringLiteral("This bot already exists"));
        return;
    }
    if (storedProfileCount() >= MaxBotProfiles) {
        Prompts::showError(QStringLiteral("You can't have more than 50 bots."));
        return;
    }
    storeConnectionData(name, host, port, userName, password);
    Bots[storedProfileCount()] = BotProfile{name, host, port, userName, password};
    ++programState.NextProfileSlot;
    editor.showProfileValues(Bots[storedProfileCount() - 1]);
    programState.ProfileName = name;
    editor.appendProfileName(name);
    editor.showProfileName(name);
}

void saveCurrentProfile(const QByteArray& host, const QByteArray& port, const QByteArray& userName,
                        const QByteArray& password)
{
    if (host.isEmpty() || port.isEmpty() || userName.isEmpty() || password.isEmpty()) {
        Prompts::showError(QStringLiteral("All parameters must be completedin the bot configuration."));
        return;
    }
    const QByteArray current = programState.ProfileName;
    storeConnectionData(current, host, port, userName, password);
    const int index = indexOfStored(current);
    if (index >= 0)
        Bots[index] = BotProfile{current, host, port, userName, password};
}

void removeCurrentProfile(ProfileEditor& editor)
{
    if (storedProfileCount() == 1) {
        Prompts::showError(QStringLiteral("You can't remove your unique bot."));
        return;
    }
    if (storedProfileCount() == 0)
        return;
    const QByteArray current = programState.ProfileName;
    if (!Prompts::confirm(QStringLiteral("Do you really want to delete %1?").arg(QString::fromLatin1(current))))
        return;
    settingsFile->eraseSection(current);
    SecretStore::instance().remove(current);
    editor.removeFirstProfileName(current);
    const QList<QByteArray> names = editor.profileNames();
    if (!names.isEmpty()) {
        editor.showProfileName(names.first());
        settingsFile->writeString(Config, "DEFAULT", names.first());
    }
    const int index = indexOfStored(current);
    if (index >= 0) {
        for (int i = index; i + 1 < storedProfileCount(); ++i)
            Bots[i] = Bots[i + 1];
        Bots[storedProfileCount() - 1] = BotProfile();
        --programState.NextProfileSlot;
    }
    programState.ProfileName = names.isEmpty() ? QByteArray() : names.first();
    if (const BotProfile* bot = findStoredProfile(programState.ProfileName))
        editor.showProfileValues(*bot);
}

void pickProfile(ProfileEditor& editor, const QByteArray& name)
{
    programState.ProfileName = name;
    if (const BotProfile* bot = findStoredProfile(name)) {
        editor.showProfileValues(*bot);
        editor.showProfileName(name);
    }
}

void resetProfiles()
{
    for (BotProfile& bot : Bots)
        bot = BotProfile();
    connectionTarget = ConnectionTarget();
    programState.NextProfileSlot = 0;
}
