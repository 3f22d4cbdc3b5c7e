#pragma once

#include "core/BotProfiles.h"
#include "core/SecretStore.h"
#include "core/SessionProfile.h"
#include "core/SettingsFile.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A private configuration folder for one test case: XDG_CONFIG_HOME points into a temporary
// folder, with the settings file "pellixtel.ini" there, and a secret store and profile table
// as fresh as at program start. XDG_DATA_HOME points at a private folder too, so that files the
// program keeps there (such as input histories) start empty and reach no other test.
class TestSettings
{
public:
    TestSettings();
    ~TestSettings();

    SettingsFile& file() const { return *m_file; }
    SecretStore& secrets() { return *m_secrets; }
    BotProfiles& profiles() { return *m_profiles; }
    // A fresh secret store and profile table, as a new run of the program would have them.
    void restart();
    // Time limits for this store and every store after a restart (tests without a keyring).
    void setSecretTimeouts(int fetchMs, int writeMs);

    // The stored profile `name` as a connection to it takes it: address, password and options.
    SessionProfile sessionProfile(const QByteArray& name);

    QString iniPath() const;
    QString dataHome() const { return m_dataDir.path(); }
    QByteArray fileContent() const;
    void writeFile(const QByteArray& content) const;

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_dataDir;
    QByteArray m_oldConfigHome;
    QByteArray m_oldDataHome;
    std::unique_ptr<SettingsFile> m_file;
    std::unique_ptr<SecretStore> m_secrets;
    std::unique_ptr<BotProfiles> m_profiles;
    int m_fetchTimeoutMs = -1;
    int m_writeTimeoutMs = -1;
};
