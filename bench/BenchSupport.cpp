#include "bench/BenchSupport.h"

#include "app/BotProfiles.h"
#include "app/IniFile.h"
#include "app/Prompts.h"
#include "app/SharedState.h"
#include "app/Windows.h"
#include "client/PartyLineSession.h"
#include "client/TForm1.h"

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
    IniFile = new TIniFile(QStringLiteral("pellixtel.ini"));
    QFile file(IniFile->path());
    file.open(QIODevice::WriteOnly);
    file.write("[CONFIG]\nDEFAULT=PELLIX\nSTARTUP=FALSE\n[PELLIX]\nIP=127.0.0.1\nPORT=3333\nUSERNAME=" + userName +
               "\nUSERPASS=secret\nBOTSAVECONFIG=TRUE\n");
    file.close();
    InitVars();
    CreateProgramWindows();
}

BenchProgram::~BenchProgram()
{
    DestroyProgramWindows();
    delete IniFile;
    IniFile = nullptr;
    QDir(m_folder).removeRecursively();
}

void BenchProgram::logIn()
{
    SelectCurrentBot();
    PartyLineSession* session = Form1->session();
    session->connectionOpened();
    Form1->handleArrival("Hub  (Eggdrop v1.8.4)\r\n\r\nPlease enter your nickname.\r\n");
    Form1->handleArrival("Enter your password.\r\n");
    Form1->handleArrival("*** " + Connection.userName + " joined the party line.\r\n");
    Form1->handleArrival(" Nick        Bot        Host\r\n---------- ---------- ---------\r\nTotal users: 0\r\n");
}
