#include "core/BotProfiles.h"
#include "core/PlatformError.h"
#include "core/SecretStore.h"
#include "core/SettingsFile.h"
#include "core/SharedState.h"
#include "support/DiskFaults.h"
#include "support/FakeProfileEditor.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"

#include <QTest>

// Profiles live in the settings file and their passwords in the secret store. These tests run
// against the real store when the test command provides one (a private gnome-keyring).
class TestBotProfiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstRunWritesTheSeedProfile();
    void seedingRunsAgainOnNone();
    void seedingKeepsOtherSections();
    void loadsSectionsInFileOrder();
    void loadsAtMostFiftyProfiles();
    void passwordPreference_data();
    void passwordPreference();
    void selectCurrentBot_data();
    void selectCurrentBot();
    void addingProfiles();
    void addingIsRefusedBeyondFifty();
    void caseVariantsShareOneSection();
    void savingTheCurrentProfile();
    void savingNeedsEveryField();
    void removingProfiles();
    void removingTheOnlyProfileIsRefused();
    void removingWithNoProfileErasesNothing();
    void failedWriteStopsTheOperation();
    void noPasswordEverReachesTheFile();

private:
    static bool keyringExpected();
};

bool TestBotProfiles::keyringExpected()
{
    return qEnvironmentVariableIsSet("PELLIX_KEYRING");
}

void TestBotProfiles::init()
{
    if (!keyringExpected())
        SecretStore::instance().setTimeouts(50, 50);
}

void TestBotProfiles::firstRunWritesTheSeedProfile()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    seedFirstProfile();
    QCOMPARE(settings.fileContent(), QByteArray("[CONFIG]\nDEFAULT=PELLIX\nLOGFILE=logging.txt\n"
                                                "[PELLIX]\nNAME=PELLIX\nIP=127.0.0.1\nPORT=3333\n"
                                                "USERNAME=MyUserName\nUSERPASS=\n"));
    if (keyringExpected()) {
        SecretStore::instance().reset(); // forget this run's memory: the answer must come from the keyring
        QCOMPARE(SecretStore::instance().fetch("PELLIX").value_or("missing"), QByteArray("ChangeMe"));
        QVERIFY(prompts.messages().isEmpty());
    }
    loadProfiles();
    QCOMPARE(Bots[0].password, QByteArray("ChangeMe"));
    QCOMPARE(programState.ProfileName, QByteArray("PELLIX"));
}

void TestBotProfiles::seedingRunsAgainOnNone()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=NONE\n[PELLIX]\nNAME=x\nIP=h\nPORT=1\nUSERNAME=u\nUSERPASS=p\nECHOON=TRUE\n");
    seedFirstProfile();
    QCOMPARE(settingsFile->readString("CONFIG", "DEFAULT", ""), QByteArray("PELLIX"));
    QCOMPARE(settingsFile->readString("PELLIX", "PORT", ""), QByteArray("3333"));
    QCOMPARE(settingsFile->readString("PELLIX", "USERPASS", "missing"), QByteArray(""));
    QCOMPARE(settingsFile->readString("PELLIX", "ECHOON", ""), QByteArray("TRUE"));

    settings.writeFile("[CONFIG]\nDEFAULT=B\n[B]\nIP=h\n");
    const QByteArray before = settings.fileContent();
    seedFirstProfile();
    QCOMPARE(settings.fileContent(), before);
}

void TestBotProfiles::seedingKeepsOtherSections()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[A]\nIP=a\n");
    seedFirstProfile();
    QCOMPARE(settingsFile->readString("A", "IP", ""), QByteArray("a"));
    QList<QByteArray> sections;
    settingsFile->readSections(sections);
    QCOMPARE(sections, (QList<QByteArray>{"A", "CONFIG", "PELLIX"}));
}

void TestBotProfiles::loadsSectionsInFileOrder()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=B\nBOTDEFAULT=Shown\n[A]\nIP=ha\nPORT=1\nUSERNAME=ua\nUSERPASS=pa\n"
                       "[B]\n[config]\nIP=lower\n");
    QCOMPARE(loadProfiles(), QByteArray("Shown"));
    QCOMPARE(programState.NextProfileSlot, quint8(4));
    QCOMPARE(Bots[0].name, QByteArray("A"));
    QCOMPARE(Bots[0].host, QByteArray("ha"));
    QCOMPARE(Bots[1].name, QByteArray("B"));
    QCOMPARE(Bots[1].host, QByteArray("NOIP"));
    QCOMPARE(Bots[1].port, QByteArray("NOPORT"));
    QCOMPARE(Bots[1].userName, QByteArray("NOUSERNAME"));
    QCOMPARE(Bots[1].password, QByteArray("NOUSERPASS"));
    QCOMPARE(Bots[2].name, QByteArray("config"));
    QCOMPARE(programState.ProfileName, QByteArray("B"));

    settings.writeFile("[A]\nIP=x\n");
    QCOMPARE(loadProfiles(), QByteArray("FALSE"));
    QCOMPARE(programState.ProfileName, QByteArray("FALSE"));
}

void TestBotProfiles::loadsAtMostFiftyProfiles()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    QByteArray content = "[CONFIG]\nDEFAULT=P0\n";
    for (int i = 0; i < 60; ++i)
        content += "[P" + QByteArray::number(i) + "]\nUSERPASS=x\n";
    settings.writeFile(content);
    loadProfiles();
    QCOMPARE(storedProfileCount(), 50);
    QCOMPARE(Bots[49].name, QByteArray("P49"));
}

void TestBotProfiles::passwordPreference_data()
{
    QTest::addColumn<QByteArray>("userPassLine");
    QTest::addColumn<bool>("secretStored");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("plain value wins over the store") << QByteArray("USERPASS=plain\n") << true << QByteArray("plain");
    QTest::addRow("empty value takes the store") << QByteArray("USERPASS=\n") << true << QByteArray("kept");
    QTest::addRow("empty value, nothing stored") << QByteArray("USERPASS=\n") << false << QByteArray("");
    QTest::addRow("missing key, nothing stored") << QByteArray() << false << QByteArray("NOUSERPASS");
    QTest::addRow("missing key takes the store") << QByteArray() << true << QByteArray("kept");
}

void TestBotProfiles::passwordPreference()
{
    QFETCH(QByteArray, userPassLine);
    QFETCH(bool, secretStored);
    QFETCH(QByteArray, expected);
    TestSettings settings;
    ScriptedPrompts prompts;
    SecretStore::instance().remove("Bot");
    if (secretStored)
        SecretStore::instance().store("Bot", "kept");
    settings.writeFile("[CONFIG]\nDEFAULT=Bot\n[Bot]\nIP=h\n" + userPassLine);
    loadProfiles();
    QCOMPARE(Bots[0].password, expected);
    SecretStore::instance().remove("Bot");
}

void TestBotProfiles::selectCurrentBot_data()
{
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("error");
    QTest::addRow("stored profile") << QByteArray("A") << QByteArray("3333") << true << QString();
    QTest::addRow("name differs in case") << QByteArray("a") << QByteArray("3333") << false << QString();
    QTest::addRow("no such profile") << QByteArray("Z") << QByteArray("3333") << false << QString();
    QTest::addRow("port not a number") << QByteArray("A") << QByteArray("NOPORT") << false
                                       << QString("'NOPORT' is not a valid integer value");
    QTest::addRow("port with trailing letters")
        << QByteArray("A") << QByteArray("33x") << false << QString("'33x' is not a valid integer value");
}

void TestBotProfiles::selectCurrentBot()
{
    QFETCH(QByteArray, current);
    QFETCH(QByteArray, port);
    QFETCH(bool, selected);
    QFETCH(QString, error);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[A]\nIP=host\nPORT=" + port + "\nUSERNAME=u\nUSERPASS=p\n");
    loadProfiles();
    programState.ProfileName = current;
    connectionTarget.host = "previous";
    connectionTarget.valid = true;
    QString thrown;
    bool result = false;
    try {
        result = chooseConnectionTarget();
    } catch (const PlatformError& e) {
        thrown = QString::fromLatin1(e.what());
    }
    QCOMPARE(result, selected);
    QCOMPARE(thrown, error);
    if (selected) {
        QCOMPARE(connectionTarget.host, QByteArray("host"));
        QCOMPARE(connectionTarget.port, 3333);
        QCOMPARE(connectionTarget.userName, QByteArray("u"));
        QCOMPARE(connectionTarget.password, QByteArray("p"));
        QVERIFY(connectionTarget.valid);
    } else if (error.isEmpty()) {
        QVERIFY(!connectionTarget.valid);
        QCOMPARE(connectionTarget.host, QByteArray("previous"));
    }
}

void TestBotProfiles::addingProfiles()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\nPORT=1\nUSERNAME=u\nUSERPASS=p\n");
    loadProfiles();
    FakeProfileEditor editor;
    editor.list = {"A"};
    addProfile(editor, "New", "host", "5555", "Lamer", "Hushabye");
    QCOMPARE(storedProfileCount(), 2);
    QCOMPARE(Bots[1].name, QByteArray("New"));
    QCOMPARE(programState.ProfileName, QByteArray("New"));
    QCOMPARE(editor.list, (QList<QByteArray>{"A", "New"}));
    QCOMPARE(editor.label, QByteArray("New"));
    QCOMPARE(editor.values.host, QByteArray("host"));
    QCOMPARE(settingsFile->readString("New", "PORT", ""), QByteArray("5555"));
    QCOMPARE(settingsFile->readString("CONFIG", "DEFAULT", ""), QByteArray("A"));

    addProfile(editor, "New", "other", "1", "x", "y");
    QCOMPARE(prompts.errors(), QStringList{"This bot already exists"});
    QCOMPARE(storedProfileCount(), 2);
    QCOMPARE(settingsFile->readString("New", "IP", ""), QByteArray("host"));
    SecretStore::instance().remove("New");
}

void TestBotProfiles::addingIsRefusedBeyondFifty()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    QByteArray content;
    for (int i = 0; i < 50; ++i)
        content += "[P" + QByteArray::number(i) + "]\nUSERPASS=x\n";
    settings.writeFile(content);
    loadProfiles();
    FakeProfileEditor editor;
    addProfile(editor, "P50", "h", "1", "u", "p");
    QCOMPARE(prompts.errors(), QStringList{"You can't have more than 50 bots."});
    QCOMPARE(storedProfileCount(), 50);
    QVERIFY(!settingsFile->hasKey("P50", "IP"));
}

void TestBotProfiles::caseVariantsShareOneSection()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    seedFirstProfile();
    loadProfiles();
    FakeProfileEditor editor;
    addProfile(editor, "pellix", "other", "5555", "Lamer", "Hushabye");
    QCOMPARE(storedProfileCount(), 2);
    QCOMPARE(settingsFile->readString("PELLIX", "IP", ""), QByteArray("other"));
    QCOMPARE(SecretStore::instance().fetch("PELLIX").value_or("none"), QByteArray("Hushabye"));
    resetProfiles();
    loadProfiles();
    QCOMPARE(storedProfileCount(), 1);
    SecretStore::instance().remove("PELLIX");
}

void TestBotProfiles::savingTheCurrentProfile()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\nPORT=1\nUSERNAME=u\nUSERPASS=plain\n");
    loadProfiles();
    saveCurrentProfile("h2", "2", "u2", "p2");
    QCOMPARE(Bots[0].host, QByteArray("h2"));
    QCOMPARE(Bots[0].password, QByteArray("p2"));
    QCOMPARE(settingsFile->readString("A", "USERPASS", "missing"), QByteArray(""));
    QCOMPARE(SecretStore::instance().fetch("A").value_or("none"), QByteArray("p2"));

    programState.ProfileName = "Ghost";
    saveCurrentProfile("h", "3", "u", "p");
    QCOMPARE(storedProfileCount(), 1);
    QCOMPARE(settingsFile->readString("Ghost", "PORT", ""), QByteArray("3"));
    SecretStore::instance().remove("A");
    SecretStore::instance().remove("Ghost");
}

void TestBotProfiles::savingNeedsEveryField()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\n");
    loadProfiles();
    const QByteArray before = settings.fileContent();
    saveCurrentProfile("h", "", "u", "p");
    QCOMPARE(prompts.errors(), QStringList{"All parameters must be completedin the bot configuration."});
    QCOMPARE(settings.fileContent(), before);
}

void TestBotProfiles::removingProfiles()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\nUSERPASS=pa\n[B]\nIP=b\nPORT=2\nUSERNAME=ub\nUSERPASS=pb\n"
                       "[C]\nIP=c\nUSERPASS=pc\n");
    loadProfiles();
    FakeProfileEditor editor;
    editor.list = {"A", "B", "C"};

    prompts.answer(false);
    removeCurrentProfile(editor);
    QCOMPARE(storedProfileCount(), 3);
    QCOMPARE(prompts.requests.last().text, QString("Do you really want to delete A?"));

    prompts.answer(true);
    removeCurrentProfile(editor);
    QCOMPARE(storedProfileCount(), 2);
    QCOMPARE(programState.NextProfileSlot, quint8(3));
    QCOMPARE(Bots[0].name, QByteArray("B"));
    QCOMPARE(Bots[1].name, QByteArray("C"));
    QCOMPARE(programState.ProfileName, QByteArray("B"));
    QCOMPARE(editor.list, (QList<QByteArray>{"B", "C"}));
    QCOMPARE(editor.label, QByteArray("B"));
    QCOMPARE(editor.values.host, QByteArray("b"));
    QCOMPARE(settingsFile->readString("CONFIG", "DEFAULT", ""), QByteArray("B"));
    QVERIFY(!settingsFile->hasKey("A", "IP"));
}

void TestBotProfiles::removingTheOnlyProfileIsRefused()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\n");
    loadProfiles();
    FakeProfileEditor editor;
    editor.list = {"A"};
    const QByteArray before = settings.fileContent();
    removeCurrentProfile(editor);
    QCOMPARE(prompts.errors(), QStringList{"You can't remove your unique bot."});
    QCOMPARE(settings.fileContent(), before);
    QCOMPARE(storedProfileCount(), 1);
}

void TestBotProfiles::removingWithNoProfileErasesNothing()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=CONFIG\n");
    loadProfiles();
    FakeProfileEditor editor;
    const QByteArray before = settings.fileContent();
    prompts.answer(true);
    removeCurrentProfile(editor);
    QCOMPARE(settings.fileContent(), before);
}

void TestBotProfiles::failedWriteStopsTheOperation()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\nUSERPASS=p\n");
    loadProfiles();
    FakeProfileEditor editor;
    const QByteArray before = settings.fileContent();
    ReadOnlyFolder readOnly(QFileInfo(settings.iniPath()).absolutePath());
    QVERIFY(readOnly.active());
    bool failed = false;
    try {
        addProfile(editor, "B", "h", "1", "u", "p");
    } catch (const PlatformError&) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(storedProfileCount(), 1);
    QVERIFY(editor.list.isEmpty());
    QCOMPARE(settings.fileContent(), before);
}

void TestBotProfiles::noPasswordEverReachesTheFile()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    seedFirstProfile();
    loadProfiles();
    FakeProfileEditor editor;
    addProfile(editor, "Second", "h", "1", "u", "TopSecretOne");
    saveCurrentProfile("h", "1", "u", "TopSecretTwo");
    const QByteArray content = settings.fileContent();
    QVERIFY(!content.contains("ChangeMe"));
    QVERIFY(!content.contains("TopSecret"));
    SecretStore::instance().remove("PELLIX");
    SecretStore::instance().remove("Second");
}

QTEST_GUILESS_MAIN(TestBotProfiles)
#include "tst_botprofiles.moc"
