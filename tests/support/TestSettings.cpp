#include "support/TestSettings.h"

#include "app/BotProfiles.h"
#include "app/IniFile.h"
#include "app/SecretStore.h"
#include "app/SharedState.h"

#include <QFile>

TestSettings::TestSettings() : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    delete IniFile;
    IniFile = new TIniFile(QStringLiteral("pellixtel.ini"));
    ResetSharedState();
    ResetProfiles();
    SecretStore::instance().reset();
}

TestSettings::~TestSettings()
{
    delete IniFile;
    IniFile = nullptr;
    qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
}

QString TestSettings::iniPath() const
{
    return IniFile->path();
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
