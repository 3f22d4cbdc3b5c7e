/*
 * Checks what the options dialog, a save and a login do while the keyring cannot be read, and that
 * the stored password survives. Before each test, init puts a known password under the PELLIX
 * profile; the test then locks the keyring through LockedKeyring, works on a whole program, and
 * mostly unlocks it again to read the entry back. The helpers fall into two kinds: those that look
 * into the keyring or the bot's received bytes, and those that bring the program to a given point,
 * such as an open options dialog or a login waiting for its password. The keyring outlives a test,
 * so cleanup has to leave it unlocked and without the PELLIX entry.
 */
#include "core/SecretStore.h"
#include "net/BotConnection.h"
#include "support/ConnectedProgram.h"
#include "support/DialogTesting.h"
#include "support/KeyringWaits.h"
#include "support/ScriptedLogin.h"
#include "support/TestKeyring.h"
#include "ui/BotTab.h"
#include "ui/LineView.h"
#include "ui/OptionsDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

// A keyring that is locked, at start, at a save or at the login, never costs the profile its
// password: the options dialog says the keyring is locked and saves nothing over the stored
// password, the login asks the user for it, and the password is back once the keyring is
// unlocked. Runs against the real gnome-keyring of the test command's private session.
namespace {
const QByteArray StoredPassword("RealSecret");

// The lines the client sent, without their line ends.
QList<QByteArray> sentLines(const QByteArray& received)
{
    // Example: "bob\r\nabc\r" splits into "bob", "\nabc" and "". The line feed left at the front
    // of the second part is cut off, and the empty part after the final carriage return is dropped
    // below.
    QList<QByteArray> lines;
    for (QByteArray line : received.split('\r')) {
        if (line.startsWith('\n'))
            line.remove(0, 1);
        lines.append(line);
    }
    // Only one empty part goes, so an empty line that the client did send stays: "bob\r\r" gives
    // "bob" and "". The "nothing stored" row of lockedAtLogin depends on this.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Reads through a store of its own, so that a password held only in the memory of a running
// program's store does not pass for the keyring's content. The keyring must be unlocked by then.
QByteArray passwordInKeyring()
{
    SecretStore store;
    return KeyringWaits::fetchNow(store, "PELLIX").secret;
}

// The fixture records message boxes and text questions in the same list, so the kind has to be
// checked.
int passwordQuestions(const ScriptedPrompts& prompts)
{
    int count = 0;
    for (const Prompts::Request& request : prompts.requests)
        if (request.kind == Prompts::Kind::Password)
            ++count;
    return count;
}
} // namespace

class TestLockedKeyring : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lockedAtStart_data();
    void lockedAtStart();
    void typedPasswordWhileLockedIsUsed();
    void lockedAtSave();
    void lockedAtLogin_data();
    void lockedAtLogin();
    void unlockBringsThePasswordBack();
    void closingATabWhileItsPasswordIsAsked();
    void optionsShowBeforeTheKeyringIsRead_data();
    void optionsShowBeforeTheKeyringIsRead();

private:
    static QLineEdit* edit(const ProgramFixture& program, const char* name);
    static void showOptions(const ProgramFixture& program);
    static void login(ConnectedProgram& connected);
};

void TestLockedKeyring::init()
{
    // Skipping here, in init, covers each test of the class without a check in every one of them.
    if (!qEnvironmentVariableIsSet("PELLIX_KEYRING"))
        QSKIP("needs the private keyring that the test command starts");
    SecretStore store;
    KeyringWaits::storeNow(store, "PELLIX", StoredPassword);
}

void TestLockedKeyring::cleanup()
{
    // A failed QVERIFY leaves its test at once, before the test's own unlock, so the keyring may
    // still be locked here. The entry is removed only after the unlock.
    TestKeyring::unlock();
    SecretStore store;
    KeyringWaits::removeNow(store, "PELLIX");
}

QLineEdit* TestLockedKeyring::edit(const ProgramFixture& program, const char* name)
{
    return FindControl<QLineEdit>(program.optionsDialog(), name);
}

void TestLockedKeyring::showOptions(const ProgramFixture& program)
{
    // Calling show on a dialog that is already visible does nothing. Hiding it first makes each
    // call a fresh opening, which unlockBringsThePasswordBack needs to have the password read
    // again.
    program.optionsDialog()->hide();
    program.optionsDialog()->show();
    // A failure here marks the test as failed but returns only from this helper; the caller goes
    // on.
    QVERIFY(QTest::qWaitForWindowExposed(program.optionsDialog()));
}

// Connects, and the bot asks for the nickname and then the password.
void TestLockedKeyring::login(ConnectedProgram& connected)
{
    QVERIFY(connected.connect());
    connected.bot.send(ScriptedLogin::Greeting);
    // The password prompt must follow the nickname, so the bot waits for the answer to its
    // greeting first.
    QVERIFY(connected.bot.waitForReceived("bob\r"));
    connected.bot.send(ScriptedLogin::PasswordPrompt);
}

void TestLockedKeyring::lockedAtStart_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("OK") << "okButton";
    QTest::newRow("Save profile") << "saveProfileButton";
}

void TestLockedKeyring::lockedAtStart()
{
    QFETCH(QString, button);
    // Locked before the program is built, so that even its first reading of the password meets a
    // locked keyring.
    LockedKeyring keyring;
    QVERIFY(keyring.locked());
    ProgramFixture program(3333, "bob", {}, {});
    showOptions(program);
    // The dialog shows at once and reads the password right after.
    QTRY_COMPARE(edit(program, "passwordEdit")->placeholderText(), QString("keyring locked"));
    QCOMPARE(edit(program, "passwordEdit")->text(), QString());

    // Another field is changed so that the save has something real to write while the password is
    // unknown.
    edit(program, "hostEdit")->setText("changed.example.org");
    FindControl<QPushButton>(program.optionsDialog(), button.toUtf8().constData())->click();
    QCOMPARE(program.prompts.errors(), QStringList());
    QCOMPARE(program.prompts.messages(), QStringList());
    if (button == QLatin1String("saveProfileButton"))
        QCOMPARE(program.settings.file().readString("PELLIX", "IP", ""), QByteArray("changed.example.org"));

    // The stored entry can be compared only once the keyring is open again. An empty password edit
    // that had been saved as it stood would show up here.
    QVERIFY(keyring.unlock());
    QCOMPARE(passwordInKeyring(), StoredPassword);
}

// A password typed while the keyring is locked is the profile's for this run.
void TestLockedKeyring::typedPasswordWhileLockedIsUsed()
{
    LockedKeyring keyring;
    QVERIFY(keyring.locked());
    ProgramFixture program(3333, "bob", {}, {});
    showOptions(program);
    edit(program, "passwordEdit")->setText("TypedSecret");
    FindControl<QPushButton>(program.optionsDialog(), "saveProfileButton")->click();
    QCOMPARE(program.prompts.errors(), QStringList());
    QTRY_COMPARE(program.prompts.messages().size(), 1); // kept in memory, and the user is told
    // Asks the program's own store, unlike passwordInKeyring: the typed password is to be found
    // there although the keyring is still locked.
    QCOMPARE(KeyringWaits::fetchNow(program.program().secrets(), "PELLIX").secret, QByteArray("TypedSecret"));
    const std::optional<ConnectionTarget> chosen =
        KeyringWaits::connectionTargetNow(program.profiles(), program.profiles().currentName());
    QVERIFY(chosen);
    QCOMPARE(chosen->password, QByteArray("TypedSecret"));
    // The password counts as known, not merely as some text beside a flag that says otherwise.
    QVERIFY(!chosen->passwordUnknown);
    // Being unable to reach the keyring must not make the program fall back on writing the
    // password to the settings file.
    QVERIFY(!program.settings.fileContent().contains("TypedSecret"));
}

void TestLockedKeyring::lockedAtSave()
{
    ProgramFixture program(3333, "bob", {}, {});
    showOptions(program);
    // Locking has to wait until the dialog has read the password; any earlier and this would be
    // the case of lockedAtStart.
    QTRY_COMPARE(edit(program, "passwordEdit")->text(), QString::fromUtf8(StoredPassword));
    LockedKeyring keyring;
    QVERIFY(keyring.locked());
    edit(program, "hostEdit")->setText("changed.example.org");
    // Two saves in a row, by both buttons, with the keyring locked for each.
    FindControl<QPushButton>(program.optionsDialog(), "saveProfileButton")->click();
    FindControl<QPushButton>(program.optionsDialog(), "okButton")->click();
    QCOMPARE(program.prompts.errors(), QStringList());
    // Compared twice: here through the program's store while locked, and after the unlock in the
    // keyring itself.
    QCOMPARE(KeyringWaits::fetchNow(program.program().secrets(), "PELLIX").secret, StoredPassword);
    QVERIFY(keyring.unlock());
    QCOMPARE(passwordInKeyring(), StoredPassword);
}

void TestLockedKeyring::lockedAtLogin_data()
{
    // The columns are whether a password is stored and then locked away, whether the user accepts
    // the question, and the lines the bot should have received.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<QByteArray>>("sent");
    // The last two bytes are one accented letter in UTF-8, so this row also checks that a typed
    // password goes out in that encoding.
    QTest::newRow("typed") << true << true << QList<QByteArray>{"bob", "Typed \xc3\xa9"};
    QTest::newRow("cancelled") << true << false << QList<QByteArray>{"bob"};
    // With the keyring unlocked and no password in it, the empty password is the user's.
    QTest::newRow("nothing stored") << false << true << QList<QByteArray>{"bob", ""};
}

void TestLockedKeyring::lockedAtLogin()
{
    QFETCH(bool, stored);
    QFETCH(bool, accepted);
    QFETCH(QList<QByteArray>, sent);
    // Optional, because only the rows with a stored password lock the keyring; once made, the lock
    // object lasts until the test ends.
    std::optional<LockedKeyring> keyring;
    if (stored) {
        keyring.emplace();
        QVERIFY(keyring->locked());
    } else {
        // Takes away the password that init stored and leaves the keyring unlocked, so it can
        // answer that there is none.
        SecretStore().remove("PELLIX");
    }
    ConnectedProgram connected{QByteArray()};
    connected.program.prompts.answer(accepted, QString::fromUtf8("Typed \xc3\xa9"));
    login(connected);
    if (accepted) {
        // The join has one carriage return fewer than there are lines, hence the one added. For
        // "bob" and the typed password that is 3 + 1 + 8 + 1 = 13 bytes; for "bob" and an empty
        // password it is 5.
        QVERIFY(connected.bot.waitForReceivedSize(qsizetype(sent.join('\r').size() + 1)));
        QCOMPARE(sentLines(connected.takeSent()), sent);
    } else {
        // Cancelling the question gives up the login: the client leaves and no password line
        // follows the nickname.
        QVERIFY(connected.bot.waitForDisconnect());
        QCOMPARE(sentLines(connected.bot.received()), sent);
        QTRY_COMPARE(connected.botSession().connection()->state(), qint16(BotConnection::Closed));
    }
    QCOMPARE(passwordQuestions(connected.program.prompts), stored ? 1 : 0);
    QCOMPARE(connected.program.prompts.errors(), QStringList());
}

// The user closes a tab while its login's password question is open: the quit goes, the
// password typed afterwards does not, and the other tab carries on.
void TestLockedKeyring::closingATabWhileItsPasswordIsAsked()
{
    {
        // Stored while the keyring is still open. The block ends this store's life before the lock
        // below.
        SecretStore store;
        KeyringWaits::storeNow(store, "SECOND", StoredPassword);
    }
    LockedKeyring keyring;
    QVERIFY(keyring.locked());
    // Both bots are declared before the program, as their ports go into its settings, and so they
    // are also destroyed after it.
    FakeBot first;
    FakeBot second;
    ProgramFixture program(first.port(), "bob",
                           "[SECOND]\nNAME=SECOND\nIP=127.0.0.1\nPORT=" + QByteArray::number(second.port()) +
                               "\nUSERNAME=carol\nUSERPASS=\n");
    MainWindow* window = program.mainWindow();
    QCOMPARE(program.program().connectProfiles({"PELLIX", "SECOND"}), QStringList());
    QVERIFY(first.waitForClient());
    QVERIFY(second.waitForClient());
    QVERIFY(ScriptedLogin::leadLogin(first));

    bool closedDuringQuestion = false;
    // The handler runs while the password question is still waiting for its reply, which is the
    // moment at which the tab has to be closed.
    program.prompts.answerWith([&](const Prompts::Request& request) {
        if (request.kind == Prompts::Kind::Password && window->tabAt(1) == window->tabOf("SECOND")) {
            // Closing a connected tab asks for an exit message. This answer is set in advance for
            // that inner question, and comes back as ".quit bye".
            program.prompts.answer(true, QStringLiteral("bye"));
            window->closeTab(1);
            // Read right after the call, so the tab must be gone before the password question
            // returns.
            closedDuringQuestion = window->tabCount() == 1;
        }
        return Prompts::Reply{true, QStringLiteral("TypedTooLate")};
    });
    second.send(ScriptedLogin::Greeting);
    QVERIFY(second.waitForReceived("carol\r"));
    second.send(ScriptedLogin::PasswordPrompt);
    QVERIFY(second.waitForReceived(".quit bye\r"));
    QVERIFY(closedDuringQuestion);
    second.closeClient();
    // There is no event to wait for when something must not happen, so the program gets 100 ms in
    // which a late password could still show itself.
    QTest::qWait(100);
    QVERIFY(!second.received().contains("TypedTooLate"));
    QCOMPARE(passwordQuestions(program.prompts), 1);

    first.send("<alice> still here\r\n");
    QTRY_VERIFY(window->tabOf("PELLIX")->partyLineView()->toPlainText().contains("<alice> still here"));
}

void TestLockedKeyring::unlockBringsThePasswordBack()
{
    LockedKeyring keyring;
    QVERIFY(keyring.locked());
    ConnectedProgram connected{QByteArray()};
    showOptions(connected.program);
    QTRY_COMPARE(edit(connected.program, "passwordEdit")->placeholderText(), QString("keyring locked"));

    QVERIFY(keyring.unlock());
    // Opening the dialog again is what makes it read the password again after the unlock.
    showOptions(connected.program);
    QTRY_COMPARE(edit(connected.program, "passwordEdit")->text(), QString::fromUtf8(StoredPassword));
    QCOMPARE(edit(connected.program, "passwordEdit")->placeholderText(), QString());
    connected.program.optionsDialog()->hide();

    login(connected);
    QVERIFY(connected.bot.waitForReceived(StoredPassword + '\r'));
    QCOMPARE(sentLines(connected.takeSent()), (QList<QByteArray>{"bob", StoredPassword}));
    // The login after the unlock takes the password from the keyring, without a question to the
    // user.
    QCOMPARE(passwordQuestions(connected.program.prompts), 0);
}

void TestLockedKeyring::optionsShowBeforeTheKeyringIsRead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("nothing typed") << QString();
    QTest::newRow("typed before the keyring answered") << QString("Typed");
}

// The start does not ask the keyring; the options dialog shows before its first answer, which
// fills the password edit unless the user has typed into it.
void TestLockedKeyring::optionsShowBeforeTheKeyringIsRead()
{
    QFETCH(QString, typed);
    ProgramFixture program(3333, "bob", {}, {});
    QCOMPARE(program.profiles().stored().at(0).passwordState, SecretState::NotRead);
    // Shown directly and not through showOptions: waiting for the window to be exposed would run
    // the event loop, and the keyring's answer could arrive before the checks below.
    program.optionsDialog()->show();
    QLineEdit* password = edit(program, "passwordEdit");
    QCOMPARE(password->text(), QString());
    QCOMPARE(password->placeholderText(), QString("reading the keyring..."));
    if (typed.isEmpty()) {
        QTRY_COMPARE(password->text(), QString::fromUtf8(StoredPassword));
        QCOMPARE(password->placeholderText(), QString());
        return;
    }
    QTest::keyClicks(password, typed);
    // Gives an answer from the keyring that is already waiting the chance to be handled; the typed
    // text must still stand afterwards.
    QCoreApplication::processEvents();
    QCOMPARE(password->text(), typed);
}

QTEST_MAIN(TestLockedKeyring)
#include "tst_lockedkeyring.moc"
