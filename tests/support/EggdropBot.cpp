/*
 * Runs an Eggdrop bot for tests by way of a shell script. start picks free ports and calls the
 * script, whose output is the process id, trying again when that fails. runScript is the single
 * way to the script: it hands over the setup in environment variables and waits for the end. A
 * failed start throws nothing, so a test has to ask isRunning before it relies on the bot.
 */
#include "support/EggdropBot.h"

#include "support/PartyLineUser.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>

namespace {
const QString ScriptPath = QStringLiteral(PELLIX_SOURCE_DIR "/scripts/eggdrop-bot.sh");
constexpr int ScriptTimeoutMs = 60000;
// A port found free may be taken by someone else before the bot binds it: try a few.
constexpr int StartAttempts = 3;
} // namespace

QString EggdropBot::version()
{
    const QString named = qEnvironmentVariable("PELLIX_EGGDROP_VERSION");
    return named.isEmpty() ? QStringLiteral("1.8.4") : named;
}

EggdropBot::EggdropBot(const QString& botName) : m_botName(botName)
{
    start({});
}

EggdropBot::EggdropBot(const QString& botName, const Setup& setup) : m_botName(botName), m_setup(setup)
{
    start({});
}

quint16 EggdropBot::freePort() const
{
    QTcpServer server;
    // Port 0 lets the system choose a free port. The server is closed again before the number is
    // returned, so nothing holds the port until the bot binds it.
    if (!server.listen(QHostAddress(m_setup.listenAddress), 0))
        return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

QString EggdropBot::certificateFile() const
{
    return botFolder() + QStringLiteral("/bot.crt");
}

QByteArray EggdropBot::log() const
{
    QFile file(botFolder() + QStringLiteral("/bot.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

EggdropBot::EggdropBot(const QString& botName, const EggdropBot& hub) : m_botName(botName)
{
    // The new bot is told the hub's port and name, and after a failed start that port is 0.
    if (!hub.isRunning()) {
        m_error = QStringLiteral("the hub is not running");
        return;
    }
    start({QString::number(hub.port()), hub.botName()});
}

EggdropBot::~EggdropBot()
{
    // This runs before the members are destroyed, so the bot is stopped while m_dir still exists.
    if (isRunning())
        runScript({QStringLiteral("stop"), botFolder()}, nullptr, nullptr);
}

QString EggdropBot::botFolder() const
{
    return m_dir.filePath(QStringLiteral("bot"));
}

void EggdropBot::start(const QStringList& linkArguments)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return;
    }
    // As root the bot runs as its own unprivileged user, which must reach the folder.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);

    // Each attempt draws new ports, since a port taken in the meantime may be why the last one
    // failed.
    for (int attempt = 0; attempt < StartAttempts && !isRunning(); ++attempt) {
        m_port = freePort();
        m_tlsPort = m_setup.tlsPort ? freePort() : 0;
        QByteArray output;
        // For a bot linked to a hub the list is "start", folder, port, name, hub port, hub name;
        // without a hub it ends at the name.
        const QStringList arguments =
            QStringList{QStringLiteral("start"), botFolder(), QString::number(m_port), m_botName} + linkArguments;
        // Output that is not a number gives a process id of 0.
        if (runScript(arguments, &output, &m_error))
            m_pid = output.trimmed().toLongLong();
        // The next attempt uses the same folder, so a stop comes between the two.
        if (!isRunning())
            runScript({QStringLiteral("stop"), botFolder()}, nullptr, nullptr);
    }
    if (!isRunning()) {
        // With the port at 0, startAgain refuses a bot that never came up.
        m_port = 0;
        m_tlsPort = 0;
    }
}

void EggdropBot::stop()
{
    if (isRunning())
        runScript({QStringLiteral("stop"), botFolder()}, nullptr, nullptr);
    // The port is kept, so that startAgain can bring the bot back where clients knew it.
    m_pid = 0;
}

bool EggdropBot::startAgain()
{
    if (isRunning() || m_port == 0)
        return false;
    QByteArray output;
    if (runScript({QStringLiteral("start"), botFolder(), QString::number(m_port), m_botName}, &output, &m_error))
        m_pid = output.trimmed().toLongLong();
    return isRunning();
}

bool EggdropBot::runScript(const QStringList& arguments, QByteArray* output, QString* error) const
{
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The TLS port is read from the member, so start has to choose it before it calls the script.
    if (m_tlsPort != 0)
        environment.insert(QStringLiteral("PELLIX_BOT_TLS_PORT"), QString::number(m_tlsPort));
    environment.insert(QStringLiteral("PELLIX_BOT_LISTEN_ADDR"), m_setup.listenAddress);
    if (!m_setup.language.isEmpty())
        environment.insert(QStringLiteral("PELLIX_BOT_LANGUAGE"), m_setup.language);
    // Declared outside the block below, so that the folder and its file last until the script has
    // ended; both go when this method returns.
    QTemporaryDir extraFolder;
    if (!m_setup.extraTcl.isEmpty()) {
        QFile extra(extraFolder.filePath(QStringLiteral("extra.tcl")));
        if (extra.open(QIODevice::WriteOnly) && extra.write(m_setup.extraTcl) == m_setup.extraTcl.size())
            environment.insert(QStringLiteral("PELLIX_BOT_SCRIPT"), extra.fileName());
    }
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral("bash"), QStringList{ScriptPath} + arguments);
    // Blocks the caller for up to ScriptTimeoutMs; a script still running then is killed and
    // counts as failed.
    const bool finished = script.waitForFinished(ScriptTimeoutMs);
    if (!finished)
        script.kill();
    if (output)
        *output = script.readAllStandardOutput();
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    const bool succeeded = finished && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
    if (!succeeded && error)
        *error = QString::fromLocal8Bit(script.readAllStandardError()).trimmed();
    return succeeded;
}

QByteArray EggdropBot::loginAndRun(const QByteArray& handle, const QByteArray& password,
                                   const QList<QByteArray>& commands) const
{
    PartyLineUser user(m_port);
    // After a failed login no command is sent, but what the bot said is still returned, so a test
    // can see the refusal.
    if (user.login(handle, password))
        user.run(commands);
    return user.received();
}
