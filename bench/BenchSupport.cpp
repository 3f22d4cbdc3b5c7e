/*
 * Sets up a complete program in a temporary folder for the benchmarks, and supplies the readings
 * and test text they use. The constructor writes the settings before the windows are created, and
 * the destructor takes both down again. Logins are played by passing the bot's lines straight to
 * the tab's session, so they need no socket. Memory figures come from the kernel's status text and
 * CPU times from its clocks.
 */
#include "bench/BenchSupport.h"

#include "app/Program.h"
#include "core/BotProfiles.h"
#include "core/Prompts.h"
#include "core/SettingsFile.h"
#include "session/PartyLineSession.h"
#include "support/ScriptedLogin.h"
#include "ui/BotTab.h"
#include "ui/MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>

namespace {
// `name` includes the colon. A line such as "VmRSS:  5120 kB" is cut after the name, trimmed and
// split at the space, giving 5120; -1 means the file or the field is missing.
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

qint64 cpuNs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    // Widened before multiplying, so the product is computed in 64 bits: 2 s and 5 ns give
    // 2000000005.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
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

BenchProgram::BenchProgram(const QByteArray& userName, const QByteArray& extraSettings)
{
    m_folder =
        QDir::tempPath() + QStringLiteral("/pellix-bench-") + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(m_folder);
    // Must precede the Program, which places its settings file in the configuration folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder));
    Prompts::setHandler([](const Prompts::Request&) { return Prompts::Reply{false, {}}; });
    m_program = std::make_unique<Program>();
    QFile file(m_program->settings().path());
    file.open(QIODevice::WriteOnly);
    // `extraSettings` follows the PELLIX section, so text without a section header of its own
    // would add to that profile.
    file.write("[CONFIG]\nDEFAULT=PELLIX\nSTARTUP=FALSE\n[PELLIX]\nIP=127.0.0.1\nPORT=3333\nUSERNAME=" + userName +
               "\nUSERPASS=secret\nBOTSAVECONFIG=TRUE\n" + extraSettings);
    file.close();
    m_program->createWindows();
}

BenchProgram::~BenchProgram()
{
    // The program goes first, while its folder still exists; as a member it would otherwise
    // outlive this body.
    m_program.reset();
    QDir(m_folder).removeRecursively();
}

MainWindow* BenchProgram::mainWindow() const
{
    return m_program->mainWindow();
}

BotTab& BenchProgram::tab() const
{
    return *mainWindow()->currentTab();
}

BotSession& BenchProgram::botSession() const
{
    return tab().botSession();
}

void BenchProgram::usePort(quint16 port)
{
    m_program->settings().writeString("PELLIX", "PORT", QByteArray::number(port));
    m_program->profiles().load();
}

void BenchProgram::logIn()
{
    beginLogin();
    botSession().handleArrival(" Nick        Bot        Host\r\n---------- ---------- ---------\r\nTotal users: 0\r\n");
    // The answer to the quiet ".bottree" that ends the login, which a bot gives at once.
    botSession().handleArrival("No bots linked.\r\n");
}

void BenchProgram::beginLogin()
{
    // The join line must carry the profile's own user name to count as this user's login.
    const QByteArray userName = botSession().profile().target.userName;
    PartyLineSession* session = botSession().partyLineSession();
    session->connectionOpened();
    botSession().handleArrival(ScriptedLogin::Greeting);
    botSession().handleArrival(ScriptedLogin::PasswordPrompt);
    botSession().handleArrival("*** " + userName + " joined the party line.\r\n");
}

QByteArray partyLineFlood(int lines)
{
    const QByteArray kinds[] = {
        "<alice> hello everyone, how is the party line today?\r\n",
        "* carol waves at http://example.org/pictures/today now\r\n",
        "-dave- have a look at http://eggheads.org/ later\r\n",
        "<bob> fine thanks, just reading the notes again\r\n",
        "*** eve joined the party line.\r\n",
        "*** eve left the party line.\r\n",
    };
    QByteArray text;
    // Six lines, one of each kind, take 271 bytes, so 48 a line holds whole rounds without
    // growing.
    text.reserve(lines * 48);
    for (int i = 0; i < lines; ++i)
        text += kinds[i % 6];
    return text;
}

qint64 threadCpuNs()
{
    return cpuNs(CLOCK_THREAD_CPUTIME_ID);
}

qint64 processCpuNs()
{
    return cpuNs(CLOCK_PROCESS_CPUTIME_ID);
}
