#include "app/ProgramWindows.h"
#include "core/BotProfiles.h"
#include "core/SecretStore.h"
#include "core/SettingsFile.h"
#include "core/SharedState.h"
#include "support/DialogTesting.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"
#include "support/WriteLimit.h"
#include "ui/MainWindow.h"
#include "ui/OptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {
const char* const ConsoleBoxes[] = {"privateMessagesBox", "publicTalkBox",     "channelModesBox",  "joinsPartsBox",
                                    "botLinksBox",        "serverMessagesBox", "wallopsBox",       "userCommandsBox",
                                    "botNoticesBox",      "fileTransfersBox",  "rawServerTextBox", "debugMessagesBox"};
const char* const DoubleClickButtons[] = {
    "doubleClickBootButton",  "doubleClickInfoButton",   "doubleClickAddressButton", "doubleClickNoteButton",
    "doubleClickMatchButton", "doubleClickIgnoreButton", "doubleClickNothingButton"};
const char* const DoubleClickKeys[] = {"DBBOOT",     "DBDSPYINFO", "DBDSPYADRESS", "DBSENDNOTE",
                                       "DBGETMATCH", "DBIGNORE",   "DBNOTHING"};

// A settings file whose first profile is the current one; each profile gets a plain password
// and its own host, port and user name; `firstProfileKeys` are lines added to the first.
QByteArray settingsWith(const QList<QByteArray>& profiles, const QByteArray& firstProfileKeys = {})
{
    QByteArray text = "[CONFIG]\nSTARTUP=FALSE\nDEFAULT=" + profiles.first() + "\nLOGFILE=logging.txt\n";
    int port = 4000;
    for (const QByteArray& name : profiles) {
        text += '[' + name + "]\nNAME=" + name + "\nIP=" + name.toLower() +
                ".example.org\nPORT=" + QByteArray::number(++port) + "\nUSERNAME=user" + name + "\nUSERPASS=pass" +
                name + '\n';
        if (name == profiles.first())
            text += firstProfileKeys;
    }
    return text;
}

template <typename Control> Control* option(const char* name)
{
    return FindControl<Control>(optionsDialog, name);
}

QCheckBox* box(const char* name)
{
    return option<QCheckBox>(name);
}

QString consolePattern()
{
    QString pattern;
    for (const char* name : ConsoleBoxes)
        pattern += box(name)->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
    return pattern;
}

QString selectedDoubleClickButton()
{
    for (const char* name : DoubleClickButtons)
        if (option<QRadioButton>(name)->isChecked())
            return QLatin1String(name);
    return {};
}

QStringList profileList()
{
    QStringList names;
    const auto* list = option<QListWidget>("profileList");
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// The four profile edits and the profile label, as one text.
QString shownProfile()
{
    return QStringList{option<QLabel>("profileNameLabel")->text(), option<QLineEdit>("hostEdit")->text(),
                       option<QLineEdit>("portEdit")->text(), option<QLineEdit>("userNameEdit")->text(),
                       option<QLineEdit>("passwordEdit")->text()}
        .join(QLatin1Char('|'));
}

QString mainWindowBotName()
{
    return FindControl<QLabel>(mainWindow, "Label2")->text();
}

QByteArray stored(const QByteArray& section, const QByteArray& key)
{
    return settingsFile->readString(section, key, "<missing>");
}

void clickOk()
{
    option<QPushButton>("okButton")->click();
}

void showOptions()
{
    optionsDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(optionsDialog));
}

void clickListItem(int row)
{
    auto* list = option<QListWidget>("profileList");
    option<QTabWidget>("tabs")->setCurrentIndex(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}
} // namespace

class TestOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void controlsByName();
    void firstShowingAfterFirstRun();
    void booleansInAnyCase_data();
    void booleansInAnyCase();
    void enablingRules_data();
    void enablingRules();
    void consoleModes_data();
    void consoleModes();
    void sentencesLoaded_data();
    void sentencesLoaded();
    void sentencesStored_data();
    void sentencesStored();
    void emptySentencesEditKeepsStored();
    void doubleClickAction_data();
    void doubleClickAction();
    void okStoresInKeyOrder();
    void okWithEmptyProfileList();
    void okClosesWhenWriteFails();
    void cancelKeepsControlsAndFile();
    void opensOnLastTabShown();
    void pickProfileThenOk();
    void saveProfile();
    void saveWithEmptyField();
    void removeProfile_data();
    void removeProfile();
    void removeUniqueProfile();
    void browseLogFile_data();
    void browseLogFile();
    void oddSettingsFileOpens();
    void pictures();
};

void TestOptionsDialog::controlsByName()
{
    struct Control
    {
        const char* name;
        const char* className;
        const char* caption; // nullptr: no caption to check
    };
    static const Control controls[] = {
        {"tabs", "QTabWidget", nullptr},
        {"okButton", "QPushButton", "&Ok"},
        {"cancelButton", "QPushButton", "&Cancel"},
        // Bot configuration.
        {"hostLabel", "QLabel", "Bot's adress : "},
        {"hostEdit", "QLineEdit", nullptr},
        {"portLabel", "QLabel", "Bot's port : "},
        {"portEdit", "QLineEdit", nullptr},
        {"userNameLabel", "QLabel", "User Name : "},
        {"userNameEdit", "QLineEdit", nullptr},
        {"passwordLabel", "QLabel", "User Password : "},
        {"passwordEdit", "QLineEdit", nullptr},
        {"currentBotCaption", "QLabel", "Bot : "},
        {"profileNameLabel", "QLabel", nullptr},
        {"saveProfileButton", "QPushButton", "S&ave"},
        {"profileList", "QListWidget", nullptr},
        {"newBotButton", "QPushButton", "&New Bot"},
        {"removeBotButton", "QPushButton", "&Remove"},
        // Console configuration.
        {"descriptionHeading", "QLabel", "Description :"},
        {"flagHeading", "QLabel", "Respective flag :"},
        {"privateMessagesBox", "QCheckBox", "Private msgs/ctcps to the bot"},
        {"publicTalkBox", "QCheckBox", "Public talk and ctcps on the channel"},
        {"channelModesBox", "QCheckBox", "Kicks/bans/mode changes on the channel"},
        {"joinsPartsBox", "QCheckBox", "Joins/parts/nick changes/signoffs/etc on the channel"},
        {"botLinksBox", "QCheckBox", "Bot links/unlinks/userfile-sharing"},
        {"serverMessagesBox", "QCheckBox", "Server messages and connect/disconnects"},
        {"wallopsBox", "QCheckBox", "Msgs between IRCops (wallops)"},
        {"userCommandsBox", "QCheckBox", "User commands (dcc and msg)"},
        {"botNoticesBox", "QCheckBox", "Other bot notices [HIGHLY RECOMMANDED]"},
        {"fileTransfersBox", "QCheckBox", "File transfers and file-area commands"},
        {"rawServerTextBox", "QCheckBox", "All raw text from the server"},
        {"debugMessagesBox", "QCheckBox", "Debug messages that only coders would care about"},
        {"privateMessagesFlag", "QLabel", "M"},
        {"publicTalkFlag", "QLabel", "P"},
        {"channelModesFlag", "QLabel", "K"},
        {"joinsPartsFlag", "QLabel", "J"},
        {"botLinksFlag", "QLabel", "B"},
        {"serverMessagesFlag", "QLabel", "S"},
        {"wallopsFlag", "QLabel", "W"},
        {"userCommandsFlag", "QLabel", "C"},
        {"botNoticesFlag", "QLabel", "O"},
        {"fileTransfersFlag", "QLabel", "X"},
        {"rawServerTextFlag", "QLabel", "R"},
        {"debugMessagesFlag", "QLabel", "D"},
        {"consoleNote", "QLabel", "Notes: All flags depends of your user flag on the bot. Ask to your masters for it."},
        // Action on the bot; the main window reads the sentences, the away box and its reason by
        // name and kind.
        {"sentencesLabel", "QLabel", "Sentences to write :"},
        {"sentencesEdit", "QPlainTextEdit", nullptr},
        {"awayOnConnectBox", "QCheckBox", "Be away"},
        {"awayReasonLabel", "QLabel", "Reason :"},
        {"awayReasonEdit", "QLineEdit", nullptr},
        {"readNotesBox", "QCheckBox", "Read your notes"},
        {"notesOnBotButton", "QRadioButton", "On the bot"},
        {"notesWithQuillboxButton", "QRadioButton", "with Quillbox (c)"},
        {"browseNotesReaderButton", "QPushButton", "Parcourir"},
        {"reconnectBox", "QCheckBox", "Reconnect automaticly"},
        {"revengeBox", "QCheckBox", "Revenge mode (check flags)"},
        {"revengeReasonLabel", "QLabel", "Reason :"},
        {"revengeReasonEdit", "QLineEdit", nullptr},
        {"ignoreBooterBox", "QCheckBox", "Put user in the ignore list"},
        {"doubleClickBootButton", "QRadioButton", "Boot"},
        {"doubleClickInfoButton", "QRadioButton", "Display info"},
        {"doubleClickAddressButton", "QRadioButton", "Display adress"},
        {"doubleClickNoteButton", "QRadioButton", "Send a note"},
        {"doubleClickMatchButton", "QRadioButton", "Get the match"},
        {"doubleClickIgnoreButton", "QRadioButton", "Ignore"},
        {"doubleClickNothingButton", "QRadioButton", "Nothing"},
        // Others.
        {"echoBox", "QCheckBox", "Echo On"},
        {"autoDisconnectBox", "QCheckBox", "Automaticly disconnect after :"},
        {"autoDisconnectMinutesEdit", "QLineEdit", nullptr},
        {"minutesLabel", "QLabel", "minutes."},
        {"logMessagesBox", "QCheckBox", "Log all messages."},
        {"logFileLabel", "QLabel", "file :"},
        {"logFileEdit", "QLineEdit", nullptr},
        {"browseLogFileButton", "QPushButton", "Parcourir"},
        {"beepOnNickBox", "QCheckBox", "Beep if message contains your nick"},
        {"botSavesConfigBox", "QCheckBox", "Bot save configuration (ask to your masters for it)"},
        {"ignoreListLabel", "QLabel", "Ignore list :"},
        {"ignoreList", "QListWidget", nullptr},
        {"aboutButton", "QPushButton", "&About"},
    };
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;

    for (const Control& expected : controls) {
        const QWidget* control = optionsDialog->findChild<QWidget*>(QString::fromLatin1(expected.name));
        QVERIFY2(control, expected.name);
        QVERIFY2(QLatin1String(control->metaObject()->className()) == QLatin1String(expected.className), expected.name);
        if (expected.caption)
            QVERIFY2(control->property("text").toString() == QString::fromUtf8(expected.caption), expected.name);
    }
}

void TestOptionsDialog::firstShowingAfterFirstRun()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    showOptions();

    QCOMPARE(optionsDialog->windowTitle(), QStringLiteral("Options"));
    QVERIFY(optionsDialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!optionsDialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!optionsDialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    auto* tabs = option<QTabWidget>("tabs");
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Bot configuration"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Console configuration"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Action on the bot"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Others"));
    QCOMPARE(tabs->currentIndex(), 2);

    QCOMPARE(profileList(), QStringList{QStringLiteral("PELLIX")});
    QCOMPARE(shownProfile(), QStringLiteral("PELLIX|127.0.0.1|3333|MyUserName|ChangeMe"));
    QCOMPARE(option<QLineEdit>("passwordEdit")->echoMode(), QLineEdit::Password);
    QCOMPARE(option<QLabel>("profileNameLabel")->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    QCOMPARE(consolePattern(), QStringLiteral("............"));
    QCOMPARE(option<QPlainTextEdit>("sentencesEdit")->toPlainText(), QString());
    QVERIFY(!box("awayOnConnectBox")->isChecked());
    QCOMPARE(option<QLineEdit>("awayReasonEdit")->text(), QStringLiteral("Coca-Cola time"));
    QVERIFY(!option<QLineEdit>("awayReasonEdit")->isEnabled());
    QVERIFY(!option<QLabel>("awayReasonLabel")->isEnabled());
    QCOMPARE(option<QLineEdit>("revengeReasonEdit")->text(), QStringLiteral("Lamer !"));
    QVERIFY(!option<QLineEdit>("revengeReasonEdit")->isEnabled());
    QCOMPARE(selectedDoubleClickButton(), QStringLiteral("doubleClickNoteButton"));
    QCOMPARE(option<QLineEdit>("autoDisconnectMinutesEdit")->text(), QStringLiteral("60"));
    QVERIFY(!option<QLineEdit>("autoDisconnectMinutesEdit")->isEnabled());
    QVERIFY(!option<QLabel>("minutesLabel")->isEnabled());
    QCOMPARE(option<QLineEdit>("logFileEdit")->text(), QStringLiteral("logging.txt"));
    QVERIFY(!option<QLineEdit>("logFileEdit")->isEnabled());
    QVERIFY(!option<QPushButton>("browseLogFileButton")->isEnabled());
    for (const char* name : {"reconnectBox", "revengeBox", "ignoreBooterBox", "echoBox", "autoDisconnectBox",
                             "logMessagesBox", "beepOnNickBox", "botSavesConfigBox"})
        QVERIFY2(!box(name)->isChecked(), name);

    // The controls that do nothing.
    QVERIFY(!box("readNotesBox")->isEnabled());
    QVERIFY(option<QRadioButton>("notesOnBotButton")->isChecked());
    QVERIFY(!option<QRadioButton>("notesOnBotButton")->isEnabled());
    QVERIFY(!option<QRadioButton>("notesWithQuillboxButton")->isEnabled());
    QVERIFY(!option<QPushButton>("browseNotesReaderButton")->isEnabled());
    QVERIFY(!option<QListWidget>("ignoreList")->isEnabled());
    QCOMPARE(option<QListWidget>("ignoreList")->count(), 0);
}

void TestOptionsDialog::booleansInAnyCase_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<bool>("ticked");
    QTest::addRow("ECHOON TRUE") << QByteArray("ECHOON") << QByteArray("TRUE") << "echoBox" << true;
    QTest::addRow("ECHOON true") << QByteArray("ECHOON") << QByteArray("true") << "echoBox" << true;
    QTest::addRow("ECHOON tRuE") << QByteArray("ECHOON") << QByteArray("tRuE") << "echoBox" << true;
    QTest::addRow("ECHOON 1") << QByteArray("ECHOON") << QByteArray("1") << "echoBox" << false;
    QTest::addRow("ECHOON YES") << QByteArray("ECHOON") << QByteArray("YES") << "echoBox" << false;
    QTest::addRow("ECHOON empty") << QByteArray("ECHOON") << QByteArray("") << "echoBox" << false;
    QTest::addRow("ECHOON TRUE with space") << QByteArray("ECHOON") << QByteArray("TRUE x") << "echoBox" << false;
    QTest::addRow("OCBEAWAY True") << QByteArray("OCBEAWAY") << QByteArray("True") << "awayOnConnectBox" << true;
    QTest::addRow("OBRECONNECT true") << QByteArray("OBRECONNECT") << QByteArray("true") << "reconnectBox" << true;
    QTest::addRow("OBREVENGE TRUE") << QByteArray("OBREVENGE") << QByteArray("TRUE") << "revengeBox" << true;
    QTest::addRow("OBPUTIGNORE true") << QByteArray("OBPUTIGNORE") << QByteArray("true") << "ignoreBooterBox" << true;
    QTest::addRow("AUTODISCONNECT true") << QByteArray("AUTODISCONNECT") << QByteArray("true") << "autoDisconnectBox"
                                         << true;
    QTest::addRow("LOGMSGS TRUE") << QByteArray("LOGMSGS") << QByteArray("TRUE") << "logMessagesBox" << true;
    QTest::addRow("BEEPMSGNICK true") << QByteArray("BEEPMSGNICK") << QByteArray("true") << "beepOnNickBox" << true;
    QTest::addRow("BOTSAVECONFIG TrUe") << QByteArray("BOTSAVECONFIG") << QByteArray("TrUe") << "botSavesConfigBox"
                                        << true;
    QTest::addRow("BOTSAVECONFIG FALSE") << QByteArray("BOTSAVECONFIG") << QByteArray("FALSE") << "botSavesConfigBox"
                                         << false;
}

void TestOptionsDialog::booleansInAnyCase()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QString, boxName);
    QFETCH(bool, ticked);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, key + '=' + value + '\n'));
    ProgramWindows windows;

    QCOMPARE(box(boxName.toLatin1().constData())->isChecked(), ticked);
    // Stored back in the one spelling.
    clickOk();
    QCOMPARE(stored("A", key), ticked ? QByteArray("TRUE") : QByteArray("FALSE"));
}

void TestOptionsDialog::enablingRules_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QStringList>("dependants");
    QTest::addRow("Be away") << QByteArray("OCBEAWAY") << "awayOnConnectBox"
                             << QStringList{"awayReasonLabel", "awayReasonEdit"};
    QTest::addRow("Revenge mode") << QByteArray("OBREVENGE") << "revengeBox"
                                  << QStringList{"revengeReasonLabel", "revengeReasonEdit"};
    QTest::addRow("Automaticly disconnect") << QByteArray("AUTODISCONNECT") << "autoDisconnectBox"
                                            << QStringList{"autoDisconnectMinutesEdit", "minutesLabel"};
    QTest::addRow("Log all messages") << QByteArray("LOGMSGS") << "logMessagesBox"
                                      << QStringList{"logFileEdit", "logFileLabel", "browseLogFileButton"};
}

void TestOptionsDialog::enablingRules()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, boxName);
    QFETCH(QStringList, dependants);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, key + "=TRUE\n"));
    ProgramWindows windows;
    showOptions();
    const auto allEnabled = [&](bool enabled) {
        for (const QString& name : dependants)
            if (option<QWidget>(name.toLatin1().constData())->isEnabled() != enabled)
                return false;
        return true;
    };

    QCOMPARE(box(boxName.toLatin1().constData())->isChecked(), true);
    QVERIFY(allEnabled(true));
    box(boxName.toLatin1().constData())->click();
    QVERIFY(allEnabled(false));
    box(boxName.toLatin1().constData())->click();
    QVERIFY(allEnabled(true));
}

void TestOptionsDialog::consoleModes_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QByteArray>("storedBack");
    QTest::addRow("missing") << QByteArray() << "............" << QByteArray("-m-p-k-j-b-s-w-c-o-x-r-d");
    QTest::addRow("+m-p") << QByteArray("CONSOLE=+m-p\n") << "x..........." << QByteArray("+m-p-k-j-b-s-w-c-o-x-r-d");
    QTest::addRow("+M") << QByteArray("CONSOLE=+M\n") << "............" << QByteArray("-m-p-k-j-b-s-w-c-o-x-r-d");
    QTest::addRow("odd length") << QByteArray("CONSOLE=+m+p+k+j+b+s+w+c+o+x+r+\n") << "xxxxxxxxxxx."
                                << QByteArray("+m+p+k+j+b+s+w+c+o+x+r-d");
    QTest::addRow("empty") << QByteArray("CONSOLE=\n") << "............" << QByteArray("-m-p-k-j-b-s-w-c-o-x-r-d");
    QTest::addRow("FALSE") << QByteArray("CONSOLE=FALSE\n") << "............" << QByteArray("-m-p-k-j-b-s-w-c-o-x-r-d");
    QTest::addRow("all") << QByteArray("CONSOLE=+m+p+k+j+b+s+w+c+o+x+r+d\n") << "xxxxxxxxxxxx"
                         << QByteArray("+m+p+k+j+b+s+w+c+o+x+r+d");
    QTest::addRow("out of order") << QByteArray("CONSOLE=+o+m\n") << "x.......x..."
                                  << QByteArray("+m-p-k-j-b-s-w-c+o-x-r-d");
}

void TestOptionsDialog::consoleModes()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, boxes);
    QFETCH(QByteArray, storedBack);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, line));
    ProgramWindows windows;

    QCOMPARE(consolePattern(), boxes);
    clickOk();
    QCOMPARE(stored("A", "CONSOLE"), storedBack);
}

void TestOptionsDialog::sentencesLoaded_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("text");
    QTest::addRow("none") << QByteArray() << "";
    QTest::addRow("in order") << QByteArray("SENTENCE0=hello\nSENTENCE1=.bots\n") << "hello\n.bots";
    QTest::addRow("gaps close up") << QByteArray("SENTENCE1=b\nSENTENCE2=\nSENTENCE3=d\n") << "b\nd";
    QTest::addRow("only the last") << QByteArray("SENTENCE0=\nSENTENCE4=last\n") << "last";
    QTest::addRow("file order does not matter") << QByteArray("SENTENCE4=e\nSENTENCE0=a\n") << "a\ne";
    QTest::addRow("a sixth is not read") << QByteArray("SENTENCE5=six\n") << "";
}

void TestOptionsDialog::sentencesLoaded()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, text);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, lines));
    ProgramWindows windows;

    QCOMPARE(option<QPlainTextEdit>("sentencesEdit")->toPlainText(), text);
}

void TestOptionsDialog::sentencesStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArrayList>("sentences");
    QTest::addRow("one line") << "one" << QByteArrayList{"one", "", "", "", ""};
    QTest::addRow("final line break") << "one\ntwo\n" << QByteArrayList{"one", "two", "", "", ""};
    QTest::addRow("empty line kept in place") << "a\n\nc" << QByteArrayList{"a", "", "c", "", ""};
    QTest::addRow("only five") << "1\n2\n3\n4\n5\n6\n7" << QByteArrayList{"1", "2", "3", "4", "5"};
    QTest::addRow("one empty line") << "\n" << QByteArrayList{"", "", "", "", ""};
}

void TestOptionsDialog::sentencesStored()
{
    QFETCH(QString, text);
    QFETCH(QByteArrayList, sentences);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, "SENTENCE0=old0\nSENTENCE1=old1\nSENTENCE2=old2\nSENTENCE3=old3\n"
                                           "SENTENCE4=old4\n"));
    ProgramWindows windows;

    option<QPlainTextEdit>("sentencesEdit")->setPlainText(text);
    clickOk();
    for (int n = 0; n < 5; ++n)
        QCOMPARE(stored("A", "SENTENCE" + QByteArray::number(n)), sentences[n]);
}

void TestOptionsDialog::emptySentencesEditKeepsStored()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, "SENTENCE0=old0\nSENTENCE2=old2\n"));
    ProgramWindows windows;

    option<QPlainTextEdit>("sentencesEdit")->clear();
    clickOk();
    QCOMPARE(stored("A", "SENTENCE0"), QByteArray("old0"));
    QCOMPARE(stored("A", "SENTENCE1"), QByteArray("<missing>"));
    QCOMPARE(stored("A", "SENTENCE2"), QByteArray("old2"));
    QCOMPARE(stored("A", "CONSOLE"), QByteArray("-m-p-k-j-b-s-w-c-o-x-r-d"));
}

void TestOptionsDialog::doubleClickAction_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("selected");
    QTest::addRow("defaults") << QByteArray() << "doubleClickNoteButton";
    QTest::addRow("ignore and send a note")
        << QByteArray("DBSENDNOTE=TRUE\nDBIGNORE=TRUE\n") << "doubleClickIgnoreButton";
    QTest::addRow("boot, send a note by default") << QByteArray("DBBOOT=TRUE\n") << "doubleClickNoteButton";
    QTest::addRow("boot alone") << QByteArray("DBBOOT=TRUE\nDBSENDNOTE=FALSE\n") << "doubleClickBootButton";
    QTest::addRow("nothing in lower case")
        << QByteArray("DBSENDNOTE=FALSE\nDBNOTHING=true\n") << "doubleClickNothingButton";
    QTest::addRow("all seven false") << QByteArray("DBBOOT=FALSE\nDBDSPYINFO=FALSE\nDBDSPYADRESS=FALSE\n"
                                                   "DBSENDNOTE=FALSE\nDBGETMATCH=FALSE\nDBIGNORE=FALSE\n"
                                                   "DBNOTHING=FALSE\n")
                                     << "";
}

void TestOptionsDialog::doubleClickAction()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, selected);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, lines));
    ProgramWindows windows;

    QCOMPARE(selectedDoubleClickButton(), selected);
    clickOk();
    for (int i = 0; i < 7; ++i)
        QCOMPARE(stored("A", DoubleClickKeys[i]),
                 selected == QLatin1String(DoubleClickButtons[i]) ? QByteArray("TRUE") : QByteArray("FALSE"));

    // The buttons stay one exclusive group after loading.
    option<QRadioButton>("doubleClickInfoButton")->click();
    QCOMPARE(selectedDoubleClickButton(), QStringLiteral("doubleClickInfoButton"));
    option<QRadioButton>("doubleClickMatchButton")->click();
    QCOMPARE(selectedDoubleClickButton(), QStringLiteral("doubleClickMatchButton"));
}

void TestOptionsDialog::okStoresInKeyOrder()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    showOptions();

    box("privateMessagesBox")->click();
    box("botNoticesBox")->click();
    option<QPlainTextEdit>("sentencesEdit")->setPlainText(QStringLiteral("hello all"));
    box("awayOnConnectBox")->click();
    option<QLineEdit>("awayReasonEdit")->setText(QStringLiteral("caf\u00e9 time"));
    box("autoDisconnectBox")->click();
    option<QLineEdit>("autoDisconnectMinutesEdit")->setText(QStringLiteral("abc"));
    option<QRadioButton>("doubleClickAddressButton")->click();
    clickOk();

    QVERIFY(!optionsDialog->isVisible());
    QCOMPARE(optionsDialog->result(), int(QDialog::Accepted));
    QCOMPARE(mainWindowBotName(), QStringLiteral("PELLIX"));
    const QByteArray content = settings.fileContent();
    QCOMPARE(SectionKeys(content, "CONFIG"), (QByteArrayList{"STARTUP", "DEFAULT", "LOGFILE"}));
    QCOMPARE(SectionKeys(content, "PELLIX"),
             (QByteArrayList{"NAME",           "IP",          "PORT",      "USERNAME",    "USERPASS",
                             "CONSOLE",        "SENTENCE0",   "SENTENCE1", "SENTENCE2",   "SENTENCE3",
                             "SENTENCE4",      "OCBEAWAY",    "OCREASON",  "OBRECONNECT", "OBREVENGE",
                             "OBREASON",       "OBPUTIGNORE", "DBBOOT",    "DBDSPYINFO",  "DBDSPYADRESS",
                             "DBSENDNOTE",     "DBGETMATCH",  "DBIGNORE",  "DBNOTHING",   "ECHOON",
                             "AUTODISCONNECT", "ADTIME",      "LOGMSGS",   "BEEPMSGNICK", "BOTSAVECONFIG"}));
    QCOMPARE(stored("CONFIG", "DEFAULT"), QByteArray("PELLIX"));
    QCOMPARE(stored("CONFIG", "LOGFILE"), QByteArray("logging.txt"));
    QCOMPARE(stored("PELLIX", "CONSOLE"), QByteArray("+m-p-k-j-b-s-w-c+o-x-r-d"));
    QCOMPARE(stored("PELLIX", "SENTENCE0"), QByteArray("hello all"));
    QCOMPARE(stored("PELLIX", "OCBEAWAY"), QByteArray("TRUE"));
    QCOMPARE(stored("PELLIX", "OCREASON"), QByteArray("caf\xe9 time"));
    QCOMPARE(stored("PELLIX", "OBREASON"), QByteArray("Lamer !"));
    QCOMPARE(stored("PELLIX", "DBDSPYADRESS"), QByteArray("TRUE"));
    QCOMPARE(stored("PELLIX", "DBSENDNOTE"), QByteArray("FALSE"));
    QCOMPARE(stored("PELLIX", "AUTODISCONNECT"), QByteArray("TRUE"));
    QCOMPARE(stored("PELLIX", "ADTIME"), QByteArray("abc"));
    QCOMPARE(stored("PELLIX", "ECHOON"), QByteArray("FALSE"));
}

void TestOptionsDialog::okWithEmptyProfileList()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nSTARTUP=FALSE\nDEFAULT=GHOST\n");
    ProgramWindows windows;
    showOptions();

    QCOMPARE(profileList(), QStringList());
    QCOMPARE(shownProfile(), QStringLiteral("||||"));
    connectionTarget.valid = true;
    clickOk();
    QVERIFY(!connectionTarget.valid);
    QCOMPARE(mainWindowBotName(), QStringLiteral("NO BOT"));
    QCOMPARE(stored("CONFIG", "DEFAULT"), QByteArray("GHOST"));
    QCOMPARE(stored("GHOST", "ECHOON"), QByteArray("FALSE"));
}

void TestOptionsDialog::okClosesWhenWriteFails()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A", "B"}));
    ProgramWindows windows;
    showOptions();
    clickListItem(1);
    QCOMPARE(programState.ProfileName, QByteArray("B"));

    {
        // DEFAULT=A becomes DEFAULT=B, the same size; the first new key no longer fits.
        WriteLimit limit(rlim_t(settings.fileContent().size()));
        clickOk();
    }
    QVERIFY(!optionsDialog->isVisible());
    QCOMPARE(optionsDialog->result(), int(QDialog::Accepted));
    QCOMPARE(prompts.errors().size(), 1);
    QVERIFY2(prompts.errors().first().contains(QStringLiteral("Unable to write")),
             qPrintable(prompts.errors().first()));
    QCOMPARE(stored("CONFIG", "DEFAULT"), QByteArray("B"));
    QCOMPARE(mainWindowBotName(), QStringLiteral("B"));
    QCOMPARE(stored("B", "CONSOLE"), QByteArray("<missing>"));
}

void TestOptionsDialog::cancelKeepsControlsAndFile()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, "OCBEAWAY=TRUE\n"));
    ProgramWindows windows;
    showOptions();
    const QByteArray before = settings.fileContent();

    box("awayOnConnectBox")->click();
    option<QLineEdit>("hostEdit")->setText(QStringLiteral("typed.example.org"));
    option<QPushButton>("cancelButton")->click();
    QVERIFY(!optionsDialog->isVisible());
    QCOMPARE(optionsDialog->result(), int(QDialog::Rejected));
    QCOMPARE(settings.fileContent(), before);

    showOptions();
    QVERIFY(!box("awayOnConnectBox")->isChecked());
    QVERIFY(!option<QLineEdit>("awayReasonEdit")->isEnabled());
    // Each showing shows the current profile's stored values again.
    QCOMPARE(shownProfile(), QStringLiteral("A|a.example.org|4001|userA|passA"));
}

void TestOptionsDialog::opensOnLastTabShown()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    auto* tabs = option<QTabWidget>("tabs");

    showOptions();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Action on the bot"));
    tabs->setCurrentIndex(3);
    optionsDialog->reject();
    showOptions();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Others"));
}

void TestOptionsDialog::pickProfileThenOk()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A", "B", "C"}, "ECHOON=TRUE\nOBREASON=from A\n"));
    ProgramWindows windows;
    showOptions();
    QCOMPARE(shownProfile(), QStringLiteral("A|a.example.org|4001|userA|passA"));

    clickListItem(1);
    QCOMPARE(programState.ProfileName, QByteArray("B"));
    QCOMPARE(shownProfile(), QStringLiteral("B|b.example.org|4002|userB|passB"));
    // The arrow keys pick as well.
    QTest::keyClick(option<QListWidget>("profileList"), Qt::Key_Down);
    QCOMPARE(shownProfile(), QStringLiteral("C|c.example.org|4003|userC|passC"));
    QTest::keyClick(option<QListWidget>("profileList"), Qt::Key_Up);
    QCOMPARE(programState.ProfileName, QByteArray("B"));
    QCOMPARE(shownProfile(), QStringLiteral("B|b.example.org|4002|userB|passB"));
    // Nothing is written by picking; the other tabs are not reloaded.
    QCOMPARE(stored("CONFIG", "DEFAULT"), QByteArray("A"));
    QVERIFY(box("echoBox")->isChecked());

    box("beepOnNickBox")->click();
    clickOk();
    QCOMPARE(stored("CONFIG", "DEFAULT"), QByteArray("B"));
    QCOMPARE(mainWindowBotName(), QStringLiteral("B"));
    QCOMPARE(stored("B", "ECHOON"), QByteArray("TRUE"));
    QCOMPARE(stored("B", "OBREASON"), QByteArray("from A"));
    QCOMPARE(stored("B", "BEEPMSGNICK"), QByteArray("TRUE"));
    QCOMPARE(stored("A", "BEEPMSGNICK"), QByteArray("<missing>"));
}

void TestOptionsDialog::saveProfile()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A", "B"}));
    ProgramWindows windows;
    showOptions();

    option<QLineEdit>("hostEdit")->setText(QStringLiteral("new.example.org"));
    option<QLineEdit>("portEdit")->setText(QStringLiteral("7777"));
    option<QLineEdit>("userNameEdit")->setText(QStringLiteral("newUser"));
    option<QLineEdit>("passwordEdit")->setText(QStringLiteral("secret"));
    option<QPushButton>("saveProfileButton")->click();

    QCOMPARE(prompts.errors(), QStringList());
    QCOMPARE(SectionKeys(settings.fileContent(), "A"), (QByteArrayList{"NAME", "IP", "PORT", "USERNAME", "USERPASS"}));
    QCOMPARE(stored("A", "IP"), QByteArray("new.example.org"));
    QCOMPARE(stored("A", "PORT"), QByteArray("7777"));
    QCOMPARE(stored("A", "USERNAME"), QByteArray("newUser"));
    QCOMPARE(stored("A", "USERPASS"), QByteArray(""));
    QCOMPARE(SecretStore::instance().fetch("A").value_or("<none>"), QByteArray("secret"));
    const BotProfile* bot = findStoredProfile("A");
    QVERIFY(bot);
    QCOMPARE(bot->host + '|' + bot->port + '|' + bot->userName + '|' + bot->password,
             QByteArray("new.example.org|7777|newUser|secret"));
    QCOMPARE(profileList(), (QStringList{"A", "B"}));
    QCOMPARE(stored("B", "IP"), QByteArray("b.example.org"));
}

void TestOptionsDialog::saveWithEmptyField()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}));
    ProgramWindows windows;
    showOptions();
    const QByteArray before = settings.fileContent();

    option<QLineEdit>("userNameEdit")->clear();
    option<QPushButton>("saveProfileButton")->click();
    QCOMPARE(prompts.errors(),
             QStringList{QStringLiteral("All parameters must be completedin the bot configuration.")});
    QCOMPARE(settings.fileContent(), before);
    QCOMPARE(findStoredProfile("A")->userName, QByteArray("userA"));
}

void TestOptionsDialog::removeProfile_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addRow("confirmed") << true;
    QTest::addRow("cancelled") << false;
}

void TestOptionsDialog::removeProfile()
{
    QFETCH(bool, confirmed);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A", "B", "C"}));
    ProgramWindows windows;
    showOptions();
    const QByteArray before = settings.fileContent();

    prompts.answer(confirmed);
    option<QPushButton>("removeBotButton")->click();
    QStringList questions;
    for (const Prompts::Request& request : prompts.requests)
        if (request.kind == Prompts::Kind::Confirm)
            questions.append(request.text);
    QCOMPARE(questions, QStringList{QStringLiteral("Do you really want to delete A?")});
    QCOMPARE(prompts.errors(), QStringList());
    if (!confirmed) {
        QCOMPARE(settings.fileContent(), before);
        QCOMPARE(profileList(), (QStringList{"A", "B", "C"}));
        QCOMPARE(shownProfile(), QStringLiteral("A|a.example.org|4001|userA|passA"));
        QCOMPARE(programState.ProfileName, QByteArray("A"));
        return;
    }
    QCOMPARE(profileList(), (QStringList{"B", "C"}));
    QCOMPARE(shownProfile(), QStringLiteral("B|b.example.org|4002|userB|passB"));
    QCOMPARE(programState.ProfileName, QByteArray("B"));
    QCOMPARE(programState.NextProfileSlot, quint8(3));
    QCOMPARE(Bots[0].name + Bots[1].name, QByteArray("BC"));
    QCOMPARE(stored("CONFIG", "DEFAULT"), QByteArray("B"));
    QList<QByteArray> sections;
    settingsFile->readSections(sections);
    QCOMPARE(sections, (QByteArrayList{"CONFIG", "B", "C"}));
    // The main window's label waits for OK.
    QCOMPARE(mainWindowBotName(), QStringLiteral("A"));
}

void TestOptionsDialog::removeUniqueProfile()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settingsFile->writeString("CONFIG", "STARTUP", "FALSE");
    ProgramWindows windows;
    showOptions();
    const QByteArray before = settings.fileContent();

    option<QPushButton>("removeBotButton")->click();
    QCOMPARE(prompts.errors(), QStringList{QStringLiteral("You can't remove your unique bot.")});
    QCOMPARE(profileList(), QStringList{QStringLiteral("PELLIX")});
    QCOMPARE(settings.fileContent(), before);
}

void TestOptionsDialog::browseLogFile_data()
{
    // Each answer of the save dialog in turn; "<cancel>" cancels it.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("initialNames");
    QTest::addRow("chosen") << QStringList{"/logs/mylog.txt"} << "/logs/mylog.txt" << QStringList{"logging.txt"};
    QTest::addRow("cancelled, none chosen yet")
        << QStringList{"<cancel>"} << "logging.txt" << QStringList{"logging.txt"};
    QTest::addRow("chosen, then cancelled")
        << QStringList{"/logs/one.txt", "<cancel>"} << "/logs/one.txt" << QStringList{"logging.txt", "/logs/one.txt"};
    QTest::addRow("typed without extension")
        << QStringList{"/logs/mylog"} << "/logs/mylog.txt" << QStringList{"logging.txt"};
    QTest::addRow("other extension kept")
        << QStringList{"/logs/mylog.log"} << "/logs/mylog.log" << QStringList{"logging.txt"};
}

void TestOptionsDialog::browseLogFile()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, shown);
    QFETCH(QStringList, initialNames);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, "LOGMSGS=TRUE\n"));
    settingsFile->writeString("CONFIG", "LOGFILE", "other.txt");
    ProgramWindows windows;
    QCOMPARE(option<QLineEdit>("logFileEdit")->text(), QStringLiteral("other.txt"));
    showOptions();
    optionsDialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(optionsDialog));
    option<QTabWidget>("tabs")->setCurrentIndex(3);

    for (const QString& answer : answers) {
        prompts.answer(answer != QLatin1String("<cancel>"), answer);
        option<QLineEdit>("logFileEdit")->setText(QStringLiteral("typed by hand"));
        option<QPushButton>("browseLogFileButton")->click();
    }
    auto* edit = option<QLineEdit>("logFileEdit");
    QCOMPARE(edit->text(), shown);
    QVERIFY(edit->hasFocus());
    QVERIFY(!edit->hasSelectedText());
    QStringList initials;
    for (const Prompts::Request& request : prompts.requests) {
        QCOMPARE(request.kind, Prompts::Kind::SaveFile);
        QCOMPARE(request.caption, QStringLiteral("Save logging file"));
        QCOMPARE(request.filter, QStringLiteral("Text Document (*.txt);;All Files (*.*)"));
        initials.append(request.initial);
    }
    QCOMPARE(initials, initialNames);
    clickOk();
    QCOMPARE(stored("CONFIG", "LOGFILE"), shown.toLatin1());
}

void TestOptionsDialog::oddSettingsFileOpens()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    // Sixty profiles; the current one is the 55th, whose section exists but is beyond the
    // 50 loaded, so that no stored profile has the current name.
    QByteArray text = "[CONFIG]\nSTARTUP=FALSE\nDEFAULT=P55\n";
    for (int i = 1; i <= 60; ++i) {
        const QByteArray name = 'P' + QByteArray::number(i).rightJustified(2, '0');
        text += '[' + name + "]\nIP=10.0.0." + QByteArray::number(i) + "\nPORT=" + QByteArray::number(3000 + i) +
                "\nUSERNAME=u\nUSERPASS=p\n";
        if (i == 55)
            text += "ADTIME=abc\nAUTODISCONNECT=TRUE\nCONSOLE=garbage+\nOCREASON=caf\xe9\nOBREASON=" +
                    QByteArray(2000, 'x') + '\n';
    }
    settings.writeFile(text);
    ProgramWindows windows;
    showOptions();

    QCOMPARE(profileList().size(), 50);
    QCOMPARE(profileList().last(), QStringLiteral("P50"));
    QCOMPARE(shownProfile(), QStringLiteral("||||"));
    QCOMPARE(option<QLineEdit>("autoDisconnectMinutesEdit")->text(), QStringLiteral("abc"));
    QVERIFY(option<QLineEdit>("autoDisconnectMinutesEdit")->isEnabled());
    QCOMPARE(consolePattern(), QStringLiteral("............"));
    QCOMPARE(option<QLineEdit>("awayReasonEdit")->text(), QStringLiteral("caf\u00e9"));
    QCOMPARE(option<QLineEdit>("revengeReasonEdit")->text().size(), 1023);

    clickOk();
    QCOMPARE(prompts.errors(), QStringList());
    QCOMPARE(stored("P55", "ADTIME"), QByteArray("abc"));
    QCOMPARE(stored("P55", "OCREASON"), QByteArray("caf\xe9"));
    QCOMPARE(stored("CONFIG", "DEFAULT"), QByteArray("P55"));
    QCOMPARE(mainWindowBotName(), QStringLiteral("P55"));
}

void TestOptionsDialog::pictures()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"PELLIX", "Alpha"}, "SENTENCE0=hello\nSENTENCE1=.bots\nOCBEAWAY=TRUE\n"
                                                         "CONSOLE=+m+p-k-j-b-s-w-c+o-x-r-d\n"));
    ProgramWindows windows;
    showOptions();
    auto* tabs = option<QTabWidget>("tabs");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        SaveScreenshot(*optionsDialog, QStringLiteral("options-tab%1").arg(i + 1));
    }
    QVERIFY(!optionsDialog->grab().isNull());
}

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
