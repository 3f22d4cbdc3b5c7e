#include "core/BotProfiles.h"

#include "core/BotAddress.h"
#include "core/NumberText.h"
#include "core/PlatformError.h"
#include "core/SecretStore.h"
#include "core/SettingKeys.h"
#include "core/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QByteArray Config = QByteArrayLiteral("CONFIG");
} // namespace

using namespace Setting;

BotProfiles::BotProfiles(SettingsFile& settings, SecretStore& secrets) : m_settings(settings), m_secrets(secrets)
{
}

// Writes a profile's connection data. The password goes to the secret store; USERPASS is
// written empty so that no password stays in the settings file. A port written "+PORT" is
// kept as PORT and USETLS "TRUE". Profiles that never used TLS get none of its keys.
void BotProfiles::storeConnectionData(const QByteArray& section, const BotProfile& values,
                                      const std::optional<QByteArray>& password)
{
    ProfileName.write(m_settings, section, section);
    Host.write(m_settings, section, values.host);
    Port.write(m_settings, section, plainPortText(values.port));
    UserName.write(m_settings, section, values.userName);
    if (password)
        m_secrets.store(section, *password);
    Password.write(m_settings, section, QByteArray());
    const bool tls = values.useTls || portMeansTls(values.port);
    if (tls || m_settings.hasKey(section, UseTls.key))
        UseTls.writeFlag(m_settings, section, tls);
    writeOptionalKey(section, PinnedCertificate, values.pinnedCertificate);
    writeOptionalKey(section, ClientCertificate, values.clientCertificateFile);
    writeOptionalKey(section, ClientKey, values.clientKeyFile);
}

void BotProfiles::writeOptionalKey(const QByteArray& section, const SettingKey& key, const QByteArray& value)
{
    if (!value.isEmpty() || m_settings.hasKey(section, key.key))
        key.write(m_settings, section, value);
}

// A password written in the settings file is used from there, and moves to the keyring.
void BotProfiles::takeFilePassword(BotProfile& bot, const QByteArray& password)
{
    bot.passwordState = SecretState::Found;
    bot.password = password;
    if (m_movesPlainPasswords)
        movePasswordToKeyring(bot);
}

void BotProfiles::takeSecret(BotProfile& bot, const SecretRead& secret) const
{
    bot.passwordState = SecretState::Found;
    if (secret.found()) {
        bot.password = secret.secret;
        return;
    }
    if (secret.unknown()) {
        bot.passwordState = secret.state;
        return;
    }
    bot.password = m_settings.hasKey(bot.name, Password.key) ? QByteArray() : QByteArrayLiteral("NOUSERPASS");
}

// A password written in the settings file is there at once; the keyring is asked without
// waiting, so that a slow keyring holds back nothing but this profile's connection.
void BotProfiles::readPasswordLater(const QByteArray& name, std::function<void()> done)
{
    const int index = indexOf(name);
    if (index < 0 || !m_profiles.at(index).passwordUnknown())
        return done();
    const QByteArray filePassword = Password.read(m_settings, name);
    if (!filePassword.isEmpty()) {
        takeFilePassword(m_profiles[index], filePassword);
        return done();
    }
    m_secrets.fetchLater(name, [this, name, done = std::move(done)](const SecretRead& secret) {
        // The profiles may have been loaded again meanwhile.
        const int now = indexOf(name);
        if (now >= 0 && m_profiles.at(now).passwordUnknown())
            takeSecret(m_profiles[now], secret);
        done();
    });
}

// A password that an earlier version kept in the settings file (USERPASS) goes to the keyring,
// and leaves the file only once the keyring holds it. One the keyring cannot take stays where
// it is, used as before, and the user is told once per run.
void BotProfiles::movePasswordToKeyring(const BotProfile& bot)
{
    const QByteArray name = bot.name;
    const QByteArray password = bot.password;
    m_secrets.storeInKeyring(name, password, [this, name, password](bool stored, const QString& reason) {
        if (stored) {
            forgetFilePassword(name, password);
            return;
        }
        if (m_toldOfPlainPasswords || !m_notice)
            return;
        m_toldOfPlainPasswords = true;
        m_notice(QCoreApplication::translate(
                     "BotProfiles", "The password of %1 is still written in plain text in %2: the keyring cannot take "
                                    "it (%3). It is used from there until the keyring can take it.")
                     .arg(QString::fromUtf8(name), QDir::toNativeSeparators(m_settings.path()), reason));
    });
}

// Only the password that went to the keyring leaves the file; one written meanwhile stays.
void BotProfiles::forgetFilePassword(const QByteArray& name, const QByteArray& password)
{
    if (Password.read(m_settings, name) != password)
        return;
    try {
        Password.write(m_settings, name, QByteArray());
    } catch (const PlatformError&) {
        // Still in both places: the next run moves it again.
    }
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

void BotProfiles::seedFirstProfile()
{
    if (DefaultProfile.read(m_settings) != "NONE")
        return;
    DefaultProfile.write(m_settings, {}, "PELLIX");
    LogFile.write(m_settings, {}, LogFile.defaultValue);
    BotProfile first;
    first.host = "127.0.0.1";
    first.port = "3333";
    first.userName = "MyUserName";
    storeConnectionData("PELLIX", first, QByteArrayLiteral("ChangeMe"));
    // Like every new profile, the first one reconnects after a drop.
    ReconnectOnDrop.writeFlag(m_settings, "PELLIX", true);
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
        bot.host = Host.read(m_settings, section);
        bot.port = Port.read(m_settings, section);
        bot.userName = UserName.read(m_settings, section);
        bot.useTls = UseTls.read(m_settings, section) == "TRUE" || portMeansTls(bot.port);
        bot.pinnedCertificate = PinnedCertificate.read(m_settings, section);
        bot.clientCertificateFile = ClientCertificate.read(m_settings, section);
        bot.clientKeyFile = ClientKey.read(m_settings, section);
        bot.passwordState = SecretState::NotRead;
        m_profiles.append(bot);
    }
    // A file without DEFAULT (one the first-run seeding could not write) names no profile.
    m_currentName = m_settings.readString(Config, DefaultProfile.key, "FALSE");
    // The label names the current profile unless BOTDEFAULT says otherwise.
    return m_settings.readString(Config, BotLabel.key, m_currentName);
}

std::optional<ConnectionTarget> BotProfiles::connectionTargetAsRead(const QByteArray& name) const
{
    const BotProfile* bot = find(name);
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

QString BotProfiles::add(ProfileEditor& editor, const BotProfile& values)
{
    const QByteArray& name = values.name;
    if (indexOf(name) >= 0)
        return QCoreApplication::translate("BotProfiles", "This bot already exists");
    if (count() >= MaxProfiles)
        return QCoreApplication::translate("BotProfiles", "You can't have more than 50 bots.");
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
    return {};
}

QString BotProfiles::saveCurrent(const BotProfile& values)
{
    const QByteArray current = m_currentName;
    const int index = indexOf(current);
    // An empty password edit over a password the keyring could not tell was left untouched.
    const bool keepPassword = values.password.isEmpty() && index >= 0 && m_profiles.at(index).passwordUnknown();
    if (values.host.isEmpty() || plainPortText(values.port).isEmpty() || values.userName.isEmpty() ||
        (values.password.isEmpty() && !keepPassword))
        return QCoreApplication::translate("BotProfiles", "All parameters must be completedin the bot configuration.");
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
        return {};
    BotProfile& bot = m_profiles[index];
    if (keepPassword) {
        stored.password = bot.password;
        stored.passwordState = bot.passwordState;
    } else {
        stored.passwordState = SecretState::Found;
    }
    bot = stored;
    return {};
}

void BotProfiles::pinCertificate(const QByteArray& profileName, const QByteArray& sha256)
{
    const int index = indexOf(profileName);
    if (index < 0)
        return;
    PinnedCertificate.write(m_settings, profileName, sha256);
    m_profiles[index].pinnedCertificate = sha256;
}

QString BotProfiles::removeCurrent(ProfileEditor& editor, const std::function<bool(const QByteArray&)>& confirmed)
{
    if (count() == 1)
        return QCoreApplication::translate("BotProfiles", "You can't remove your unique bot.");
    const QByteArray current = m_currentName;
    if (count() == 0 || !confirmed(current))
        return {};
    m_settings.eraseSection(current);
    m_secrets.remove(current);
    editor.removeFirstProfileName(current);
    const QList<QByteArray> names = editor.profileNames();
    if (!names.isEmpty()) {
        editor.showProfileName(names.first());
        DefaultProfile.write(m_settings, {}, names.first());
    }
    const int index = indexOf(current);
    if (index >= 0)
        m_profiles.removeAt(index);
    m_currentName = names.isEmpty() ? QByteArray() : names.first();
    if (const BotProfile* bot = find(m_currentName))
        editor.showProfileValues(*bot);
    return {};
}

void BotProfiles::pickAsRead(ProfileEditor& editor, const QByteArray& name)
{
    m_currentName = name;
    if (const BotProfile* bot = find(name)) {
        editor.showProfileValues(*bot);
        editor.showProfileName(name);
    }
}
