/*
 * Keeps the bot profiles in step between the settings file, with passwords in the secret store,
 * and the front of the Bots array. LoadProfiles fills the array from the file; adding, saving and
 * removing then change both. Vars.NextProfileSlot marks where the stored entries end, and
 * Vars.ProfileName names the current profile, on which saving, removing and SelectCurrentBot work.
 * SelectCurrentBot copies that profile into Connection.
 */
#include "app/BotProfiles.h"

#include "app/IniFile.h"
#include "app/NumberText.h"
#include "app/Prompts.h"
#include "app/SecretStore.h"
#include "app/SharedState.h"

TBot Bots[MaxBots];
TConnection Connection;

namespace {
const QByteArray Config = QByteArrayLiteral("CONFIG");

// Writes a profile's connection data. The password goes to the secret store; USERPASS is
// written empty so that no password stays in the settings file.
void storeConnectionData(const QByteArray& section, const QByteArray& host, const QByteArray& port,
                         const QByteArray& userName, const QByteArray& password)
{
    IniFile->WriteString(section, "NAME", section);
    IniFile->WriteString(section, "IP", host);
    IniFile->WriteString(section, "PORT", port);
    IniFile->WriteString(section, "USERNAME", userName);
    SecretStore::instance().store(section, password);
    IniFile->WriteString(section, "USERPASS", QByteArray());
}

// A non-empty USERPASS in the file wins over the secret store. With neither, a key that is present
// but empty gives an empty password, and an absent key gives the text NOUSERPASS.
QByteArray loadPassword(const QByteArray& section)
{
    const QByteArray plain = IniFile->ReadString(section, "USERPASS", QByteArray());
    if (!plain.isEmpty())
        return plain;
    if (const auto secret = SecretStore::instance().fetch(section))
        return *secret;
    return IniFile->ValueExists(section, "USERPASS") ? QByteArray() : QByteArrayLiteral("NOUSERPASS");
}

int indexOfStored(const QByteArray& name)
{
    // Stops at the stored count, so an empty name does not match the cleared entries behind it.
    for (int i = 0; i < StoredProfileCount(); ++i)
        if (Bots[i].name == name)
            return i;
    return -1;
}
} // namespace

int StoredProfileCount()
{
    // The slot counts from 1: a value of 4 means three profiles, in entries 0 to 2. Both 0 and 1
    // mean none.
    return Vars.NextProfileSlot > 0 ? Vars.NextProfileSlot - 1 : 0;
}

const TBot* FindStoredProfile(const QByteArray& name)
{
    const int index = indexOfStored(name);
    return index < 0 ? nullptr : &Bots[index];
}

void RunFirstRunSeeding()
{
    if (IniFile->ReadString(Config, "DEFAULT", "NONE") != "NONE")
        return;
    // Once DEFAULT is written, later calls return above and leave the seeded profile as the user
    // has changed it.
    IniFile->WriteString(Config, "DEFAULT", "PELLIX");
    IniFile->WriteString(Config, "LOGFILE", "logging.txt");
    storeConnectionData("PELLIX", "127.0.0.1", "3333", "MyUserName", "ChangeMe");
}

QByteArray LoadProfiles()
{
    QList<QByteArray> sections;
    IniFile->ReadSections(sections);
    // Must come before the loop, which derives each target index from the slot.
    Vars.NextProfileSlot = 1;
    for (const QByteArray& section : sections) {
        if (section == Config)
            continue;
        // Sections beyond MaxBots stay in the file but get no entry.
        if (StoredProfileCount() == MaxBots)
            break;
        TBot& bot = Bots[StoredProfileCount()];
        bot.name = section;
        // Missing keys load as marker texts. NOPORT is not a number, so SelectCurrentBot throws
        // for such a profile.
        bot.host = IniFile->ReadString(section, "IP", "NOIP");
        bot.port = IniFile->ReadString(section, "PORT", "NOPORT");
        bot.userName = IniFile->ReadString(section, "USERNAME", "NOUSERNAME");
        bot.password = loadPassword(section);
        ++Vars.NextProfileSlot;
    }
    Vars.ProfileName = IniFile->ReadString(Config, "DEFAULT", "FALSE");
    return IniFile->ReadString(Config, "BOTDEFAULT", Vars.ProfileName);
}

bool SelectCurrentBot()
{
    const TBot* bot = FindStoredProfile(Vars.ProfileName);
    if (!bot) {
        Connection.valid = false;
        return false;
    }
    // Converted before Connection is touched, so a port that throws leaves the earlier connection
    // data unchanged.
    const qint32 port = StrToInt(bot->port);
    Connection.host = bot->host;
    Connection.port = port;
    Connection.userName = bot->userName;
    Connection.password = bot->password;
    Connection.valid = true;
    return true;
}

void AddProfile(ProfileEditor& editor, const QByteArray& name, const QByteArray& host, const QByteArray& port,
                const QByteArray& userName, const QByteArray& password)
{
    if (indexOfStored(name) >= 0) {
        Prompts::showError(QStringLiteral("This bot already exists"));
        return;
    }
    if (StoredProfileCount() >= MaxBots) {
        Prompts::showError(QStringLiteral("You can't have more than 50 bots."));
        return;
    }
    storeConnectionData(name, host, port, userName, password);
    // The count is the first free index. With two profiles stored, the new one goes to Bots[2],
    // the slot rises from 3 to 4, and count - 1 below is 2 again.
    Bots[StoredProfileCount()] = TBot{name, host, port, userName, password};
    ++Vars.NextProfileSlot;
    editor.showProfileValues(Bots[StoredProfileCount() - 1]);
    Vars.ProfileName = name;
    editor.appendProfileName(name);
    editor.showProfileName(name);
}

void SaveCurrentProfile(const QByteArray& host, const QByteArray& port, const QByteArray& userName,
                        const QByteArray& password)
{
    if (host.isEmpty() || port.isEmpty() || userName.isEmpty() || password.isEmpty()) {
        Prompts::showError(QStringLiteral("All parameters must be completedin the bot configuration."));
        return;
    }
    const QByteArray current = Vars.ProfileName;
    storeConnectionData(current, host, port, userName, password);
    // Updates an existing entry; saving does not add one to the table.
    const int index = indexOfStored(current);
    if (index >= 0)
        Bots[index] = TBot{current, host, port, userName, password};
}

void RemoveCurrentProfile(ProfileEditor& editor)
{
    if (StoredProfileCount() == 1) {
        Prompts::showError(QStringLiteral("You can't remove your unique bot."));
        return;
    }
    if (StoredProfileCount() == 0)
        return;
    const QByteArray current = Vars.ProfileName;
    if (!Prompts::confirm(QStringLiteral("Do you really want to delete %1?").arg(QString::fromLatin1(current))))
        return;
    IniFile->EraseSection(current);
    SecretStore::instance().remove(current);
    editor.removeFirstProfileName(current);
    // Read after the removal, so the first name left becomes both the stored default and the
    // current profile.
    const QList<QByteArray> names = editor.profileNames();
    if (!names.isEmpty()) {
        editor.showProfileName(names.first());
        IniFile->WriteString(Config, "DEFAULT", names.first());
    }
    const int index = indexOfStored(current);
    if (index >= 0) {
        // Closes the gap so that the stored entries stay contiguous. Removing index 1 of 4 moves
        // entry 2 to 1 and 3 to 2, then clears entry 3; the slot drops last because the count is
        // needed until then.
        for (int i = index; i + 1 < StoredProfileCount(); ++i)
            Bots[i] = Bots[i + 1];
        Bots[StoredProfileCount() - 1] = TBot();
        --Vars.NextProfileSlot;
    }
    Vars.ProfileName = names.isEmpty() ? QByteArray() : names.first();
    if (const TBot* bot = FindStoredProfile(Vars.ProfileName))
        editor.showProfileValues(*bot);
}

void PickProfile(ProfileEditor& editor, const QByteArray& name)
{
    // The name becomes current even when no profile has it. The editor then stays as it was, and
    // SelectCurrentBot returns false.
    Vars.ProfileName = name;
    if (const TBot* bot = FindStoredProfile(name)) {
        editor.showProfileValues(*bot);
        editor.showProfileName(name);
    }
}

void ResetProfiles()
{
    for (TBot& bot : Bots)
        bot = TBot();
    Connection = TConnection();
    Vars.NextProfileSlot = 0;
}
