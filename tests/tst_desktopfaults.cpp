#include "app/Program.h"
#include "core/SecretStore.h"
#include "core/SettingsFile.h"
#include "support/DialogTesting.h"
#include "support/DiskFaults.h"
#include "support/KeyringWaits.h"
#include "support/ScriptedPrompts.h"
#include "support/TestKeyring.h"
#include "support/TestSettings.h"
#include "ui/MainWindow.h"
#include "ui/NewBotDialog.h"
#include "ui/OptionsDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <memory>
#include <optional>
#include <unistd.h>

// A desktop that lets the program down: a settings folder that is read-only or full while a
// dialog saves, a secret store that is missing, hung or locked, and a second copy of the
// program writing the same settings file. The program carries on, says so once, keeps the
// settings file whole and never puts a password into it.
namespace {
enum class DiskFault { ReadOnly, Full };
enum class Writer { OptionsOk, OptionsSave, NewBotOk, FirstRunSeeding };
enum class KeyringFault { Missing, Hung, Locked };
// The first operation of the run that needs the secret store.
enum class Moment { FirstRun, Start, Save, Removal };

const QByteArray PlainPasswords("[CONFIG]\nDEFAULT=A\nSTARTUP=FALSE\n"
                                "[A]\nNAME=A\nIP=127.0.0.1\nPORT=3333\nUSERNAME=alice\nUSERPASS=PlainOfA\n"
                                "[B]\nNAME=B\nIP=127.0.0.1\nPORT=3334\nUSERNAME=bob\nUSERPASS=PlainOfB\n");
const QByteArray StoredPasswords("[CONFIG]\nDEFAULT=A\nSTARTUP=FALSE\n"
                                 "[A]\nNAME=A\nIP=127.0.0.1\nPORT=3333\nUSERNAME=alice\nUSERPASS=\n"
                                 "[B]\nNAME=B\nIP=127.0.0.1\nPORT=3334\nUSERNAME=bob\nUSERPASS=\n");
const QByteArray TypedPassword("TypedSecret");
constexpr int KeysPerCopy = 200;

template <typename Control> Control* control(QWidget* window, const char* name)
{
    return FindControl<Control>(window, name);
}

void fillEdits(QWidget* window, const QList<QPair<const char*, QString>>& texts)
{
    for (const auto& [name, text] : texts)
        control<QLineEdit>(window, name)->setText(text);
}

// Temporary files of the atomic rewrite, left behind by a failed write.
QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("pellixtel.ini.*")}, QDir::Files | QDir::Hidden);
}

int toldOfTheStore(const ScriptedPrompts& prompts)
{
    int count = 0;
    for (const QString& message : prompts.messages())
        if (message.contains(QStringLiteral("Passwords cannot be saved")))
            ++count;
    return count;
}

// Every USERPASS of the file is empty: no password went into it.
bool noPasswordIn(const QByteArray& content)
{
    for (const QByteArray& line : content.split('\n'))
        if (line.trimmed().toUpper().startsWith("USERPASS=") && line.trimmed().size() > 9)
            return false;
    return !content.contains(TypedPassword);
}

qint64 keyringPid()
{
    QProcess query;
    query.start(QStringLiteral("dbus-send"),
                {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                 "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:org.freedesktop.secrets"});
    query.waitForFinished();
    const QList<QByteArray> words = query.readAllStandardOutput().simplified().split(' ');
    return words.size() >= 2 ? words.last().toLongLong() : 0;
}

// Stops the keyring daemon or locks its collection for the lifetime of the object.
class BrokenKeyring
{
public:
    explicit BrokenKeyring(KeyringFault fault) : m_fault(fault)
    {
        if (fault == KeyringFault::Hung) {
            m_pid = keyringPid();
            m_active = m_pid > 0 && ::kill(pid_t(m_pid), SIGSTOP) == 0;
        } else if (fault == KeyringFault::Locked) {
            m_active = TestKeyring::lock();
        }
    }
    ~BrokenKeyring()
    {
        if (!m_active)
            return;
        if (m_fault == KeyringFault::Hung) {
            ::kill(pid_t(m_pid), SIGCONT);
            return;
        }
        TestKeyring::unlock();
    }
    bool active() const { return m_active; }

private:
    KeyringFault m_fault;
    qint64 m_pid = 0;
    bool m_active = false;
};
} // namespace

class TestDesktopFaults : public QObject
{
    Q_OBJECT

private slots:
    void settingsFolderFaults_data();
    void settingsFolderFaults();
    void keyringFaults_data();
    void keyringFaults();
    void twoCopiesWriteOneFile();
    void settingsFileNotReadWholeIsKeptAtStart_data();
    void settingsFileNotReadWholeIsKeptAtStart();

private:
    static void save(TestProgram& windows, const QByteArray& password);
    static void remove(TestProgram& windows, ScriptedPrompts& prompts, const QByteArray& profile);
    static void writeKeysAsOneCopy();
};

void TestDesktopFaults::settingsFolderFaults_data()
{
    QTest::addColumn<DiskFault>("fault");
    QTest::addColumn<Writer>("writer");
    const QList<QPair<const char*, DiskFault>> faults{{"read-only folder", DiskFault::ReadOnly},
                                                      {"full disk", DiskFault::Full}};
    const QList<QPair<const char*, Writer>> writers{{"options OK", Writer::OptionsOk},
                                                    {"options Save", Writer::OptionsSave},
                                                    {"New Bot", Writer::NewBotOk},
                                                    {"first-run seeding", Writer::FirstRunSeeding}};
    for (const auto& [faultName, fault] : faults)
        for (const auto& [writerName, writer] : writers)
            QTest::addRow("%s, %s", faultName, writerName) << fault << writer;
}

// The write fails at its first key: the error box names the file, and the file is the old one
// byte for byte (or still absent), with no temporary file left beside it.
void TestDesktopFaults::settingsFolderFaults()
{
    QFETCH(DiskFault, fault);
    QFETCH(Writer, writer);
    TestSettings settings;
    ScriptedPrompts prompts;
    const QString folder = QFileInfo(settings.iniPath()).absolutePath();
    std::optional<TestProgram> windows;
    if (writer != Writer::FirstRunSeeding) {
        settings.writeFile(PlainPasswords);
        windows.emplace();
    }
    const QByteArray before = settings.fileContent();

    QByteArray after;
    bool existsAfter = false;
    QStringList leftBehind;
    {
        std::unique_ptr<ReadOnlyFolder> readOnly;
        std::unique_ptr<FullDisk> full;
        if (fault == DiskFault::ReadOnly) {
            readOnly = std::make_unique<ReadOnlyFolder>(folder);
            QVERIFY(readOnly->active());
        } else {
            full = std::make_unique<FullDisk>(folder);
            if (!full->active())
                QSKIP("mounting a small filesystem needs root");
            full->fill();
        }
        switch (writer) {
        case Writer::OptionsOk:
            windows->optionsDialog()->onOkClicked();
            break;
        case Writer::OptionsSave:
            fillEdits(windows->optionsDialog(), {{"hostEdit", "bot.example.org"},
                                                 {"portEdit", "4444"},
                                                 {"userNameEdit", "alice"},
                                                 {"passwordEdit", "pw"}});
            windows->optionsDialog()->onSaveProfileClicked();
            break;
        case Writer::NewBotOk:
            fillEdits(windows->newBotDialog(), {{"nameEdit", "Zed"},
                                                {"hostEdit", "z.example.org"},
                                                {"portEdit", "1"},
                                                {"userNameEdit", "zed"},
                                                {"passwordEdit", "pw"}});
            windows->newBotDialog()->onOkClicked();
            break;
        case Writer::FirstRunSeeding:
            windows.emplace();
            break;
        }
        // Read while the fault is there: a full disk's files go when it is unmounted.
        after = settings.fileContent();
        existsAfter = QFile::exists(settings.iniPath());
        leftBehind = leftovers(folder);
    }

    QCOMPARE(prompts.messages().size(), 1);
    QCOMPARE(prompts.errors().size(), 1);
    QVERIFY2(prompts.errors().first().contains(settings.iniPath()), qPrintable(prompts.errors().first()));
    QCOMPARE(existsAfter, writer != Writer::FirstRunSeeding);
    QCOMPARE(after, before);
    QCOMPARE(leftBehind, QStringList());
    QVERIFY(windows && windows->mainWindow());
    QCOMPARE(windows->mainWindow()->findChild<QLabel*>(QStringLiteral("statusValue"))->text(), QString("Disconnected"));
}

void TestDesktopFaults::keyringFaults_data()
{
    QTest::addColumn<KeyringFault>("fault");
    QTest::addColumn<Moment>("moment");
    const QList<QPair<const char*, KeyringFault>> faults{
        {"missing", KeyringFault::Missing}, {"hung", KeyringFault::Hung}, {"locked", KeyringFault::Locked}};
    const QList<QPair<const char*, Moment>> moments{{"at the first start", Moment::FirstRun},
                                                    {"at start", Moment::Start},
                                                    {"at save", Moment::Save},
                                                    {"at removal", Moment::Removal}};
    for (const auto& [faultName, fault] : faults)
        for (const auto& [momentName, moment] : moments)
            QTest::addRow("%s %s", faultName, momentName) << fault << moment;
}

// The first start seeds a profile and stores its password; a later start fetches the stored
// passwords. Then the current profile is saved with a typed password and profile B removed, in
// the order that lets the faulty store be met first at the moment given.
void TestDesktopFaults::keyringFaults()
{
    QFETCH(KeyringFault, fault);
    QFETCH(Moment, moment);
    const bool child = qEnvironmentVariableIsSet("PELLIX_CHILD");
    if (fault == KeyringFault::Missing && !child) {
        // A process of its own, started without any session bus.
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PELLIX_CHILD", "1");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("keyringFaults:") + QString::fromUtf8(QTest::currentDataTag())});
        QVERIFY(run.waitForFinished(60000));
        QVERIFY2(run.exitCode() == 0, run.readAll().constData());
        return;
    }
    if (fault != KeyringFault::Missing && !qEnvironmentVariableIsSet("PELLIX_KEYRING"))
        QSKIP("needs the private keyring that the test command starts");

    TestSettings settings;
    ScriptedPrompts prompts;
    if (moment != Moment::FirstRun)
        settings.writeFile(moment == Moment::Start ? StoredPasswords : PlainPasswords);
    {
        BrokenKeyring keyring(fault);
        if (fault != KeyringFault::Missing)
            QVERIFY(keyring.active());
        TestProgram windows;
        QVERIFY(windows.mainWindow() && windows.optionsDialog());
        // Only the first start, which stores the seed profile's password, meets the keyring
        // before the window shows: the stored passwords are read when first needed.
        QTRY_COMPARE(toldOfTheStore(prompts), moment == Moment::FirstRun ? 1 : 0);
        if (moment == Moment::Removal)
            remove(windows, prompts, "B");
        save(windows, TypedPassword);
        if (moment == Moment::Start || moment == Moment::Save)
            remove(windows, prompts, "B");
        QCOMPARE(windows.optionsDialog()->profileNames(),
                 QList<QByteArray>{moment == Moment::FirstRun ? "PELLIX" : "A"});
    }
    QCOMPARE(toldOfTheStore(prompts), 1);
    QCOMPARE(prompts.errors(), QStringList());
    const QByteArray content = settings.fileContent();
    QVERIFY2(noPasswordIn(content), content.constData());
    SecretStore cleanup;
    for (const QByteArray profile : {"PELLIX", "A", "B"})
        KeyringWaits::removeNow(cleanup, profile);
}

void TestDesktopFaults::settingsFileNotReadWholeIsKeptAtStart_data()
{
    QTest::addColumn<bool>("tooLarge"); // else a folder stands where the file would be
    QTest::addColumn<QString>("problem");
    QTest::addRow("17 MiB of valid profiles") << true << "is larger than 16 MiB";
    QTest::addRow("unreadable") << false << "cannot be read";
}

// The start does not seed a first-run profile over a file it could not read: it says what is
// wrong and where, and the file is the same byte for byte after the window has closed.
void TestDesktopFaults::settingsFileNotReadWholeIsKeptAtStart()
{
    QFETCH(bool, tooLarge);
    QFETCH(QString, problem);
    TestSettings settings;
    ScriptedPrompts prompts;
    if (tooLarge)
        settings.writeFile(PlainPasswords + QByteArray(17 * 1024 * 1024, ';') + '\n');
    else
        QVERIFY(QDir().mkpath(settings.iniPath()));
    const QByteArray before = settings.fileContent();
    {
        TestProgram windows;
        windows.mainWindow()->close();
    }
    QCOMPARE(prompts.errors().size(), 1);
    const QString error = prompts.errors().first();
    QVERIFY2(error.contains(settings.iniPath()) && error.contains(problem), qPrintable(error));
    QCOMPARE(settings.fileContent(), before);
    QCOMPARE(QFileInfo(settings.iniPath()).isDir(), !tooLarge);
}

void TestDesktopFaults::save(TestProgram& windows, const QByteArray& password)
{
    fillEdits(windows.optionsDialog(), {{"hostEdit", "bot.example.org"},
                                        {"portEdit", "4444"},
                                        {"userNameEdit", "alice"},
                                        {"passwordEdit", QString::fromUtf8(password)}});
    windows.optionsDialog()->onSaveProfileClicked();
}

void TestDesktopFaults::remove(TestProgram& windows, ScriptedPrompts& prompts, const QByteArray& profile)
{
    windows.profiles().pickAsRead(*windows.optionsDialog(), profile);
    prompts.answer(true);
    windows.optionsDialog()->onRemoveBotClicked();
    windows.profiles().pickAsRead(*windows.optionsDialog(), "A");
}

// Two copies of the program, each writing its own keys into one settings file at the same
// time: the file stays whole and keeps every key of both.
void TestDesktopFaults::twoCopiesWriteOneFile()
{
    if (qEnvironmentVariableIsSet("PELLIX_WRITER")) {
        writeKeysAsOneCopy();
        return;
    }
    TestSettings settings;
    settings.file().writeString("CONFIG", "DEFAULT", "PELLIX");
    QList<std::shared_ptr<QProcess>> copies;
    for (const char* name : {"A", "B"}) {
        auto copy = std::make_shared<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PELLIX_WRITER", name);
        environment.insert("PELLIX_SETTINGS_FILE", settings.iniPath());
        copy->setProcessEnvironment(environment);
        copy->setProcessChannelMode(QProcess::MergedChannels);
        copy->start(QCoreApplication::applicationFilePath(), {QStringLiteral("twoCopiesWriteOneFile")});
        QVERIFY(copy->waitForStarted());
        copies.append(copy);
    }
    // Both are running and waiting: let them write at once.
    for (const auto& copy : copies)
        copy->write("go\n");
    for (const auto& copy : copies) {
        QVERIFY(copy->waitForFinished(120000));
        QVERIFY2(copy->exitCode() == 0, copy->readAll().constData());
    }

    const QByteArray content = settings.fileContent();
    const SettingsFile reread(settings.iniPath());
    QCOMPARE(reread.readString("CONFIG", "DEFAULT", ""), QByteArray("PELLIX"));
    QCOMPARE(SectionKeys(content, "RACE").size(), 2 * KeysPerCopy);
    for (const char* name : {"A", "B"})
        for (int n = 0; n < KeysPerCopy; ++n) {
            const QByteArray key = name + QByteArray::number(n);
            QCOMPARE(reread.readString("RACE", key, "<missing>"), "value of " + key);
        }
}

void TestDesktopFaults::writeKeysAsOneCopy()
{
    QFile input;
    QVERIFY(input.open(stdin, QIODevice::ReadOnly));
    QCOMPARE(input.readLine().trimmed(), QByteArray("go"));
    SettingsFile file(qEnvironmentVariable("PELLIX_SETTINGS_FILE"));
    const QByteArray name = qgetenv("PELLIX_WRITER");
    for (int n = 0; n < KeysPerCopy; ++n) {
        const QByteArray key = name + QByteArray::number(n);
        try {
            file.writeString("RACE", key, "value of " + key);
        } catch (const PlatformError& error) {
            QFAIL(error.what());
        }
    }
}

QTEST_MAIN(TestDesktopFaults)
#include "tst_desktopfaults.moc"
