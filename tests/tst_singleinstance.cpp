#include "app/SingleInstance.h"
#include "support/FakeBot.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A socket file as a crashed program leaves it: bound, then closed without being removed.
bool leaveStaleSocket(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

// The program started headless with private configuration and runtime folders.
class ProgramRun
{
public:
    explicit ProgramRun(const QTemporaryDir& home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        process.setProcessEnvironment(environment);
    }
    ~ProgramRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    QProcess process;
};
} // namespace

// One program per user: a later start hands its arguments to the running one.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void handOverReachesTheListener();
    void staleSocketIsReplaced();
    void secondListenerIsRefused();
    void secondStartHandsOverAndEnds();
    void newInstanceStartsAnyway();

private:
    QString socketPath() const { return m_home->filePath(QStringLiteral("runtime/pellixtelnet/instance")); }

    std::unique_ptr<QTemporaryDir> m_home;
};

void TestSingleInstance::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("runtime")));
    QFile::setPermissions(m_home->filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestSingleInstance::handOverReachesTheListener()
{
    SingleInstance running(socketPath());
    QVERIFY(!running.handOver({QStringLiteral("nobody listens")}));
    QVERIFY(running.listen());
    // Only the user may enter the socket's folder.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(QFileInfo(socketPath()).absolutePath()).permissions() & others, QFile::Permissions());
    QSignalSpy received(&running, &SingleInstance::argumentsReceived);

    // The later start blocks on its answer, so it runs in a process of its own: this one.
    QProcess later;
    later.setProgram(QStringLiteral(PELLIX_PROGRAM));
    later.setArguments({QStringLiteral("telnet://127.0.0.1:3333"), QStringLiteral("a b")});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home->filePath(QStringLiteral("runtime")));
    later.setProcessEnvironment(environment);
    later.start();
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 30000);
    QCOMPARE(received[0][0].toStringList(), (QStringList{"telnet://127.0.0.1:3333", "a b"}));
    // Waiting above may have seen it end already.
    QTRY_COMPARE_WITH_TIMEOUT(later.state(), QProcess::NotRunning, 30000);
    QCOMPARE(later.exitStatus(), QProcess::NormalExit);
    QCOMPARE(later.exitCode(), 0);
}

void TestSingleInstance::staleSocketIsReplaced()
{
    QVERIFY(leaveStaleSocket(socketPath()));
    SingleInstance running(socketPath());
    QVERIFY(!running.handOver({}));
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::argumentsReceived);

    // The new socket answers: a second start can find it (from this process, the answer is
    // read by the event loop below).
    QLocalSocket later;
    later.connectToServer(socketPath());
    QVERIFY(later.waitForConnected(5000));
    QDataStream out(&later);
    out << QStringList{QStringLiteral("--connect"), QStringLiteral("PELLIX")};
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received[0][0].toStringList(), (QStringList{"--connect", "PELLIX"}));
}

void TestSingleInstance::secondListenerIsRefused()
{
    SingleInstance running(socketPath());
    QVERIFY(running.listen());
    SingleInstance second(socketPath());
    QVERIFY(!second.listen());
}

// The real program: a second start ends at once, without writing any settings, and the
// running program opens the link it handed over: its profile's bot is connected.
void TestSingleInstance::secondStartHandsOverAndEnds()
{
    FakeBot bot;
    QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("config")));
    QFile settings(m_home->filePath(QStringLiteral("config/pellixtel.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[CONFIG]\nDEFAULT=PELLIX\nSTARTUP=FALSE\n[PELLIX]\nNAME=PELLIX\nIP=127.0.0.1\nPORT=" +
                   QByteArray::number(bot.port()) + "\nUSERNAME=bob\nUSERPASS=secret\n");
    settings.close();
    ProgramRun first(*m_home);
    first.process.start(QStringLiteral(PELLIX_PROGRAM), {});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socketPath()), 30000);

    QTemporaryDir otherConfig;
    ProgramRun second(*m_home);
    QProcessEnvironment environment = second.process.processEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), otherConfig.path());
    second.process.setProcessEnvironment(environment);
    second.process.start(QStringLiteral(PELLIX_PROGRAM), {QStringLiteral("telnet://127.0.0.1:%1").arg(bot.port())});
    QVERIFY(second.process.waitForFinished(30000));
    QCOMPARE(second.process.exitCode(), 0);
    QVERIFY(QDir(otherConfig.path()).isEmpty());
    QVERIFY(bot.waitForClient());
    QCOMPARE(first.process.state(), QProcess::Running);
}

void TestSingleInstance::newInstanceStartsAnyway()
{
    SingleInstance running(socketPath());
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::argumentsReceived);

    ProgramRun second(*m_home);
    second.process.start(QStringLiteral(PELLIX_PROGRAM), {QStringLiteral("--new-instance")});
    // Its main window seeds the first profile into its settings file.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_home->filePath(QStringLiteral("config/pellixtel.ini"))), 30000);
    QCOMPARE(second.process.state(), QProcess::Running);
    QCOMPARE(received.count(), 0);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
