#include "bench/BenchSupport.h"

#include "app/ProgramWindows.h"
#include "core/BotProfiles.h"
#include "core/Prompts.h"
#include "core/SettingsFile.h"
#include "core/SharedState.h"
#include "session/PartyLineSession.h"
#include "ui/MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
long statusField(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    return -1;
}
} // namespace

long residentKb()
{
    return statusField("VmRSS:");
}

long peakResidentKb()
{
    return statusField("VmHWM:");
}

BenchProgram::BenchProgram(const QByteArray& userName)
{
    m_folder =
        QDir::tempPath() + QStringLiteral("/pellix-bench-") + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(m_folder);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder));
    Prompts::setHandler([](const Prompts::Request&) { return Prompts::Reply{false, {}}; });
    settingsFile = new SettingsFile(QStringLiteral("pellixtel.ini"));
    QFile file(settingsFile->path());
    file.open(QIODevice::WriteOnly);
    file.write("[CONFIG]\nDEFAULT=PELLIX\nSTARTUP=FALSE\n[PELLIX]\nIP=127.0.0.1\nPORT=3333\nUSERNAME=" + userName +
               "\nUSERPASS=secret\nBOTSAVECONFIG=TRUE\n");
    file.close();
    initProgramState();
    createProgramWindows();
}

BenchProgram::~BenchProgram()
{
    destroyProgramWindows();
    delete settingsFile;
    settingsFile = nullptr;
    QDir(m_folder).removeRecursively();
}

void BenchProgram::logIn()
{
    chooseConnectionTarget();
    PartyLineSession* session = mainWindow->session();
    session->connectionOpened();
    mainWindow->handleArrival("Hub  (Eggdrop v1.8.4)\r\n\r\nPlease enter your nickname.\r\n");
    mainWindow->handleArrival("Enter your password.\r\n");
    mainWindow->handleArrival("*** " + connectionTarget.userName + " joined the party line.\r\n");
    mainWindow->handleArrival(" Nick        Bot        Host\r\n---------- ---------- ---------\r\nTotal users: 0\r\n");
}
