#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private configuration folder for one test case: XDG_CONFIG_HOME points into a temporary
// folder, settingsFile is created on "pellixtel.ini" there, and the shared state, the profile table
// and the secret store's memory start as at program start.
class TestSettings
{
public:
    TestSettings();
    ~TestSettings();

    QString iniPath() const;
    QByteArray fileContent() const;
    void writeFile(const QByteArray& content) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfigHome;
};
