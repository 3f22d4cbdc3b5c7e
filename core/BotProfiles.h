#pragma once

#include "core/SecretStore.h"
#include "core/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class SettingsFile;

// One stored bot profile.
struct BotProfile
{
    QByteArray name;
    QByteArray host;
    QByteArray port;
    QByteArray userName;
    QByteArray password;
    // Found when `password` is the profile's password (or the settings file's); when the
    // keyring could not tell, or was not asked yet, `password` is empty and not to be used.
    SecretState passwordState = SecretState::Found;
    // TLS: USETLS "TRUE", or a PORT written "+PORT".
    bool useTls = false;
    // TLSPIN: the SHA-256 fingerprint of the certificate trusted always ("AB:01:..."), or empty.
    QByteArray pinnedCertificate;
    // CERTFILE and KEYFILE: the PEM files of a client certificate presented over TLS, or empty.
    QByteArray clientCertificateFile;
    QByteArray clientKeyFile;

    bool passwordUnknown() const
    {
        return passwordState != SecretState::Found && passwordState != SecretState::Missing;
    }
};

// The connection to make, filled by BotProfiles::chooseConnectionTarget.
struct ConnectionTarget
{
    QByteArray profileName;
    QByteArray host; // an IPv6 address without brackets
    qint32 port = 0;
    bool tls = false;
    QByteArray pinnedCertificate;
    QByteArray clientCertificateFile;
    QByteArray clientKeyFile;
    QByteArray userName;
    QByteArray password;
    // The keyring could not tell the password: the user is asked for it at the bot's prompt.
    bool passwordUnknown = false;
    bool valid = false;
};

// The profile controls of the options dialog, which the profile operations keep in step.
class ProfileEditor
{
public:
    virtual ~ProfileEditor() = default;
    virtual void showProfileValues(const BotProfile& bot) = 0; // host, port, user name, password, TLS
    virtual void showProfileName(const QByteArray& name) = 0;
    virtual void appendProfileName(const QByteArray& name) = 0;
    virtual void removeFirstProfileName(const QByteArray& name) = 0;
    virtual QList<QByteArray> profileNames() const = 0;
};

// The bot profiles of the settings file, in file order, with the current profile's name and
// the connection chosen from it. A profile is a section of the settings file named after it;
// its password lives in the secret store.
class BotProfiles
{
public:
    static constexpr int MaxProfiles = 50;

    BotProfiles(SettingsFile& settings, SecretStore& secrets);

    SettingsFile& settings() const { return m_settings; }

    const QList<BotProfile>& stored() const { return m_profiles; }
    int count() const { return int(m_profiles.size()); }
    // The first stored profile with exactly this name, or nullptr.
    const BotProfile* find(const QByteArray& name) const;

    // The profile whose section holds the on-connect options; CONFIG/DEFAULT when loaded.
    const QByteArray& currentName() const { return m_currentName; }
    void setCurrentName(const QByteArray& name) { m_currentName = name; }

    const ConnectionTarget& connectionTarget() const { return m_target; }
    // How the current profile's bot writes text: ENCODING "WINDOWS-1252" for a bot whose users
    // all write Latin-1, else (the default, "UTF-8") UTF-8 with Windows-1252 for other lines.
    TextEncoding encoding() const;
    void forgetConnectionTarget() { m_target.valid = false; }

    // Seeds the first profile when CONFIG/DEFAULT is missing or "NONE".
    void seedFirstProfile();
    // Loads every profile section and sets the current profile name; returns the text for the
    // main window's bot-name label (CONFIG/BOTDEFAULT). The keyring is not asked here: a
    // password is read when a connection or the options dialog first needs it, so that a slow,
    // locked or hung keyring never holds back the start.
    QByteArray load();
    // The stored profile with exactly this name, its password read first when it was not read
    // yet or the keyring could not tell it before; nullptr when there is no such profile.
    const BotProfile* withPassword(const QByteArray& name);
    // Throws PlatformError when the port text is not a whole number.
    bool chooseConnectionTarget();
    // The connection to the stored profile `name`, its password read first (see withPassword);
    // nullopt when there is no such profile. Throws as chooseConnectionTarget.
    std::optional<ConnectionTarget> connectionTargetOf(const QByteArray& name);
    // Adds the profile `values.name` with the values' connection data.
    void add(ProfileEditor& editor, const BotProfile& values);
    // Stores the values' connection data (not their name) as the current profile's. An empty
    // password leaves a password that the keyring could not tell as it is; a new host or port
    // forgets the trusted certificate.
    void saveCurrent(const BotProfile& values);
    // "Trust always": the profile accepts this certificate from now on, and only this one.
    void pinCertificate(const QByteArray& profileName, const QByteArray& sha256);
    void removeCurrent(ProfileEditor& editor);
    // Makes the profile current and shows it, its password read first (see withPassword).
    void pick(ProfileEditor& editor, const QByteArray& name);
    // Makes the profile current and shows it as it is, without asking the keyring.
    void pickAsRead(ProfileEditor& editor, const QByteArray& name);
    // Told once per run, when a password of the settings file cannot move to the keyring: a
    // text for the user, shown by the windows.
    void setNoticeHandler(std::function<void(const QString&)> handler) { m_notice = std::move(handler); }
    // Whether a password written in the settings file moves to the keyring (the default); test
    // fixtures whose profiles keep theirs in the file turn it off.
    void setMovesPlainPasswords(bool moves) { m_movesPlainPasswords = moves; }

private:
    // A password of nullopt is left as it is stored.
    void storeConnectionData(const QByteArray& section, const BotProfile& values,
                             const std::optional<QByteArray>& password);
    void writeOptionalKey(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    void readPassword(BotProfile& bot);
    void movePasswordToKeyring(const BotProfile& bot);
    int indexOf(const QByteArray& name) const;

    SettingsFile& m_settings;
    SecretStore& m_secrets;
    QList<BotProfile> m_profiles;
    QByteArray m_currentName;
    ConnectionTarget m_target;
    std::function<void(const QString&)> m_notice;
    bool m_toldOfPlainPasswords = false;
    bool m_movesPlainPasswords = true;
};
