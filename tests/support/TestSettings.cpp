/*
 * Points the two XDG variables at temporary folders and builds the settings file, secret store and
 * profile table on top of them. The variables are set before the file object is made. The profile
 * table is built from the other two, so it is always dropped before them. A restart replaces the
 * store and the table but keeps the file object.
 */
#include "support/TestSettings.h"

#include "core/Prompts.h"
#include "support/KeyringWaits.h"

#include <QFile>

TestSettings::TestSettings() : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME")), m_oldDataHome(qgetenv("XDG_DATA_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_dataDir.path().toLocal8Bit());
    m_file = std::make_unique<SettingsFile>(QStringLiteral("pellixtel.ini"));
    restart();
}

TestSettings::~TestSettings()
{
    m_profiles.reset();
    m_secrets.reset();
    m_file.reset();
    // A variable that was unset before comes back as an empty one, which the XDG rules treat as
    // unset.
    qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    qputenv("XDG_DATA_HOME", m_oldDataHome);
}

void TestSettings::restart()
{
    m_profiles.reset();
    m_secrets = std::make_unique<SecretStore>();
    // As the program does, the store's notices go to the prompts, which tests script.
    m_secrets->setNoticeHandler([](const QString& notice) { Prompts::showMessage(notice); });
    // The limits start at -1, which leaves a new store with its own defaults until a test sets
    // some.
    if (m_fetchTimeoutMs >= 0)
        m_secrets->setTimeouts(m_fetchTimeoutMs, m_writeTimeoutMs);
    m_profiles = std::make_unique<BotProfiles>(*m_file, *m_secrets);
}

void TestSettings::setSecretTimeouts(int fetchMs, int writeMs)
{
    m_fetchTimeoutMs = fetchMs;
    m_writeTimeoutMs = writeMs;
    m_secrets->setTimeouts(fetchMs, writeMs);
}

QString TestSettings::iniPath() const
{
    return m_file->path();
}

QByteArray TestSettings::fileContent() const
{
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSettings::writeFile(const QByteArray& content) const
{
    QFile file(iniPath());
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

SessionProfile TestSettings::sessionProfile(const QByteArray& name)
{
    // The table is loaded before the lookup. If no target can be had for the name, the profile
    // gets a default-constructed one instead of an error.
    profiles().load();
    return {KeyringWaits::connectionTargetNow(profiles(), name).value_or(ConnectionTarget()),
            ProfileOptions::read(file(), name)};
}
