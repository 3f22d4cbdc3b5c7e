#include "support/TestSettings.h"

#include "core/BotProfiles.h"
#include "core/SecretStore.h"
#include "core/SettingsFile.h"
#include "core/SharedState.h"

#include <QFile>

TestSettings::TestSettings() : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    delete settingsFile;
    settingsFile = new SettingsFile(QStringLiteral("pellixtel.ini"));
    resetProgramState();
    resetProfiles();
    SecretStore::instance().reset();
}

TestSettings::~TestSettings()
{
    delete settingsFile;
    settingsFile = nullptr;
    qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
}

QString TestSettings::iniPath() const
{
    return settingsFile->path();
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
