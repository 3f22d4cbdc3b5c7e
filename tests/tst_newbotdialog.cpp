#include "app/ProgramWindows.h"
#include "core/BotProfiles.h"
#include "core/SettingsFile.h"
#include "core/SharedState.h"
#include "support/DialogTesting.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"
#include "support/WriteLimit.h"
#include "ui/NewBotDialog.h"
#include "ui/OptionsDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
const char* const Edits[] = {"nameEdit", "hostEdit", "portEdit", "userNameEdit", "passwordEdit"};

QLineEdit* newBotEdit(const char* name)
{
    return FindControl<QLineEdit>(newBotDialog, name);
}

void fillNewBot(const QStringList& texts)
{
    for (int i = 0; i < 5; ++i)
        newBotEdit(Edits[i])->setText(texts[i]);
}

QStringList newBotTexts()
{
    QStringList texts;
    for (const char* name : Edits)
        texts.append(newBotEdit(name)->text());
    return texts;
}

QStringList profileList()
{
    QStringList names;
    const auto* list = FindControl<QListWidget>(optionsDialog, "profileList");
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// The options dialog's profile label and four edits, as one text.
QString shownProfile()
{
    QStringList texts{FindControl<QLabel>(optionsDialog, "profileNameLabel")->text()};
    for (const char* name : {"hostEdit", "portEdit", "userNameEdit", "passwordEdit"})
        texts.append(FindControl<QLineEdit>(optionsDialog, name)->text());
    return texts.join(QLatin1Char('|'));
}

// "&New Bot" in the options dialog, with `inside` run while the new-bot dialog is open; the
// new-bot dialog's OK ends it.
void runNewBot(const std::function<void()>& inside)
{
    QTimer::singleShot(0, newBotDialog, [inside] {
        QVERIFY(newBotDialog->isVisible());
        inside();
        FindControl<QPushButton>(newBotDialog, "okButton")->click();
        if (newBotDialog->isVisible())
            newBotDialog->reject();
    });
    FindControl<QPushButton>(optionsDialog, "newBotButton")->click();
}

void openOptions()
{
    optionsDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(optionsDialog));
}
} // namespace

class TestNewBotDialog : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void okAtOnceOnFirstRun();
    void addedProfileBecomesCurrent();
    void missingField_data();
    void missingField();
    void duplicateName();
    void portNotCheckedForNumber();
    void cancelChangesNothing();
    void writeFailureStillCloses();
    void picture();
};

void TestNewBotDialog::window()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;

    QCOMPARE(newBotDialog->windowTitle(), QStringLiteral("newBotDialog"));
    QVERIFY(newBotDialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(newBotDialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!newBotDialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(newBotTexts(), (QStringList{"Pellix", "127.0.0.1", "5555", "Lamer", "Hushabye"}));
    QCOMPARE(newBotEdit("passwordEdit")->echoMode(), QLineEdit::Password);
    const QList<QPair<const char*, QString>> labels{{"nameLabel", "Bot's name : "},
                                                    {"hostLabel", "Bot's adress : "},
                                                    {"portLabel", "Bot's port : "},
                                                    {"userNameLabel", "User Name : "},
                                                    {"passwordLabel", "User Password : "}};
    for (const auto& [name, text] : labels)
        QCOMPARE(FindControl<QLabel>(newBotDialog, name)->text(), text);
    QCOMPARE(FindControl<QPushButton>(newBotDialog, "okButton")->text(), QStringLiteral("&OK"));
    QCOMPARE(FindControl<QPushButton>(newBotDialog, "cancelButton")->text(), QStringLiteral("&Cancel"));
}

void TestNewBotDialog::okAtOnceOnFirstRun()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    openOptions();

    runNewBot([] {});
    QVERIFY(!newBotDialog->isVisible());
    QCOMPARE(newBotDialog->result(), int(QDialog::Accepted));
    // The duplicate check is exact: "Pellix" is added next to "PELLIX" ...
    QCOMPARE(prompts.errors(), QStringList());
    QCOMPARE(profileList(), (QStringList{"PELLIX", "Pellix"}));
    QCOMPARE(shownProfile(), QStringLiteral("Pellix|127.0.0.1|5555|Lamer|Hushabye"));
    QCOMPARE(programState.ProfileName, QByteArray("Pellix"));
    QCOMPARE(programState.NextProfileSlot, quint8(3));
    // ... while the settings file holds both in one section.
    QList<QByteArray> sections;
    settingsFile->readSections(sections);
    QCOMPARE(sections, (QByteArrayList{"CONFIG", "PELLIX"}));
    QCOMPARE(settingsFile->readString("PELLIX", "NAME", {}), QByteArray("Pellix"));
    QCOMPARE(settingsFile->readString("PELLIX", "PORT", {}), QByteArray("5555"));
    QCOMPARE(settingsFile->readString("PELLIX", "USERNAME", {}), QByteArray("Lamer"));
    QCOMPARE(settingsFile->readString("PELLIX", "USERPASS", "<missing>"), QByteArray(""));
    // The options dialog's OK writes the default, not the addition.
    QCOMPARE(settingsFile->readString("CONFIG", "DEFAULT", {}), QByteArray("PELLIX"));
}

void TestNewBotDialog::addedProfileBecomesCurrent()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    openOptions();

    runNewBot([] { fillNewBot({"Alpha", "alpha.example.org", "3333", "bob", "s3cret"}); });
    QCOMPARE(profileList(), (QStringList{"PELLIX", "Alpha"}));
    QCOMPARE(shownProfile(), QStringLiteral("Alpha|alpha.example.org|3333|bob|s3cret"));
    QCOMPARE(FindControl<QListWidget>(optionsDialog, "profileList")->currentItem()->text(), QStringLiteral("Alpha"));
    QCOMPARE(SectionKeys(settings.fileContent(), "Alpha"),
             (QByteArrayList{"NAME", "IP", "PORT", "USERNAME", "USERPASS"}));
    QCOMPARE(settingsFile->readString("Alpha", "IP", {}), QByteArray("alpha.example.org"));
    const BotProfile* bot = findStoredProfile("Alpha");
    QVERIFY(bot);
    QCOMPARE(bot->password, QByteArray("s3cret"));
    // The new profile is the one a connection uses.
    QVERIFY(chooseConnectionTarget());
    QCOMPARE(connectionTarget.host, QByteArray("alpha.example.org"));
    QCOMPARE(connectionTarget.port, 3333);
    // The options dialog's OK stores it as the default.
    FindControl<QPushButton>(optionsDialog, "okButton")->click();
    QCOMPARE(settingsFile->readString("CONFIG", "DEFAULT", {}), QByteArray("Alpha"));
}

void TestNewBotDialog::missingField_data()
{
    QTest::addColumn<int>("field");
    QTest::addRow("name") << 0;
    QTest::addRow("address") << 1;
    QTest::addRow("port") << 2;
    QTest::addRow("user name") << 3;
    QTest::addRow("password") << 4;
}

void TestNewBotDialog::missingField()
{
    QFETCH(int, field);
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    openOptions();
    const QByteArray before = settings.fileContent();

    runNewBot([field] { newBotEdit(Edits[field])->clear(); });
    QVERIFY(!newBotDialog->isVisible());
    QCOMPARE(prompts.errors(),
             QStringList{QStringLiteral("All parameters must be completed in the bot configuration.")});
    QCOMPARE(settings.fileContent(), before);
    QCOMPARE(profileList(), QStringList{QStringLiteral("PELLIX")});
    QCOMPARE(programState.ProfileName, QByteArray("PELLIX"));
    // The edits keep what the user left in them.
    QVERIFY(newBotEdit(Edits[field])->text().isEmpty());
}

void TestNewBotDialog::duplicateName()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    openOptions();

    runNewBot([] { fillNewBot({"A", "a.example.org", "1", "u", "p"}); });
    QCOMPARE(prompts.errors(), QStringList());
    const QByteArray afterFirst = settings.fileContent();

    QStringList shownAtSecondShowing;
    runNewBot([&shownAtSecondShowing] { shownAtSecondShowing = newBotTexts(); });
    QCOMPARE(shownAtSecondShowing, (QStringList{"A", "a.example.org", "1", "u", "p"}));
    QVERIFY(!newBotDialog->isVisible());
    QCOMPARE(prompts.errors(), QStringList{QStringLiteral("This bot already exists")});
    QCOMPARE(settings.fileContent(), afterFirst);
    QCOMPARE(profileList(), (QStringList{"PELLIX", "A"}));
}

void TestNewBotDialog::portNotCheckedForNumber()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    openOptions();

    runNewBot([] { fillNewBot({"B", " spaced host ", "abc", "u", "p"}); });
    QCOMPARE(prompts.errors(), QStringList());
    QCOMPARE(settingsFile->readString("B", "PORT", {}), QByteArray("abc"));
    QCOMPARE(findStoredProfile("B")->host, QByteArray(" spaced host "));
}

void TestNewBotDialog::cancelChangesNothing()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    openOptions();
    const QByteArray before = settings.fileContent();

    QTimer::singleShot(0, newBotDialog, [] {
        newBotEdit("nameEdit")->setText(QStringLiteral("Typed"));
        FindControl<QPushButton>(newBotDialog, "cancelButton")->click();
    });
    FindControl<QPushButton>(optionsDialog, "newBotButton")->click();
    QCOMPARE(newBotDialog->result(), int(QDialog::Rejected));
    QCOMPARE(settings.fileContent(), before);
    QCOMPARE(profileList(), QStringList{QStringLiteral("PELLIX")});
    QCOMPARE(newBotEdit("nameEdit")->text(), QStringLiteral("Typed"));
}

void TestNewBotDialog::writeFailureStillCloses()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    openOptions();

    QTimer::singleShot(0, newBotDialog, [&settings] {
        fillNewBot({"Zed", "z.example.org", "1", "u", "p"});
        // A new section no longer fits into the file.
        const WriteLimit limit(rlim_t(settings.fileContent().size()));
        FindControl<QPushButton>(newBotDialog, "okButton")->click();
    });
    FindControl<QPushButton>(optionsDialog, "newBotButton")->click();
    QVERIFY(!newBotDialog->isVisible());
    QCOMPARE(newBotDialog->result(), int(QDialog::Accepted));
    QCOMPARE(prompts.errors().size(), 1);
    QVERIFY(prompts.errors().first().contains(QStringLiteral("Unable to write")));
    QCOMPARE(profileList(), QStringList{QStringLiteral("PELLIX")});
    QVERIFY(!findStoredProfile("Zed"));
    QCOMPARE(programState.ProfileName, QByteArray("PELLIX"));
}

void TestNewBotDialog::picture()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    newBotDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(newBotDialog));
    SaveScreenshot(*newBotDialog, QStringLiteral("newbot"));
    QVERIFY(!newBotDialog->grab().isNull());
}

QTEST_MAIN(TestNewBotDialog)
#include "tst_newbotdialog.moc"
