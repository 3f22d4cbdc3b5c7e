/*
 * Drives the password store against a keyring daemon that answers, is locked, is stopped by a
 * signal or cannot be reached. A store also answers from its own memory, so a test swaps in a
 * fresh one where the answer has to come from the keyring itself. The store's notices go to the
 * scripted prompts, where the tests count them. The daemon and its entries outlive a single test,
 * so an entry written there is removed at the end, and a stopped daemon is resumed before the
 * results are checked.
 */
#include "core/SecretStore.h"
#include "support/KeyringWaits.h"
#include "support/ScriptedPrompts.h"
#include "support/TestKeyring.h"
#include "support/TestSettings.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <optional>

// Passwords in the desktop's secret store, against a real gnome-keyring daemon in a private
// D-Bus session (the test command starts one and sets PELLIX_KEYRING), and what happens when
// that store is missing, hung or locked.
class TestSecretStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and before each data row.
    void init();
    void storeFetchDelete();
    void profileNamesDifferingInCaseShareAnEntry();
    void missingStoreKeepsPasswordsInMemory();
    void hungStoreIsNotWaitedFor();
    void fetchLaterAnswersWithoutWaiting();
    void writesAnswerWithoutWaiting();
    void lockedStoreIsNotWaitedFor();
    void fetchTellsWhatTheKeyringSaid_data();
    void fetchTellsWhatTheKeyringSaid();
    void unlockedKeyringGivesThePasswordBack();
    void answeringKeyringIsAskedAgain();
    void hungKeyringIsAskedAgainOnceItAnswers();

private:
    // A store as fresh as at program start: nothing in memory, nobody told.
    void restartStore();
    static qint64 keyringPid();

    // Replaced before each test, so what one test left in memory cannot answer for the keyring in
    // the next.
    std::unique_ptr<SecretStore> m_store;
};

void TestSecretStore::init()
{
    // The child process started by missingStoreKeepsPasswordsInMemory is let through by its own
    // variable, since it is meant to run without a keyring.
    if (!qEnvironmentVariableIsSet("PELLIX_KEYRING") && !qEnvironmentVariableIsSet("PELLIX_CHILD"))
        QSKIP("needs the private keyring that the test command starts");
    restartStore();
}

void TestSecretStore::restartStore()
{
    m_store = std::make_unique<SecretStore>();
    m_store->setNoticeHandler([](const QString& notice) { Prompts::showMessage(notice); });
    // The tests with a stopped daemon depend on these limits: a read has to give up in under 3000
    // ms, and a pending write has to be answered within the 8000 ms that
    // writesAnswerWithoutWaiting allows.
    m_store->setTimeouts(600, 3000);
}

// Asks the bus itself which process owns the secret service's name, so the answer comes even from
// a bus whose keyring is stopped. Callers must check for a result above 0 before sending a signal:
// kill() with pid 0 signals the caller's whole process group, which would stop the test too.
qint64 TestSecretStore::keyringPid()
{
    QProcess query;
    query.start("dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                              "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:org.freedesktop.secrets"});
    query.waitForFinished();
    const QList<QByteArray> words = query.readAllStandardOutput().simplified().split(' ');
    // The reply ends in the number, as in "... uint32 4242", which gives 4242. On an error
    // standard output is empty, and splitting it yields a single empty word, so the result is 0.
    return words.size() >= 2 ? words.last().toLongLong() : 0;
}

void TestSecretStore::storeFetchDelete()
{
    ScriptedPrompts prompts;
    // The byte 0xff cannot occur in UTF-8, so the secret survives only if it is carried as raw
    // bytes and not converted to text and back.
    KeyringWaits::storeNow(*m_store, "Alpha", "s3cret \xff bytes");
    restartStore(); // the answer below must come from the keyring, not from memory
    QCOMPARE(KeyringWaits::fetchNow(*m_store, "Alpha").secret, QByteArray("s3cret \xff bytes"));
    KeyringWaits::removeNow(*m_store, "Alpha");
    // The same store has just read the secret, so this also shows that a removal clears what it
    // holds in memory.
    QCOMPARE(KeyringWaits::fetchNow(*m_store, "Alpha").state, SecretState::Missing);
    QVERIFY(m_store->available());
    QVERIFY(prompts.requests.isEmpty());
}

// Two spellings write to one entry, so the second write replaces the first, and a third spelling
// reads "two" back.
void TestSecretStore::profileNamesDifferingInCaseShareAnEntry()
{
    ScriptedPrompts prompts;
    QCOMPARE(SecretStore::keyFor("PELLIX"), QString("pellixtel.ini/pellix"));
    KeyringWaits::storeNow(*m_store, "PELLIX", "one");
    KeyringWaits::storeNow(*m_store, "pellix", "two");
    restartStore();
    QCOMPARE(KeyringWaits::fetchNow(*m_store, "Pellix").secret, QByteArray("two"));
    KeyringWaits::removeNow(*m_store, "PELLIX");
}

void TestSecretStore::missingStoreKeepsPasswordsInMemory()
{
    // The normal run only starts this program again for this one function and judges its exit
    // code, which Qt Test makes 0 when nothing failed. The child finds the variable set and runs
    // the checks further down.
    if (!qEnvironmentVariableIsSet("PELLIX_CHILD")) {
        // A process of its own, started without any session bus.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PELLIX_CHILD", "1");
        // No socket exists at this path, so the child's attempt to reach a session bus fails. The
        // variable has to be set before the process starts, hence a child and not a change in this
        // process.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"missingStoreKeepsPasswordsInMemory"});
        QVERIFY(child.waitForFinished(20000));
        QVERIFY2(child.exitCode() == 0, child.readAll().constData());
        return;
    }
    TestSettings settings;
    ScriptedPrompts prompts;
    QElapsedTimer timer;
    timer.start();
    KeyringWaits::storeNow(*m_store, "A", "first");
    KeyringWaits::storeNow(*m_store, "B", "second");
    QVERIFY(timer.elapsed() < 3000);
    QCOMPARE(KeyringWaits::fetchNow(*m_store, "A").secret, QByteArray("first"));
    // A name that was never stored reports that there is no keyring, not that the entry is
    // missing: without a keyring the store cannot know.
    QCOMPARE(KeyringWaits::fetchNow(*m_store, "C").state, SecretState::NoKeyring);
    QVERIFY(!m_store->available());
    // Two stores failed to reach a keyring, yet the user is told once.
    QCOMPARE(prompts.messages().size(), 1);
    QVERIFY(prompts.messages().first().contains("cannot be saved"));
    // The fallback is memory only; the password must not end up in the settings file.
    QVERIFY(!settings.fileContent().contains("first"));
}

void TestSecretStore::hungStoreIsNotWaitedFor()
{
    ScriptedPrompts prompts;
    const qint64 pid = keyringPid();
    QVERIFY(pid > 0);
    // Written while the daemon still runs, so the keyring does hold an entry that the stopped
    // daemon then fails to deliver.
    KeyringWaits::storeNow(*m_store, "Hung", "before");
    ::kill(pid_t(pid), SIGSTOP);
    // The stopped daemon keeps its name on the bus but answers nothing. The fresh store does not
    // remember "before", so its read has to go to the daemon.
    restartStore();
    QElapsedTimer timer;
    timer.start();
    const auto fetched = KeyringWaits::fetchNow(*m_store, "Hung");
    const qint64 elapsed = timer.elapsed();
    KeyringWaits::storeNow(*m_store, "Hung", "after");
    KeyringWaits::removeNow(*m_store, "Other");
    const auto again = KeyringWaits::fetchNow(*m_store, "Hung");
    ::kill(pid_t(pid), SIGCONT);
    // Checked only after the daemon runs again: a failing QCOMPARE returns from the function at
    // once, and a daemon left stopped would hang the tests that follow.
    QCOMPARE(fetched.state, SecretState::NotAnswering);
    QVERIFY2(elapsed < 3000, qPrintable(QString::number(elapsed)));
    // The write could not reach the keyring, but the store kept the value and answers from memory.
    QCOMPARE(again.secret, QByteArray("after"));
    // One notice covers the read that timed out and both writes after it.
    QCOMPARE(prompts.messages().size(), 1);
    restartStore();
    KeyringWaits::removeNow(*m_store, "Hung");
}

// A read for a connection returns at once: the answer comes later, from a hung keyring too.
void TestSecretStore::fetchLaterAnswersWithoutWaiting()
{
    ScriptedPrompts prompts;
    KeyringWaits::storeNow(*m_store, "Later", "pw");
    std::optional<SecretRead> read;
    m_store->fetchLater("Later", [&read](const SecretRead& answer) { read = answer; });
    // The callback must not run inside fetchLater, even with a daemon that answers promptly.
    QVERIFY(!read);
    QTRY_VERIFY(read);
    QCOMPARE(read->secret, QByteArray("pw"));

    const qint64 pid = keyringPid();
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGSTOP);
    restartStore();
    read.reset();
    m_store->fetchLater("Later", [&read](const SecretRead& answer) { read = answer; });
    // Both results are noted while the daemon is stopped and checked once it runs again, so that a
    // failure cannot leave it stopped.
    const bool answeredAtOnce = read.has_value();
    // Runs the event loop while waiting, which lets the store's time limit expire and the callback
    // run.
    const bool answered = QTest::qWaitFor([&read] { return read.has_value(); }, 5000);
    ::kill(pid_t(pid), SIGCONT);
    QVERIFY(!answeredAtOnce);
    QVERIFY(answered);
    QCOMPARE(read->state, SecretState::NotAnswering);
    restartStore();
    KeyringWaits::removeNow(*m_store, "Later");
}

// A store or removal returns at once, even to a hung keyring: reads meanwhile find what was
// last stored, and the store tells when every write has been answered.
void TestSecretStore::writesAnswerWithoutWaiting()
{
    ScriptedPrompts prompts;
    KeyringWaits::storeNow(*m_store, "Pending", "old");
    const qint64 pid = keyringPid();
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGSTOP);
    restartStore();
    std::optional<bool> stored;
    m_store->store("Pending", "new", [&stored](bool written, const QString&) { stored = written; });
    const bool storedAtOnce = stored.has_value();
    const bool writingMeanwhile = m_store->writing();
    std::optional<SecretRead> read;
    m_store->fetchLater("Pending", [&read](const SecretRead& answer) { read = answer; });
    // Unlike a read that needs the keyring, this one is answered inside the call, from the value
    // still being written.
    const bool readAtOnce = read.has_value();
    bool allAnswered = false;
    m_store->whenWritten([&allAnswered] { allAnswered = true; });
    const bool answered = QTest::qWaitFor([&allAnswered] { return allAnswered; }, 8000);
    ::kill(pid_t(pid), SIGCONT);
    QVERIFY(!storedAtOnce);
    QVERIFY(writingMeanwhile);
    QVERIFY(readAtOnce);
    QCOMPARE(read->secret, QByteArray("new"));
    QVERIFY(answered);
    QCOMPARE(stored, std::optional<bool>(false)); // the keyring did not answer in time
    // A write that failed does not discard the value: the store still gives "new", while the
    // keyring was last known to hold "old".
    QCOMPARE(KeyringWaits::fetchNow(*m_store, "Pending").secret, QByteArray("new"));
    QCOMPARE(prompts.messages().size(), 1);
    restartStore();
    KeyringWaits::removeNow(*m_store, "Pending");
}

void TestSecretStore::lockedStoreIsNotWaitedFor()
{
    ScriptedPrompts prompts;
    LockedKeyring keyring;
    QVERIFY(keyring.locked());
    QElapsedTimer timer;
    timer.start();
    KeyringWaits::storeNow(*m_store, "Locked", "pw");
    // The locked keyring takes no write, so this password comes from the store's memory.
    const auto fetched = KeyringWaits::fetchNow(*m_store, "Locked");
    QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(fetched.secret, QByteArray("pw"));
    QVERIFY(prompts.messages().size() <= 1);
}

void TestSecretStore::fetchTellsWhatTheKeyringSaid_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<SecretState>("expected");
    QTest::newRow("stored") << true << false << SecretState::Found;
    QTest::newRow("missing") << false << false << SecretState::Missing;
    QTest::newRow("stored, locked") << true << true << SecretState::Locked;
    // A locked default collection may hold it for all the program can tell.
    QTest::newRow("missing, locked") << false << true << SecretState::Locked;
}

void TestSecretStore::fetchTellsWhatTheKeyringSaid()
{
    QFETCH(bool, stored);
    QFETCH(bool, locked);
    QFETCH(SecretState, expected);
    ScriptedPrompts prompts;
    // Clears the entry first, so the rows that expect nothing stored do not find one from an
    // earlier run.
    KeyringWaits::removeNow(*m_store, "Entry");
    if (stored)
        KeyringWaits::storeNow(*m_store, "Entry", "pw");
    restartStore();
    // Optional because only some rows lock the keyring, and because it can be ended before the
    // cleanup below.
    std::optional<LockedKeyring> keyring;
    if (locked) {
        keyring.emplace();
        QVERIFY(keyring->locked());
    }
    const SecretRead read = KeyringWaits::fetchNow(*m_store, "Entry");
    QCOMPARE(read.state, expected);
    QCOMPARE(read.secret, QByteArray(expected == SecretState::Found ? "pw" : ""));
    // A read tells nobody: the caller shows what the keyring could not tell.
    QCOMPARE(prompts.messages(), QStringList());
    // A locked keyring still counts as available, since it did answer.
    QVERIFY(m_store->available());
    keyring.reset();
    KeyringWaits::removeNow(*m_store, "Entry");
}

void TestSecretStore::unlockedKeyringGivesThePasswordBack()
{
    ScriptedPrompts prompts;
    KeyringWaits::storeNow(*m_store, "Later", "kept");
    restartStore();
    LockedKeyring keyring;
    QVERIFY(keyring.locked());
    // This answer must not be remembered: the same store, not a fresh one, finds the password
    // after the unlock.
    QCOMPARE(KeyringWaits::fetchNow(*m_store, "Later").state, SecretState::Locked);
    QVERIFY(keyring.unlock());
    const SecretRead read = KeyringWaits::fetchNow(*m_store, "Later");
    QCOMPARE(read.state, SecretState::Found);
    QCOMPARE(read.secret, QByteArray("kept"));
    KeyringWaits::removeNow(*m_store, "Later");
}

// A keyring that refused a write while locked takes the next one once unlocked.
void TestSecretStore::answeringKeyringIsAskedAgain()
{
    ScriptedPrompts prompts;
    LockedKeyring keyring;
    QVERIFY(keyring.locked());
    KeyringWaits::storeNow(*m_store, "Again", "while locked");
    QCOMPARE(prompts.messages().size(), 1);
    QVERIFY(keyring.unlock());
    KeyringWaits::storeNow(*m_store, "Again", "unlocked");
    restartStore();
    // Read by a fresh store, so it proves that the second write reached the keyring and not just
    // memory.
    QCOMPARE(KeyringWaits::fetchNow(*m_store, "Again").secret, QByteArray("unlocked"));
    KeyringWaits::removeNow(*m_store, "Again");
    // Still the one notice from the refused write; the successful one adds none.
    QCOMPARE(prompts.messages().size(), 1);
}

// While the read that timed out is still unanswered the keyring is not asked again; once it
// has answered, the next read goes to the keyring.
void TestSecretStore::hungKeyringIsAskedAgainOnceItAnswers()
{
    ScriptedPrompts prompts;
    const qint64 pid = keyringPid();
    QVERIFY(pid > 0);
    KeyringWaits::storeNow(*m_store, "Slow", "pw");
    restartStore();
    ::kill(pid_t(pid), SIGSTOP);
    const SecretRead first = KeyringWaits::fetchNow(*m_store, "Slow");
    const SecretRead second = KeyringWaits::fetchNow(*m_store, "Slow");
    ::kill(pid_t(pid), SIGCONT);
    QCOMPARE(first.state, SecretState::NotAnswering);
    QCOMPARE(second.state, SecretState::NotAnswering);
    // Each retry makes a new read, because the late answer to the first one may not have arrived
    // when the daemon resumes.
    QTRY_COMPARE(KeyringWaits::fetchNow(*m_store, "Slow").secret, QByteArray("pw"));
    QCOMPARE(prompts.messages().size(), 1);
    KeyringWaits::removeNow(*m_store, "Slow");
}

// Runs with an event loop but no GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
