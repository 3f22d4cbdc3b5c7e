/*
 * Exercises the stored bot profiles from the settings file up to the values a connection gets. A
 * typical test writes a settings file, loads it, runs one operation and then compares up to four
 * places that must agree: the file, the list in memory, the secret store and the fake editor.
 * KeyringWaits gives the tests the store's answers as plain return values. Secrets can outlast a
 * test in a real keyring, so several tests remove their entries, and settings.restart() drops what
 * the running program remembers.
 */
#include "core/BotProfiles.h"
#include "core/PlatformError.h"
#include "core/SecretStore.h"
#include "core/SettingsFile.h"
#include "support/DiskFaults.h"
#include "support/FakeProfileEditor.h"
#include "support/KeyringWaits.h"
#include "support/ScriptedPrompts.h"
#include "support/TestKeyring.h"
#include "support/TestSettings.h"

#include <QTest>

namespace {
// Sets the five basic fields and leaves the others, such as those for TLS, at their defaults.
// Tests of saveCurrent pass an empty name, because the current profile decides where the values
// go.
BotProfile profileValues(const QByteArray& name, const QByteArray& host, const QByteArray& port,
                         const QByteArray& userName, const QByteArray& password)
{
    BotProfile values;
    values.name = name;
    values.host = host;
    values.port = port;
    values.userName = userName;
    values.password = password;
    return values;
}
} // namespace

// Profiles live in the settings file and their passwords in the secret store. These tests run
// against the real store when the test command provides one (a private gnome-keyring).
class TestBotProfiles : public QObject
{
    Q_OBJECT

private slots:
    // Each slot makes its own TestSettings, so the order of the tests does not matter to the
    // settings file. A slot ending in _data supplies the rows for the slot it is named after.
    void firstRunWritesTheSeedProfile();
    void seedingRunsAgainOnNone();
    void seedingKeepsOtherSections();
    void loadsSectionsInFileOrder();
    void loadsAtMostFiftyProfiles();
    void passwordPreference_data();
    void passwordPreference();
    void selectCurrentBot_data();
    void selectCurrentBot();
    void connectionTargetsOfHandWrittenProfiles_data();
    void connectionTargetsOfHandWrittenProfiles();
    void pinnedCertificateFollowsTheAddress();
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
    void legacyPasswordMovesToTheKeyring_data();
    void legacyPasswordMovesToTheKeyring();

private:
    static bool keyringExpected();
    static void quickenWithoutKeyring(TestSettings& settings);
};

bool TestBotProfiles::keyringExpected()
{
    // Only the presence of the variable counts; an empty value also means that a keyring is
    // expected.
    return qEnvironmentVariableIsSet("PELLIX_KEYRING");
}

// Without a keyring every call of the secret store waits for its time limit: keep it short.
void TestBotProfiles::quickenWithoutKeyring(TestSettings& settings)
{
    // With a keyring the usual limits stay, since a real answer may take longer. Call this before
    // the first use of the store.
    if (!keyringExpected())
        settings.setSecretTimeouts(50, 50);
}

void TestBotProfiles::firstRunWritesTheSeedProfile()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    settings.profiles().seedFirstProfile();
    // Compares the exact bytes, including the order of sections and keys. USERPASS is present but
    // empty, as the seed password goes to the secret store.
    QCOMPARE(settings.fileContent(), QByteArray("[CONFIG]\nDEFAULT=PELLIX\nLOGFILE=logging.txt\n"
                                                "[PELLIX]\nNAME=PELLIX\nIP=127.0.0.1\nPORT=3333\n"
                                                "USERNAME=MyUserName\nUSERPASS=\nRECONNECTDROP=TRUE\n"));
    // Only a real keyring can answer after a restart; without one the password exists just in this
    // run's memory.
    if (keyringExpected()) {
        settings.restart(); // forget this run's memory: the answer must come from the keyring
        QCOMPARE(KeyringWaits::fetchNow(settings.secrets(), "PELLIX").secret, QByteArray("ChangeMe"));
        QVERIFY(prompts.messages().isEmpty());
    }
    settings.profiles().load();
    // Holds in both environments: without a keyring there was no restart, so the remembered
    // password is still at hand.
    QCOMPARE(KeyringWaits::profileNow(settings.profiles(), "PELLIX")->password, QByteArray("ChangeMe"));
    QCOMPARE(settings.profiles().currentName(), QByteArray("PELLIX"));
}

void TestBotProfiles::seedingRunsAgainOnNone()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    // DEFAULT=NONE counts as no profile, although a section with the seed's name is already there.
    settings.writeFile("[CONFIG]\nDEFAULT=NONE\n[PELLIX]\nNAME=x\nIP=h\nPORT=1\nUSERNAME=u\nUSERPASS=p\nECHOON=TRUE\n");
    settings.profiles().seedFirstProfile();
    QCOMPARE(settings.file().readString("CONFIG", "DEFAULT", ""), QByteArray("PELLIX"));
    QCOMPARE(settings.file().readString("PELLIX", "PORT", ""), QByteArray("3333"));
    // The fallback "missing" tells an empty value from an absent key: the old password must be
    // blanked, not just dropped.
    QCOMPARE(settings.file().readString("PELLIX", "USERPASS", "missing"), QByteArray(""));
    // A key that the seed does not set survives in the section.
    QCOMPARE(settings.file().readString("PELLIX", "ECHOON", ""), QByteArray("TRUE"));

    // A default that names a profile prevents seeding, even if that profile is incomplete, and the
    // file stays the same byte for byte.
    settings.writeFile("[CONFIG]\nDEFAULT=B\n[B]\nIP=h\n");
    const QByteArray before = settings.fileContent();
    settings.profiles().seedFirstProfile();
    QCOMPARE(settings.fileContent(), before);
}

void TestBotProfiles::seedingKeepsOtherSections()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    // There is no [CONFIG] section at all here, which also makes seeding run.
    settings.writeFile("[A]\nIP=a\n");
    settings.profiles().seedFirstProfile();
    QCOMPARE(settings.file().readString("A", "IP", ""), QByteArray("a"));
    QList<QByteArray> sections;
    settings.file().readSections(sections);
    // New sections follow the existing ones, so A keeps its place at the front.
    QCOMPARE(sections, (QList<QByteArray>{"A", "CONFIG", "PELLIX"}));
}

void TestBotProfiles::loadsSectionsInFileOrder()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    // [CONFIG] holds general settings and is no profile, but [config] is one, since that name is
    // compared with its case. That makes three profiles: A, B and config.
    settings.writeFile("[CONFIG]\nDEFAULT=B\nBOTDEFAULT=Shown\n[A]\nIP=ha\nPORT=1\nUSERNAME=ua\nUSERPASS=pa\n"
                       "[B]\n[config]\nIP=lower\n");
    // load() returns BOTDEFAULT, the text to show, while the current profile comes from DEFAULT,
    // which is B.
    QCOMPARE(settings.profiles().load(), QByteArray("Shown"));
    QCOMPARE(settings.profiles().count(), 3);
    QCOMPARE(settings.profiles().stored().at(0).name, QByteArray("A"));
    QCOMPARE(settings.profiles().stored().at(0).host, QByteArray("ha"));
    QCOMPARE(settings.profiles().stored().at(1).name, QByteArray("B"));
    // Section B is empty, so each missing key yields its own placeholder instead of an empty text.
    QCOMPARE(settings.profiles().stored().at(1).host, QByteArray("NOIP"));
    QCOMPARE(settings.profiles().stored().at(1).port, QByteArray("NOPORT"));
    QCOMPARE(settings.profiles().stored().at(1).userName, QByteArray("NOUSERNAME"));
    // The keyring is asked only when the password is needed.
    QCOMPARE(settings.profiles().stored().at(1).passwordState, SecretState::NotRead);
    // With neither a USERPASS key nor a stored secret the password becomes a placeholder too, and
    // the state changes to Found because the question has been answered.
    QCOMPARE(KeyringWaits::profileNow(settings.profiles(), "B")->password, QByteArray("NOUSERPASS"));
    QCOMPARE(settings.profiles().stored().at(1).passwordState, SecretState::Found);
    // An unknown name gives a null pointer, so a caller has to check before using the profile.
    QCOMPARE(KeyringWaits::profileNow(settings.profiles(), "Ghost"), nullptr);
    QCOMPARE(settings.profiles().stored().at(2).name, QByteArray("config"));
    QCOMPARE(settings.profiles().currentName(), QByteArray("B"));

    // Loading again replaces the earlier list and current name. Without [CONFIG] both the shown
    // text and the current name are the word FALSE.
    settings.writeFile("[A]\nIP=x\n");
    QCOMPARE(settings.profiles().load(), QByteArray("FALSE"));
    QCOMPARE(settings.profiles().currentName(), QByteArray("FALSE"));
}

void TestBotProfiles::loadsAtMostFiftyProfiles()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    QByteArray content = "[CONFIG]\nDEFAULT=P0\n";
    // Sixty sections are written, P0 to P59; the first fifty in file order are kept and the rest
    // left out without an error.
    for (int i = 0; i < 60; ++i)
        content += "[P" + QByteArray::number(i) + "]\nUSERPASS=x\n";
    settings.writeFile(content);
    settings.profiles().load();
    QCOMPARE(settings.profiles().count(), 50);
    QCOMPARE(settings.profiles().stored().at(49).name, QByteArray("P49"));
}

void TestBotProfiles::passwordPreference_data()
{
    // Holds the whole line with its line end, so a row can leave the key out by giving nothing.
    QTest::addColumn<QByteArray>("userPassLine");
    QTest::addColumn<bool>("secretStored");
    QTest::addColumn<QByteArray>("expected");
    // A password written in the file wins, so someone who edits the file by hand gets what they
    // typed.
    QTest::addRow("plain value wins over the store") << QByteArray("USERPASS=plain\n") << true << QByteArray("plain");
    QTest::addRow("empty value takes the store") << QByteArray("USERPASS=\n") << true << QByteArray("kept");
    QTest::addRow("empty value, nothing stored") << QByteArray("USERPASS=\n") << false << QByteArray("");
    // Differs from the row above it: an empty key gives an empty password, a missing key gives the
    // placeholder.
    QTest::addRow("missing key, nothing stored") << QByteArray() << false << QByteArray("NOUSERPASS");
    QTest::addRow("missing key takes the store") << QByteArray() << true << QByteArray("kept");
}

void TestBotProfiles::passwordPreference()
{
    QFETCH(QByteArray, userPassLine);
    QFETCH(bool, secretStored);
    QFETCH(QByteArray, expected);
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    // A secret left over under this name would turn the rows with nothing stored into false
    // failures.
    KeyringWaits::removeNow(settings.secrets(), "Bot");
    if (secretStored)
        KeyringWaits::storeNow(settings.secrets(), "Bot", "kept");
    settings.writeFile("[CONFIG]\nDEFAULT=Bot\n[Bot]\nIP=h\n" + userPassLine);
    settings.profiles().load();
    QCOMPARE(KeyringWaits::profileNow(settings.profiles(), "Bot")->password, expected);
    KeyringWaits::removeNow(settings.secrets(), "Bot");
}

void TestBotProfiles::selectCurrentBot_data()
{
    // The outcome has three forms: a target, no target and no error for an unknown name, or an
    // error text when the port cannot be read.
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("error");
    QTest::addRow("stored profile") << QByteArray("A") << QByteArray("3333") << true << QString();
    // Profile names are matched with their case, although sections in the file are found without
    // regard to it.
    QTest::addRow("name differs in case") << QByteArray("a") << QByteArray("3333") << false << QString();
    QTest::addRow("no such profile") << QByteArray("Z") << QByteArray("3333") << false << QString();
    QTest::addRow("port not a number") << QByteArray("A") << QByteArray("NOPORT") << false
                                       << QString("'NOPORT' is not a valid integer value");
    // The whole text must be a number; "33x" is not cut down to 33.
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
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    // The second profile is complete, so falling back on it after a failed choice would give a
    // target and fail the test.
    settings.writeFile("[A]\nIP=host\nPORT=" + port +
                       "\nUSERNAME=u\nUSERPASS=p\n"
                       "[Good]\nIP=previous\nPORT=1\nUSERNAME=g\nUSERPASS=g\n");
    settings.profiles().load();
    QString thrown;
    // Remains empty both when no profile matches and when the call throws, so one check of
    // has_value() covers both.
    std::optional<ConnectionTarget> target;
    try {
        // An invalid port is reported by an exception, whose text is compared with the row's; an
        // unknown name throws nothing.
        target = KeyringWaits::connectionTargetNow(settings.profiles(), current);
    } catch (const PlatformError& e) {
        thrown = QString::fromUtf8(e.what());
    }
    QCOMPARE(target.has_value(), selected);
    QCOMPARE(thrown, error);
    if (selected) {
        QCOMPARE(target->host, QByteArray("host"));
        QCOMPARE(target->port, 3333);
        QCOMPARE(target->userName, QByteArray("u"));
        QCOMPARE(target->password, QByteArray("p"));
        QVERIFY(target->valid);
    }
}

void TestBotProfiles::connectionTargetsOfHandWrittenProfiles_data()
{
    // Key lines to put into section A, in the notation a person might write by hand.
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("tls");
    QTest::addRow("plain") << QByteArray("IP=bot.example\nPORT=3333\n") << QByteArray("bot.example") << 3333 << false;
    // The plus sign is a mark and not part of the number: "+3334" gives port 3334 with TLS on.
    QTest::addRow("+PORT means TLS") << QByteArray("IP=h\nPORT=+3334\n") << QByteArray("h") << 3334 << true;
    QTest::addRow("USETLS") << QByteArray("IP=h\nPORT=3335\nUSETLS=TRUE\n") << QByteArray("h") << 3335 << true;
    // Either mark is enough to turn TLS on, so an explicit FALSE does not cancel the plus sign.
    QTest::addRow("USETLS FALSE, +PORT") << QByteArray("IP=h\nPORT=+3336\nUSETLS=FALSE\n") << QByteArray("h") << 3336
                                         << true;
    // The brackets are only notation around an IPv6 address, and the connection gets "::1" without
    // them.
    QTest::addRow("IPv6 in brackets") << QByteArray("IP=[::1]\nPORT=3337\n") << QByteArray("::1") << 3337 << false;
    QTest::addRow("IPv6 bare") << QByteArray("IP=fe80::1\nPORT=+3338\n") << QByteArray("fe80::1") << 3338 << true;
}

// Hand-edited files and other tools write the bots' notation; the connection gets plain values.
void TestBotProfiles::connectionTargetsOfHandWrittenProfiles()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, host);
    QFETCH(int, port);
    QFETCH(bool, tls);
    TestSettings settings;
    quickenWithoutKeyring(settings);
    // The pin and the file names are the same in every row, and are passed on even where TLS is
    // off.
    settings.writeFile("[A]\n" + section + "USERNAME=u\nUSERPASS=p\nTLSPIN=AB:CD\nCERTFILE=/c.pem\nKEYFILE=/k.pem\n");
    settings.profiles().load();
    const std::optional<ConnectionTarget> chosen = KeyringWaits::connectionTargetNow(settings.profiles(), "A");
    // Returns from the test when there is no target, so the dereference below is not reached with
    // an empty optional.
    QVERIFY(chosen);
    const ConnectionTarget& target = *chosen;
    QCOMPARE(target.host, host);
    QCOMPARE(target.port, port);
    QCOMPARE(target.tls, tls);
    QCOMPARE(target.pinnedCertificate, QByteArray("AB:CD"));
    QCOMPARE(target.clientCertificateFile, QByteArray("/c.pem"));
    QCOMPARE(target.clientKeyFile, QByteArray("/k.pem"));
}

// A pin belongs to one address: saved with another host or port, the profile forgets it.
void TestBotProfiles::pinnedCertificateFollowsTheAddress()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    settings.writeFile("[A]\nIP=h\nPORT=+3333\nUSERNAME=u\nUSERPASS=p\n[B]\nIP=x\nPORT=1\nUSERNAME=u\nUSERPASS=p\n");
    BotProfiles& profiles = settings.profiles();
    profiles.load();
    // The file has no DEFAULT, so a current profile must be chosen before saveCurrent can update
    // one.
    profiles.setCurrentName("A");
    profiles.pinCertificate("A", "AB:CD");
    // The pin is written to the file at once, without a separate save, and the next target already
    // carries it.
    QCOMPARE(settings.file().readString("A", "TLSPIN", {}), QByteArray("AB:CD"));
    QCOMPARE(KeyringWaits::connectionTargetNow(profiles, "A")->pinnedCertificate, QByteArray("AB:CD"));
    // Asks for the key itself, since a read with a fallback would not tell an absent key from an
    // empty one.
    QVERIFY(!settings.file().hasKey("B", "TLSPIN"));

    // The same address, written either way: the pin stays; the file gets the plain port.
    QCOMPARE(profiles.saveCurrent(*profiles.find("A")), QString());
    // "+3333" is split into PORT=3333 and USETLS=TRUE. Without the second key the plus sign, and
    // TLS with it, would be lost on the next load.
    QCOMPARE(settings.file().readString("A", "PORT", {}), QByteArray("3333"));
    QCOMPARE(settings.file().readString("A", "USETLS", {}), QByteArray("TRUE"));
    QCOMPARE(settings.file().readString("A", "TLSPIN", {}), QByteArray("AB:CD"));

    // A copy is changed and then saved, so the stored profile still has the old address to compare
    // with.
    BotProfile moved = *profiles.find("A");
    moved.port = "+3334";
    QCOMPARE(profiles.saveCurrent(moved), QString());
    // The host is the same and only the port went from 3333 to 3334; that is enough to drop the
    // pin, in the file and in memory.
    QCOMPARE(settings.file().readString("A", "TLSPIN", {}), QByteArray());
    QCOMPARE(profiles.find("A")->pinnedCertificate, QByteArray());
    // A profile that never used TLS gets none of its keys.
    profiles.setCurrentName("B");
    QCOMPARE(profiles.saveCurrent(*profiles.find("B")), QString());
    // An empty key would count as present too, so the loop demands that none of the four is
    // written. The key's name is the message on failure.
    for (const char* key : {"USETLS", "TLSPIN", "CERTFILE", "KEYFILE"})
        QVERIFY2(!settings.file().hasKey("B", key), key);
}

void TestBotProfiles::addingProfiles()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\nPORT=1\nUSERNAME=u\nUSERPASS=p\n");
    settings.profiles().load();
    FakeProfileEditor editor;
    // The editor starts with the same names as the loaded profiles, as add() puts the new one into
    // its list.
    editor.list = {"A"};
    // An empty text means success; a refusal returns the message for the user.
    QCOMPARE(settings.profiles().add(editor, profileValues("New", "host", "5555", "Lamer", "Hushabye")), QString());
    QCOMPARE(settings.profiles().count(), 2);
    QCOMPARE(settings.profiles().stored().at(1).name, QByteArray("New"));
    // The new profile is current right away, but the DEFAULT key checked below still names A:
    // adding does not change what the next start selects.
    QCOMPARE(settings.profiles().currentName(), QByteArray("New"));
    QCOMPARE(editor.list, (QList<QByteArray>{"A", "New"}));
    QCOMPARE(editor.label, QByteArray("New"));
    QCOMPARE(editor.values.host, QByteArray("host"));
    QCOMPARE(settings.file().readString("New", "PORT", ""), QByteArray("5555"));
    QCOMPARE(settings.file().readString("CONFIG", "DEFAULT", ""), QByteArray("A"));

    // The name is taken, so the different host and port must reach neither the list nor the file.
    QCOMPARE(settings.profiles().add(editor, profileValues("New", "other", "1", "x", "y")),
             QString("This bot already exists"));
    QCOMPARE(settings.profiles().count(), 2);
    QCOMPARE(settings.file().readString("New", "IP", ""), QByteArray("host"));
    KeyringWaits::removeNow(settings.secrets(), "New");
}

void TestBotProfiles::addingIsRefusedBeyondFifty()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    QByteArray content;
    // Fills the list exactly to its limit, P0 to P49, so that P50 would be number 51.
    for (int i = 0; i < 50; ++i)
        content += "[P" + QByteArray::number(i) + "]\nUSERPASS=x\n";
    settings.writeFile(content);
    settings.profiles().load();
    FakeProfileEditor editor;
    QCOMPARE(settings.profiles().add(editor, profileValues("P50", "h", "1", "u", "p")),
             QString("You can't have more than 50 bots."));
    QCOMPARE(settings.profiles().count(), 50);
    // The refusal must come before any write; otherwise the section would be in the file without
    // being in the list.
    QVERIFY(!settings.file().hasKey("P50", "IP"));
}

void TestBotProfiles::caseVariantsShareOneSection()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    settings.profiles().seedFirstProfile();
    settings.profiles().load();
    FakeProfileEditor editor;
    // Accepted, because the check for an existing name regards case. The list now holds PELLIX and
    // pellix, two entries for one section of the file.
    QCOMPARE(settings.profiles().add(editor, profileValues("pellix", "other", "5555", "Lamer", "Hushabye")), QString());
    QCOMPARE(settings.profiles().count(), 2);
    // The section is found without regard to case, so the new values replace those of the seed
    // profile.
    QCOMPARE(settings.file().readString("PELLIX", "IP", ""), QByteArray("other"));
    // The secret is shared in the same way, and the later password replaces the first.
    QCOMPARE(KeyringWaits::fetchNow(settings.secrets(), "PELLIX").secret, QByteArray("Hushabye"));
    settings.restart();
    settings.profiles().load();
    // After a restart the list is built from the file, where one section is left, so the count
    // goes from 2 to 1.
    QCOMPARE(settings.profiles().count(), 1);
    KeyringWaits::removeNow(settings.secrets(), "PELLIX");
}

void TestBotProfiles::savingTheCurrentProfile()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\nPORT=1\nUSERNAME=u\nUSERPASS=plain\n");
    settings.profiles().load();
    // The name is empty on purpose: the values go to the current profile, A.
    QCOMPARE(settings.profiles().saveCurrent(profileValues("", "h2", "2", "u2", "p2")), QString());
    QCOMPARE(settings.profiles().stored().at(0).host, QByteArray("h2"));
    QCOMPARE(settings.profiles().stored().at(0).password, QByteArray("p2"));
    // Saving also removes the old plain password: the key stays with an empty value while the
    // secret store gets the new one.
    QCOMPARE(settings.file().readString("A", "USERPASS", "missing"), QByteArray(""));
    QCOMPARE(KeyringWaits::fetchNow(settings.secrets(), "A").secret, QByteArray("p2"));

    // Ghost is not among the loaded profiles. Saving then writes its section and secret but adds
    // nothing to the list, so the count stays at 1.
    settings.profiles().setCurrentName("Ghost");
    QCOMPARE(settings.profiles().saveCurrent(profileValues("", "h", "3", "u", "p")), QString());
    QCOMPARE(settings.profiles().count(), 1);
    QCOMPARE(settings.file().readString("Ghost", "PORT", ""), QByteArray("3"));
    KeyringWaits::removeNow(settings.secrets(), "A");
    KeyringWaits::removeNow(settings.secrets(), "Ghost");
}

void TestBotProfiles::savingNeedsEveryField()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\n");
    settings.profiles().load();
    const QByteArray before = settings.fileContent();
    // A single empty field, here the port, refuses the whole save, and the unchanged file shows
    // that no part of it was written.
    QCOMPARE(settings.profiles().saveCurrent(profileValues("", "h", "", "u", "p")),
             QString("All parameters must be completedin the bot configuration."));
    QCOMPARE(settings.fileContent(), before);
}

void TestBotProfiles::removingProfiles()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\nUSERPASS=pa\n[B]\nIP=b\nPORT=2\nUSERNAME=ub\nUSERPASS=pb\n"
                       "[C]\nIP=c\nUSERPASS=pc\n");
    settings.profiles().load();
    FakeProfileEditor editor;
    editor.list = {"A", "B", "C"};

    QByteArray asked;
    // Makes a confirmation callback that gives a fixed answer and notes which profile it was asked
    // about, so the test can check that the question named the current one.
    const auto answer = [&asked](bool yes) {
        return [&asked, yes](const QByteArray& name) {
            asked = name;
            return yes;
        };
    };
    // Declining is no error: the result is the same empty text as after a removal, so the count
    // has to show that nothing happened.
    QCOMPARE(settings.profiles().removeCurrent(editor, answer(false)), QString());
    QCOMPARE(settings.profiles().count(), 3);
    QCOMPARE(asked, QByteArray("A"));

    QCOMPARE(settings.profiles().removeCurrent(editor, answer(true)), QString());
    QCOMPARE(settings.profiles().count(), 2);
    QCOMPARE(settings.profiles().count(), 2);
    QCOMPARE(settings.profiles().stored().at(0).name, QByteArray("B"));
    QCOMPARE(settings.profiles().stored().at(1).name, QByteArray("C"));
    // B moves up to index 0 and becomes current, and the editor's list, label and values follow
    // it.
    QCOMPARE(settings.profiles().currentName(), QByteArray("B"));
    QCOMPARE(editor.list, (QList<QByteArray>{"B", "C"}));
    QCOMPARE(editor.label, QByteArray("B"));
    QCOMPARE(editor.values.host, QByteArray("b"));
    // Unlike adding, removing rewrites DEFAULT, which would otherwise name a section that is gone.
    QCOMPARE(settings.file().readString("CONFIG", "DEFAULT", ""), QByteArray("B"));
    QVERIFY(!settings.file().hasKey("A", "IP"));
}

void TestBotProfiles::removingTheOnlyProfileIsRefused()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\n");
    settings.profiles().load();
    FakeProfileEditor editor;
    editor.list = {"A"};
    const QByteArray before = settings.fileContent();
    // The callback would agree, so the refusal comes from the number of profiles and not from the
    // user.
    QCOMPARE(settings.profiles().removeCurrent(editor, [](const QByteArray&) { return true; }),
             QString("You can't remove your unique bot."));
    QCOMPARE(settings.fileContent(), before);
    QCOMPARE(settings.profiles().count(), 1);
}

void TestBotProfiles::removingWithNoProfileErasesNothing()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    // The current name is CONFIG, which is a section but not a profile. Erasing by that name would
    // wipe the general settings, so removal must do nothing when no profile matches.
    settings.writeFile("[CONFIG]\nDEFAULT=CONFIG\n");
    settings.profiles().load();
    FakeProfileEditor editor;
    const QByteArray before = settings.fileContent();
    QCOMPARE(settings.profiles().removeCurrent(editor, [](const QByteArray&) { return true; }), QString());
    QCOMPARE(settings.fileContent(), before);
}

void TestBotProfiles::failedWriteStopsTheOperation()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=a\nUSERPASS=p\n");
    settings.profiles().load();
    FakeProfileEditor editor;
    // Taken before the folder becomes read-only, as the reference for an untouched file.
    const QByteArray before = settings.fileContent();
    ReadOnlyFolder readOnly(QFileInfo(settings.iniPath()).absolutePath());
    // If the folder could still be written to, add() would succeed and the test would say nothing
    // about failures.
    QVERIFY(readOnly.active());
    bool failed = false;
    try {
        (void)settings.profiles().add(editor, profileValues("B", "h", "1", "u", "p"));
    } catch (const PlatformError&) {
        // A failed write arrives as an exception, not as a returned message like the refusals.
        failed = true;
    }
    QVERIFY(failed);
    // The new profile must not show anywhere after the failure: not in the list, not in the editor
    // and not in the file.
    QCOMPARE(settings.profiles().count(), 1);
    QVERIFY(editor.list.isEmpty());
    QCOMPARE(settings.fileContent(), before);
}

void TestBotProfiles::noPasswordEverReachesTheFile()
{
    TestSettings settings;
    quickenWithoutKeyring(settings);
    ScriptedPrompts prompts;
    settings.profiles().seedFirstProfile();
    settings.profiles().load();
    FakeProfileEditor editor;
    QCOMPARE(settings.profiles().add(editor, profileValues("Second", "h", "1", "u", "TopSecretOne")), QString());
    // Adding made Second the current profile, so this save replaces its password.
    QCOMPARE(settings.profiles().saveCurrent(profileValues("", "h", "1", "u", "TopSecretTwo")), QString());
    const QByteArray content = settings.fileContent();
    QVERIFY(!content.contains("ChangeMe"));
    // Both passwords begin with the same word, so one search covers the added and the saved one.
    QVERIFY(!content.contains("TopSecret"));
    KeyringWaits::removeNow(settings.secrets(), "PELLIX");
    KeyringWaits::removeNow(settings.secrets(), "Second");
}

void TestBotProfiles::legacyPasswordMovesToTheKeyring_data()
{
    // Both rows use the same file and differ only in whether the keyring can accept the passwords.
    QTest::addColumn<bool>("keyringLocked");
    QTest::addRow("the keyring takes it: it leaves the file") << false;
    QTest::addRow("the keyring is locked: it stays, the user is told once") << true;
}

// Passwords that an earlier version wrote into the settings file (USERPASS) move to the
// keyring when first read, and leave the file only once the keyring holds them.
void TestBotProfiles::legacyPasswordMovesToTheKeyring()
{
    QFETCH(bool, keyringLocked);
    // Neither outcome can be tested without a real keyring to lock and unlock, so the test is
    // skipped, not failed.
    if (!keyringExpected())
        QSKIP("needs the private keyring that the test command starts");
    TestSettings settings;
    ScriptedPrompts prompts;
    QStringList notices;
    // Set before loading, so that a notice raised at any later step is caught.
    settings.profiles().setNoticeHandler([&notices](const QString& notice) { notices.append(notice); });
    // Secrets left by an earlier test under these names could answer in place of the file.
    KeyringWaits::removeNow(settings.secrets(), "A");
    KeyringWaits::removeNow(settings.secrets(), "B");
    settings.writeFile("[CONFIG]\nDEFAULT=A\n[A]\nIP=h\nPORT=1\nUSERNAME=a\nUSERPASS=PlainOfA\n"
                       "[B]\nIP=h\nPORT=2\nUSERNAME=b\nUSERPASS=PlainOfB\n");
    settings.profiles().load();
    {
        // Lives in its own block, so its hold on the keyring ends before the checks below read
        // from it. The row that needs an open keyring unlocks it again through the same object.
        LockedKeyring locked;
        if (keyringLocked)
            QVERIFY(locked.locked());
        else
            QVERIFY(locked.unlock());
        // The password from the file is usable in both rows; a locked keyring must not block a
        // connection.
        QCOMPARE(KeyringWaits::profileNow(settings.profiles(), "A")->password, QByteArray("PlainOfA"));
        QCOMPARE(KeyringWaits::profileNow(settings.profiles(), "B")->password, QByteArray("PlainOfB"));
        // Used at once; the moves to the keyring are answered later.
        QTRY_VERIFY(!settings.secrets().writing());
    }
    // Read only after the store has finished writing, because a password leaves the file once its
    // move has been confirmed.
    const QByteArray content = settings.fileContent();
    QCOMPARE(content.contains("USERPASS=PlainOfA\n"), keyringLocked);
    QCOMPARE(content.contains("USERPASS=PlainOfB\n"), keyringLocked);
    // Two profiles fail to move, yet a single notice is expected.
    QCOMPARE(notices.size(), keyringLocked ? 1 : 0);
    if (keyringLocked) {
        // The notice must name the settings file, so the user knows where the password still
        // stands.
        QVERIFY2(notices.first().contains("A") && notices.first().contains(settings.iniPath()),
                 qPrintable(notices.first()));
    } else {
        // The other keys keep their values and order, and USERPASS remains as an empty key.
        QVERIFY(content.contains("[A]\nIP=h\nPORT=1\nUSERNAME=a\nUSERPASS=\n"));
        settings.restart(); // the answer must come from the keyring
        QCOMPARE(KeyringWaits::fetchNow(settings.secrets(), "A").secret, QByteArray("PlainOfA"));
        QCOMPARE(KeyringWaits::fetchNow(settings.secrets(), "B").secret, QByteArray("PlainOfB"));
    }
    // The notice handler is the only channel used; no message may appear through the prompts in
    // either row.
    QCOMPARE(prompts.messages(), QStringList());
    KeyringWaits::removeNow(settings.secrets(), "A");
    KeyringWaits::removeNow(settings.secrets(), "B");
}

// The event loop of the QCoreApplication made here is what lets the waits for the keyring be
// answered, without a display.
QTEST_GUILESS_MAIN(TestBotProfiles)
#include "tst_botprofiles.moc"
