#pragma once

#include "core/SecretStore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class SettingsFile;
struct SettingKey;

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

// The connection to make to a profile's bot, taken by BotProfiles::connectionTargetOf.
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

    // Seeds the first profile when CONFIG/DEFAULT is missing or "NONE".
    void seedFirstProfile();
    // Loads every profile section and sets the current profile name; returns the text for the
    // main window's bot-name label (CONFIG/BOTDEFAULT). The keyring is not asked here: a
    // password is read when a connection or the options dialog first needs it, so that a slow,
    // locked or hung keyring never holds back the start.
    QByteArray load();
    // Reads the profile's password when it was not read yet or the keyring could not tell it
    // before (a keyring that was locked or hung may answer now): `done` is called once it was
    // read (or could not be told), at once when it needs no reading.
    void readPasswordLater(const QByteArray& name, std::function<void()> done);
    // The connection to the stored profile `name`, with the password as read so far (see
    // readPasswordLater); nullopt when there is no such profile. Throws PlatformError when the
    // port text is not a whole number.
    std::optional<ConnectionTarget> connectionTargetAsRead(const QByteArray& name) const;
    // Adds the profile `values.name` with the values' connection data. Returns why it was
    // refused, for the user; empty when added.
    [[nodiscard]] QString add(ProfileEditor& editor, const BotProfile& values);
    // Stores the values' connection data (not their name) as the current profile's. An empty
    // password leaves a password that the keyring could not tell as it is; a new host or port
    // forgets the trusted certificate. Returns why it was refused; empty when stored.
    [[nodiscard]] QString saveCurrent(const BotProfile& values);
    // "Trust always": the profile accepts this certificate from now on, and only this one.
    void pinCertificate(const QByteArray& profileName, const QByteArray& sha256);
    // Removes the current profile once `confirmed` agrees (asked with its name) and shows the
    // next one as read so far. Returns why it was refused (the last profile stays); empty
    // otherwise.
    [[nodiscard]] QString removeCurrent(ProfileEditor& editor,
                                        const std::function<bool(const QByteArray& name)>& confirmed);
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
    void writeOptionalKey(const QByteArray& section, const SettingKey& key, const QByteArray& value);
    void takeFilePassword(BotProfile& bot, const QByteArray& password);
    void forgetFilePassword(const QByteArray& name, const QByteArray& password);
    void takeSecret(BotProfile& bot, const SecretRead& secret) const;
    void movePasswordToKeyring(const BotProfile& bot);
    int indexOf(const QByteArray& name) const;

    SettingsFile& m_settings;
    SecretStore& m_secrets;
    QList<BotProfile> m_profiles;
    QByteArray m_currentName;
    std::function<void(const QString&)> m_notice;
    bool m_toldOfPlainPasswords = false;
    bool m_movesPlainPasswords = true;
};
