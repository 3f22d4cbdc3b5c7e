#include "core/BotProfiles.h"

#include "core/BotAddress.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/SecretStore.h"
#include "core/SettingsFile.h"

#include <QDir>

namespace {
const QByteArray Config = QByteArrayLiteral("CONFIG");
} // namespace

BotProfiles::BotProfiles(SettingsFile& settings, SecretStore& secrets) : m_settings(settings), m_secrets(secrets)
{
}

// Writes a profile's connection data. The password goes to the secret store; USERPASS is
// written empty so that no password stays in the settings file. A port written "+PORT" is
// kept as PORT and USETLS "TRUE". Profiles that never used TLS get none of its keys.
void BotProfiles::storeConnectionData(const QByteArray& section, const BotProfile& values,
                                      const std::optional<QByteArray>& password)
{
    m_settings.writeString(section, "NAME", section);
    m_settings.writeString(section, "IP", values.host);
    m_settings.writeString(section, "PORT", plainPortText(values.port));
    m_settings.writeString(section, "USERNAME", values.userName);
    if (password)
        m_secrets.store(section, *password);
    m_settings.writeString(section, "USERPASS", QByteArray());
    const bool tls = values.useTls || portMeansTls(values.port);
    if (tls || m_settings.hasKey(section, "USETLS"))
        m_settings.writeString(section, "USETLS", tls ? "TRUE" : "FALSE");
    writeOptionalKey(section, "TLSPIN", values.pinnedCertificate);
    writeOptionalKey(section, "CERTFILE", values.clientCertificateFile);
    writeOptionalKey(section, "KEYFILE", values.clientKeyFile);
}

void BotProfiles::writeOptionalKey(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    if (!value.isEmpty() || m_settings.hasKey(section, key))
        m_settings.writeString(section, key, value);
}

void BotProfiles::readPassword(BotProfile& bot)
{
    bot.passwordState = SecretState::Found;
    bot.password = m_settings.readString(bot.name, "USERPASS", QByteArray());
    if (!bot.password.isEmpty()) {
        if (m_movesPlainPasswords)
            movePasswordToKeyring(bot);
        return;
    }
    const SecretRead secret = m_secrets.fetch(bot.name);
    if (secret.found()) {
        bot.password = secret.secret;
        return;
    }
    if (secret.unknown()) {
        bot.passwordState = secret.state;
        return;
    }
    bot.password = m_settings.hasKey(bot.name, "USERPASS") ? QByteArray() : QByteArrayLiteral("NOUSERPASS");
}

// A password that an earlier version kept in the settings file (USERPASS) goes to the keyring,
// and leaves the file only once the keyring holds it. One the keyring cannot take stays where
// it is, used as before, and the user is told once per run.
void BotProfiles::movePasswordToKeyring(const BotProfile& bot)
{
    QString reason;
    if (m_secrets.storeInKeyring(bot.name, bot.password, reason)) {
        try {
            m_settings.writeString(bot.name, "USERPASS", QByteArray());
        } catch (const PlatformError&) {
            // Still in both places: the next run moves it again.
        }
        return;
    }
    if (m_toldOfPlainPasswords || !m_notice)
        return;
    m_toldOfPlainPasswords = true;
    m_notice(QStringLiteral("The password of %1 is still written in plain text in %2: the keyring cannot take it "
                            "(%3). It is used from there until the keyring can take it.")
                 .arg(QString::fromUtf8(bot.name), QDir::toNativeSeparators(m_settings.path()), reason));
}

// A keyring that was locked or hung may answer now.
const BotProfile* BotProfiles::withPassword(const QByteArray& name)
{
    const int index = indexOf(name);
    if (index < 0)
        return nullptr;
    BotProfile& bot = m_profiles[index];
    if (bot.passwordUnknown())
        readPassword(bot);
    return &bot;
}

int BotProfiles::indexOf(const QByteArray& name) const
{
    for (int i = 0; i < count(); ++i)
        if (m_profiles.at(i).name == name)
            return i;
    return -1;
}

const BotProfile* BotProfiles::find(const QByteArray& name) const
{
    const int index = indexOf(name);
    return index < 0 ? nullptr : &m_profiles.at(index);
}

TextEncoding BotProfiles::encoding() const
{
    return m_settings.readString(m_currentName, "ENCODING", "UTF-8") == "WINDOWS-1252" ? TextEncoding::Windows1252
                                                                                       : TextEncoding::Utf8WithFallback;
}

void BotProfiles::seedFirstProfile()
{
    if (m_settings.readString(Config, "DEFAULT", "NONE") != "NONE")
        return;
    m_settings.writeString(Config, "DEFAULT", "PELLIX");
    m_settings.writeString(Config, "LOGFILE", "logging.txt");
    BotProfile first;
    first.host = "127.0.0.1";
    first.port = "3333";
    first.userName = "MyUserName";
    storeConnectionData("PELLIX", first, QByteArrayLiteral("ChangeMe"));
    // Like every new profile, the first one reconnects after a drop.
    m_settings.writeString("PELLIX", "RECONNECTDROP", "TRUE");
}

QByteArray BotProfiles::load()
{
    QList<QByteArray> sections;
    m_settings.readSections(sections);
    m_profiles.clear();
    for (const QByteArray& section : sections) {
        if (section == Config)
            continue;
        if (count() == MaxProfiles)
            break;
        BotProfile bot;
        bot.name = section;
        bot.host = m_settings.readString(section, "IP", "NOIP");
        bot.port = m_settings.readString(section, "PORT", "NOPORT");
        bot.userName = m_settings.readString(section, "USERNAME", "NOUSERNAME");
        bot.useTls = m_settings.readString(section, "USETLS", "FALSE") == "TRUE" || portMeansTls(bot.port);
        bot.pinnedCertificate = m_settings.readString(section, "TLSPIN", QByteArray());
        bot.clientCertificateFile = m_settings.readString(section, "CERTFILE", QByteArray());
        bot.clientKeyFile = m_settings.readString(section, "KEYFILE", QByteArray());
        bot.passwordState = SecretState::NotRead;
        m_profiles.append(bot);
    }
    m_currentName = m_settings.readString(Config, "DEFAULT", "FALSE");
    return m_settings.readString(Config, "BOTDEFAULT", m_currentName);
}

bool BotProfiles::chooseConnectionTarget()
{
    const std::optional<ConnectionTarget> target = connectionTargetOf(m_currentName);
    m_target.valid = false;
    if (target)
        m_target = *target;
    return target.has_value();
}

std::optional<ConnectionTarget> BotProfiles::connectionTargetOf(const QByteArray& name)
{
    const BotProfile* bot = withPassword(name);
    if (!bot)
        return std::nullopt;
    ConnectionTarget target;
    target.profileName = bot->name;
    target.host = hostWithoutBrackets(bot->host);
    target.port = parseInteger(plainPortText(bot->port));
    target.tls = bot->useTls;
    target.pinnedCertificate = bot->pinnedCertificate;
    target.clientCertificateFile = bot->clientCertificateFile;
    target.clientKeyFile = bot->clientKeyFile;
    target.userName = bot->userName;
    target.password = bot->password;
    target.passwordUnknown = bot->passwordUnknown();
    target.valid = true;
    return target;
}

void BotProfiles::add(ProfileEditor& editor, const BotProfile& values)
{
    const QByteArray& name = values.name;
    if (indexOf(name) >= 0) {
        Prompts::showError(QStringLiteral("This bot already exists"));
        return;
    }
    if (count() >= MaxProfiles) {
        Prompts::showError(QStringLiteral("You can't have more than 50 bots."));
        return;
    }
    storeConnectionData(name, values, values.password);
    BotProfile bot = values;
    bot.port = plainPortText(values.port);
    bot.useTls = values.useTls || portMeansTls(values.port);
    bot.passwordState = SecretState::Found;
    m_profiles.append(bot);
    editor.showProfileValues(m_profiles.last());
    m_currentName = name;
    editor.appendProfileName(name);
    editor.showProfileName(name);
}

void BotProfiles::saveCurrent(const BotProfile& values)
{
    const QByteArray current = m_currentName;
    const int index = indexOf(current);
    // An empty password edit over a password the keyring could not tell was left untouched.
    const bool keepPassword = values.password.isEmpty() && index >= 0 && m_profiles.at(index).passwordUnknown();
    if (values.host.isEmpty() || plainPortText(values.port).isEmpty() || values.userName.isEmpty() ||
        (values.password.isEmpty() && !keepPassword)) {
        Prompts::showError(QStringLiteral("All parameters must be completedin the bot configuration."));
        return;
    }
    BotProfile stored = values;
    stored.name = current;
    stored.port = plainPortText(values.port);
    stored.useTls = values.useTls || portMeansTls(values.port);
    // A certificate trusted for one address says nothing about another.
    if (index >= 0) {
        const BotProfile& before = m_profiles.at(index);
        if (before.host != stored.host || plainPortText(before.port) != stored.port)
            stored.pinnedCertificate.clear();
    }
    storeConnectionData(current, stored, keepPassword ? std::nullopt : std::optional(values.password));
    if (index < 0)
        return;
    BotProfile& bot = m_profiles[index];
    if (keepPassword) {
        stored.password = bot.password;
        stored.passwordState = bot.passwordState;
    } else {
        stored.passwordState = SecretState::Found;
    }
    bot = stored;
}

void BotProfiles::pinCertificate(const QByteArray& profileName, const QByteArray& sha256)
{
    const int index = indexOf(profileName);
    if (index < 0)
        return;
    m_settings.writeString(profileName, "TLSPIN", sha256);
    m_profiles[index].pinnedCertificate = sha256;
    if (m_target.profileName == profileName)
        m_target.pinnedCertificate = sha256;
}

void BotProfiles::removeCurrent(ProfileEditor& editor)
{
    if (count() == 1) {
        Prompts::showError(QStringLiteral("You can't remove your unique bot."));
        return;
    }
    if (count() == 0)
        return;
    const QByteArray current = m_currentName;
    if (!Prompts::confirm(QStringLiteral("Do you really want to delete %1?").arg(QString::fromUtf8(current))))
        return;
    m_settings.eraseSection(current);
    m_secrets.remove(current);
    editor.removeFirstProfileName(current);
    const QList<QByteArray> names = editor.profileNames();
    if (!names.isEmpty()) {
        editor.showProfileName(names.first());
        m_settings.writeString(Config, "DEFAULT", names.first());
    }
    const int index = indexOf(current);
    if (index >= 0)
        m_profiles.removeAt(index);
    m_currentName = names.isEmpty() ? QByteArray() : names.first();
    if (const BotProfile* bot = withPassword(m_currentName))
        editor.showProfileValues(*bot);
}

void BotProfiles::pick(ProfileEditor& editor, const QByteArray& name)
{
    withPassword(name);
    pickAsRead(editor, name);
}

void BotProfiles::pickAsRead(ProfileEditor& editor, const QByteArray& name)
{
    m_currentName = name;
    if (const BotProfile* bot = find(name)) {
        editor.showProfileValues(*bot);
        editor.showProfileName(name);
    }
}
