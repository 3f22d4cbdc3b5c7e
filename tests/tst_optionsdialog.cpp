/*
 * Drives the options dialog of a whole program through its named controls and checks three places:
 * the controls, the settings file and the profiles in memory. A test first writes a settings file,
 * then creates the windows, which load it, then clicks and reads back. TestSettings and
 * ScriptedPrompts are declared before the windows, so they exist when the program starts and
 * outlive it. Profile fields are stored by the Save button, the options on the other tabs by OK,
 * and much of the checking is about what each of the two leaves alone.
 */
#include "app/Program.h"
#include "core/BotProfiles.h"
#include "core/SecretStore.h"
#include "core/SettingsFile.h"
#include "support/DialogTesting.h"
#include "support/KeyringWaits.h"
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
// The order is that of the flags in a stored CONSOLE value, m p k j b s w c o x r d.
// consolePattern() gives one character for each box in this order, so the expected patterns in the
// tests depend on it.
const char* const ConsoleBoxes[] = {"privateMessagesBox", "publicTalkBox",     "channelModesBox",  "joinsPartsBox",
                                    "botLinksBox",        "serverMessagesBox", "wallopsBox",       "userCommandsBox",
                                    "botNoticesBox",      "fileTransfersBox",  "rawServerTextBox", "debugMessagesBox"};
// Runs parallel to DoubleClickKeys: the button at an index is stored under the key at the same
// index. A change to one array has to be made in the other at the same place, and in the loop over
// seven keys in doubleClickAction().
const char* const DoubleClickButtons[] = {
    "doubleClickBootButton",  "doubleClickInfoButton",   "doubleClickAddressButton", "doubleClickNoteButton",
    "doubleClickMatchButton", "doubleClickIgnoreButton", "doubleClickNothingButton"};
// The order also matters for reading the expected results: where two keys are TRUE in
// doubleClickAction_data(), the one further back in this list is the one shown.
const char* const DoubleClickKeys[] = {"DBBOOT",     "DBDSPYINFO", "DBDSPYADRESS", "DBSENDNOTE",
                                       "DBGETMATCH", "DBIGNORE",   "DBNOTHING"};

// A settings file whose first profile is the current one; each profile gets a plain password
// and its own host, port and user name; `firstProfileKeys` are lines added to the first.
QByteArray settingsWith(const QList<QByteArray>& profiles, const QByteArray& firstProfileKeys = {})
{
    // The list must not be empty, because its first name becomes DEFAULT. The keys added for the
    // first profile land inside its own section, as they are appended before the next section
    // header is written.
    QByteArray text = "[CONFIG]\nSTARTUP=FALSE\nDEFAULT=" + profiles.first() + "\nLOGFILE=logging.txt\n";
    int port = 4000;
    for (const QByteArray& name : profiles) {
        // The port is counted up before it is used, so the first profile gets 4001. For {"A", "B"}
        // this gives A with a.example.org, 4001, userA and passA, and B with b.example.org, 4002,
        // userB and passB; the tests spell these values out.
        text += '[' + name + "]\nNAME=" + name + "\nIP=" + name.toLower() +
                ".example.org\nPORT=" + QByteArray::number(++port) + "\nUSERNAME=user" + name + "\nUSERPASS=pass" +
                name + '\n';
        if (name == profiles.first())
            text += firstProfileKeys;
    }
    return text;
}

// The program's windows for one test case, with the options dialog's controls at hand.
class OptionsWindows : public TestProgram
{
public:
    // Looks the control up in the options dialog at each call, by object name and type. The names
    // are therefore part of what the tests rely on, and renaming a control in the dialog means
    // changing it here too.
    template <typename Control> Control* option(const char* name) const
    {
        return FindControl<Control>(optionsDialog(), name);
    }

    QCheckBox* box(const char* name) const { return option<QCheckBox>(name); }

    // One character for each console box, x for ticked and a dot for unticked. With only the first
    // and the ninth box ticked the result is "x.......x...", so a single comparison covers all
    // twelve boxes and shows which one is wrong.
    QString consolePattern() const
    {
        QString pattern;
        for (const char* name : ConsoleBoxes)
            pattern += box(name)->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
        return pattern;
    }

    // Gives the first ticked button in array order, or an empty string when none is ticked. It
    // does not notice a second ticked button further back; doubleClickAction() picks its clicks
    // with that in mind.
    QString selectedDoubleClickButton() const
    {
        for (const char* name : DoubleClickButtons)
            if (option<QRadioButton>(name)->isChecked())
                return QLatin1String(name);
        return {};
    }

    // Reads the texts from the list widget, not from the profiles in memory, so a test can tell
    // the two apart.
    QStringList profileList() const
    {
        QStringList names;
        const auto* list = option<QListWidget>("profileList");
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        return names;
    }

    // The four profile edits and the profile label, as one text.
    QString shownProfile() const
    {
        // The order is name, host, port, user name, password, for example
        // "A|a.example.org|4001|userA|passA". When no profile is shown all five are empty and the
        // result is "||||".
        return QStringList{option<QLabel>("profileNameLabel")->text(), option<QLineEdit>("hostEdit")->text(),
                           option<QLineEdit>("portEdit")->text(), option<QLineEdit>("userNameEdit")->text(),
                           option<QLineEdit>("passwordEdit")->text()}
            .join(QLatin1Char('|'));
    }

    QString mainWindowBotName() const { return FindControl<QLabel>(mainWindow(), "botNameValue")->text(); }

    QByteArray stored(const QByteArray& section, const QByteArray& key)
    {
        // The default stands for a key that is not in the file. It keeps an absent key apart from
        // one stored with an empty value, which comes back as an empty string; several tests
        // depend on that difference.
        return program.settings().readString(section, key, "<missing>");
    }

    void clickOk() const { option<QPushButton>("okButton")->click(); }

    void showOptions() const
    {
        // Waiting for the exposure matters to the tests that send mouse or key events afterwards,
        // since these need a window that is really on the screen.
        optionsDialog()->show();
        QVERIFY(QTest::qWaitForWindowExposed(optionsDialog()));
    }

    void clickListItem(int row) const
    {
        // Sends a real mouse click, so the selection changes the way it does for a user. The first
        // tab is brought to the front because the list lies on it and must be laid out for the
        // item's rectangle to be right. Item views take mouse events on their viewport, and
        // visualItemRect() is in viewport coordinates too. The row must exist.
        auto* list = option<QListWidget>("profileList");
        option<QTabWidget>("tabs")->setCurrentIndex(0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
};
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
    void tlsValuesShown_data();
    void tlsValuesShown();
    void tlsValuesSaved_data();
    void tlsValuesSaved();
    void forgetTrustedCertificate_data();
    void forgetTrustedCertificate();
    void browseClientFiles_data();
    void browseClientFiles();
    void removeProfile_data();
    void removeProfile();
    void removeUniqueProfile();
    void browseLogFile_data();
    void browseLogFile();
    void oddSettingsFileOpens();
    void textInEveryScriptSurvivesARestart();
    void pictures();
};

void TestOptionsDialog::controlsByName()
{
    // One expected control: the object name it is found by, its exact class, and its caption where
    // it has a fixed one.
    struct Control
    {
        const char* name;
        const char* className;
        const char* caption; // nullptr: no caption to check
    };
    // Captions are compared letter by letter, with their ampersands, trailing spaces and spelling,
    // so "Bot's adress : " has to appear here just as the dialog shows it. A control whose text
    // depends on the profile or the user has nullptr.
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
        {"useTlsBox", "QCheckBox", "Use TLS"},
        {"clientCertificateLabel", "QLabel", "Client certificate :"},
        {"clientCertificateEdit", "QLineEdit", nullptr},
        {"browseClientCertificateButton", "QPushButton", "..."},
        {"clientKeyLabel", "QLabel", "Client key :"},
        {"clientKeyEdit", "QLineEdit", nullptr},
        {"browseClientKeyButton", "QPushButton", "..."},
        {"trustedCertificateLabel", "QLabel", "Trusted certificate :"},
        {"trustedCertificateEdit", "QLineEdit", nullptr},
        {"forgetCertificateButton", "QPushButton", "Forget"},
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
        {"reconnectDropBox", "QCheckBox", "Reconnect when the connection drops"},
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
        {"keepHistoryBox", "QCheckBox", "Keep the input history between runs"},
        {"ignoreListLabel", "QLabel", "Ignore list :"},
        {"ignoreList", "QListWidget", nullptr},
        {"aboutButton", "QPushButton", "&About"},
    };
    TestSettings settings;
    ScriptedPrompts prompts;
    // Only this key is written, so the file names no profile and the program starts with its
    // default one, PELLIX.
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    OptionsWindows windows;

    for (const Control& expected : controls) {
        // Searches as a plain QWidget first, so that a missing control and one of the wrong class
        // fail in separate checks, each with the control's name as the message.
        const QWidget* control = windows.optionsDialog()->findChild<QWidget*>(QString::fromUtf8(expected.name));
        QVERIFY2(control, expected.name);
        // The class name must match exactly; a subclass with its own meta-object would fail here,
        // although a lookup by type would accept it.
        QVERIFY2(QLatin1String(control->metaObject()->className()) == QLatin1String(expected.className), expected.name);
        // Labels, push buttons, check boxes and radio buttons all have a "text" property, so one
        // line reads the caption of each without a cast.
        if (expected.caption)
            QVERIFY2(control->property("text").toString() == QString::fromUtf8(expected.caption), expected.name);
    }
}

// Fixes the defaults: with no profile in the file, what the dialog shows comes from the program
// and not from stored keys. A changed default shows up here first, and okStoresInKeyOrder() then
// expects several of the same values to be written.
void TestOptionsDialog::firstShowingAfterFirstRun()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    OptionsWindows windows;
    windows.showOptions();

    QCOMPARE(windows.optionsDialog()->windowTitle(), QStringLiteral("Options"));
    // The title bar offers closing, but neither maximizing nor minimizing.
    QVERIFY(windows.optionsDialog()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!windows.optionsDialog()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!windows.optionsDialog()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    auto* tabs = windows.option<QTabWidget>("tabs");
    // The original four, and the views' look after them.
    QCOMPARE(tabs->count(), 5);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Bot configuration"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Console configuration"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Action on the bot"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Others"));
    QCOMPARE(tabs->tabText(4), QStringLiteral("Views"));
    // The dialog first opens on the third tab, "Action on the bot", not on the first. Tests that
    // need the profile list or the port edit therefore switch to tab 0 themselves.
    QCOMPARE(tabs->currentIndex(), 2);

    QCOMPARE(windows.profileList(), QStringList{QStringLiteral("PELLIX")});
    QCOMPARE(windows.shownProfile(), QStringLiteral("PELLIX|127.0.0.1|3333|MyUserName|ChangeMe"));
    // The edit only masks the display. Its text() still returns the real password, which is why
    // shownProfile() can compare it.
    QCOMPARE(windows.option<QLineEdit>("passwordEdit")->echoMode(), QLineEdit::Password);
    QCOMPARE(windows.option<QLabel>("profileNameLabel")->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    QCOMPARE(windows.consolePattern(), QStringLiteral("............"));
    QCOMPARE(windows.option<QPlainTextEdit>("sentencesEdit")->toPlainText(), QString());
    QVERIFY(!windows.box("awayOnConnectBox")->isChecked());
    // The reason is filled in although its box is unticked and the edit disabled, so ticking the
    // box gives a usable default at once. The revenge reason, the minutes and the log file name
    // behave alike.
    QCOMPARE(windows.option<QLineEdit>("awayReasonEdit")->text(), QStringLiteral("Coca-Cola time"));
    QVERIFY(!windows.option<QLineEdit>("awayReasonEdit")->isEnabled());
    QVERIFY(!windows.option<QLabel>("awayReasonLabel")->isEnabled());
    QCOMPARE(windows.option<QLineEdit>("revengeReasonEdit")->text(), QStringLiteral("Lamer !"));
    QVERIFY(!windows.option<QLineEdit>("revengeReasonEdit")->isEnabled());
    // Sending a note is the default action: a profile without DBSENDNOTE counts as having it set.
    // This is why rows in doubleClickAction_data() must store FALSE to get it out of the way.
    QCOMPARE(windows.selectedDoubleClickButton(), QStringLiteral("doubleClickNoteButton"));
    QCOMPARE(windows.option<QLineEdit>("autoDisconnectMinutesEdit")->text(), QStringLiteral("60"));
    QVERIFY(!windows.option<QLineEdit>("autoDisconnectMinutesEdit")->isEnabled());
    QVERIFY(!windows.option<QLabel>("minutesLabel")->isEnabled());
    QCOMPARE(windows.option<QLineEdit>("logFileEdit")->text(), QStringLiteral("logging.txt"));
    QVERIFY(!windows.option<QLineEdit>("logFileEdit")->isEnabled());
    QVERIFY(!windows.option<QPushButton>("browseLogFileButton")->isEnabled());
    for (const char* name : {"reconnectBox", "revengeBox", "ignoreBooterBox", "autoDisconnectBox", "logMessagesBox",
                             "beepOnNickBox", "botSavesConfigBox"})
        QVERIFY2(!windows.box(name)->isChecked(), name);
    // A profile without ECHOON gets ".echo on" at connect, and the box says so.
    QVERIFY(windows.box("echoBox")->isChecked());
    // These two are on when their keys are absent, as with echo, whereas the boxes in the loop
    // above are off. Only an explicit other value turns them off.
    QVERIFY(windows.box("reconnectDropBox")->isChecked());
    QVERIFY(windows.box("keepHistoryBox")->isChecked());

    // The controls that do nothing.
    QVERIFY(!windows.box("readNotesBox")->isEnabled());
    // One of the two radio buttons is still ticked, so the disabled group shows a choice.
    QVERIFY(windows.option<QRadioButton>("notesOnBotButton")->isChecked());
    QVERIFY(!windows.option<QRadioButton>("notesOnBotButton")->isEnabled());
    QVERIFY(!windows.option<QRadioButton>("notesWithQuillboxButton")->isEnabled());
    QVERIFY(!windows.option<QPushButton>("browseNotesReaderButton")->isEnabled());
    QVERIFY(!windows.option<QListWidget>("ignoreList")->isEnabled());
    QCOMPARE(windows.option<QListWidget>("ignoreList")->count(), 0);
}

// Only the word TRUE counts, in any mix of cases. "1", "YES", an empty value and "TRUE x" all mean
// off. The empty ECHOON row also separates an empty key from an absent one: without the key the
// echo box is ticked, with an empty value it is not.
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
    QTest::addRow("RECONNECTDROP TRUE") << QByteArray("RECONNECTDROP") << QByteArray("TRUE") << "reconnectDropBox"
                                        << true;
    QTest::addRow("RECONNECTDROP true") << QByteArray("RECONNECTDROP") << QByteArray("true") << "reconnectDropBox"
                                        << true;
    // This option is on by default, so the FALSE row is the one that shows the stored value is
    // really read; the TRUE rows would pass with the default alone. The same goes for the
    // KEEPHISTORY rows.
    QTest::addRow("RECONNECTDROP FALSE") << QByteArray("RECONNECTDROP") << QByteArray("FALSE") << "reconnectDropBox"
                                         << false;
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
    QTest::addRow("KEEPHISTORY false") << QByteArray("KEEPHISTORY") << QByteArray("false") << "keepHistoryBox" << false;
    QTest::addRow("KEEPHISTORY TRUE") << QByteArray("KEEPHISTORY") << QByteArray("TRUE") << "keepHistoryBox" << true;
}

void TestOptionsDialog::booleansInAnyCase()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QString, boxName);
    QFETCH(bool, ticked);
    TestSettings settings;
    ScriptedPrompts prompts;
    // The tested key is the only option in the file, so the other boxes show their defaults.
    settings.writeFile(settingsWith({"A"}, key + '=' + value + '\n'));
    OptionsWindows windows;

    QCOMPARE(windows.box(boxName.toUtf8().constData())->isChecked(), ticked);
    // Stored back in the one spelling.
    windows.clickOk();
    // OK rewrites the key even when nobody touched the box. "tRuE" becomes TRUE, and a value that
    // did not count, such as "YES", becomes FALSE.
    QCOMPARE(windows.stored("A", key), ticked ? QByteArray("TRUE") : QByteArray("FALSE"));
}

// Each row names a box, the key that ticks it and the controls that are usable only while it is
// ticked. Labels are listed as well, since they are greyed out with their edits.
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
    QTest::addRow("Use TLS") << QByteArray("USETLS") << "useTlsBox"
                             << QStringList{
                                    "clientCertificateLabel", "clientCertificateEdit", "browseClientCertificateButton",
                                    "clientKeyLabel",         "clientKeyEdit",         "browseClientKeyButton"};
}

void TestOptionsDialog::enablingRules()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, boxName);
    QFETCH(QStringList, dependants);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, key + "=TRUE\n"));
    OptionsWindows windows;
    windows.showOptions();
    // True only if every dependant is in the asked state. allEnabled(false) thus means that all of
    // them are disabled, which is stricter than !allEnabled(true), where a single disabled one
    // would do.
    const auto allEnabled = [&](bool enabled) {
        for (const QString& name : dependants)
            if (windows.option<QWidget>(name.toUtf8().constData())->isEnabled() != enabled)
                return false;
        return true;
    };

    // The stored TRUE ticks the box while loading, so the first check covers the state set from
    // the file. The two clicks after it cover the change by the user, off and on again.
    QCOMPARE(windows.box(boxName.toUtf8().constData())->isChecked(), true);
    QVERIFY(allEnabled(true));
    windows.box(boxName.toUtf8().constData())->click();
    QVERIFY(allEnabled(false));
    windows.box(boxName.toUtf8().constData())->click();
    QVERIFY(allEnabled(true));
}

// Columns are the line in the file, the boxes it ticks, and the value OK writes back. Whatever was
// read, the stored value names all twelve flags in the fixed order, each with its plus or minus.
void TestOptionsDialog::consoleModes_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QByteArray>("storedBack");
    QTest::addRow("missing") << QByteArray() << "............" << QByteArray("-m-p-k-j-b-s-w-c-o-x-r-d");
    // Flags that are not mentioned count as off: "+m-p" ticks the first box only, and the ten
    // others are added with a minus when it is stored.
    QTest::addRow("+m-p") << QByteArray("CONSOLE=+m-p\n") << "x..........." << QByteArray("+m-p-k-j-b-s-w-c-o-x-r-d");
    // The letters are case-sensitive, unlike the TRUE of the other options, so "+M" ticks nothing.
    QTest::addRow("+M") << QByteArray("CONSOLE=+M\n") << "............" << QByteArray("-m-p-k-j-b-s-w-c-o-x-r-d");
    // The last plus has no letter after it and is ignored. The eleven complete pairs before it
    // still count, and the d is stored as off.
    QTest::addRow("odd length") << QByteArray("CONSOLE=+m+p+k+j+b+s+w+c+o+x+r+\n") << "xxxxxxxxxxx."
                                << QByteArray("+m+p+k+j+b+s+w+c+o+x+r-d");
    QTest::addRow("empty") << QByteArray("CONSOLE=\n") << "............" << QByteArray("-m-p-k-j-b-s-w-c-o-x-r-d");
    QTest::addRow("FALSE") << QByteArray("CONSOLE=FALSE\n") << "............" << QByteArray("-m-p-k-j-b-s-w-c-o-x-r-d");
    QTest::addRow("all") << QByteArray("CONSOLE=+m+p+k+j+b+s+w+c+o+x+r+d\n") << "xxxxxxxxxxxx"
                         << QByteArray("+m+p+k+j+b+s+w+c+o+x+r+d");
    // The order in the file does not matter: "+o+m" ticks the ninth and the first box, and is
    // stored with m in front.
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
    OptionsWindows windows;

    // Checks reading and writing apart: the boxes before OK, the stored text after it. A mistake
    // in the order of the flags that cancels out between the two would still fail.
    QCOMPARE(windows.consolePattern(), boxes);
    windows.clickOk();
    QCOMPARE(windows.stored("A", "CONSOLE"), storedBack);
}

// The sentences are five keys, SENTENCE0 to SENTENCE4, shown as the lines of one edit. They are
// taken by number, not by their place in the file, and empty or absent ones give no line.
void TestOptionsDialog::sentencesLoaded_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("text");
    QTest::addRow("none") << QByteArray() << "";
    QTest::addRow("in order") << QByteArray("SENTENCE0=hello\nSENTENCE1=.bots\n") << "hello\n.bots";
    // SENTENCE0 is absent and SENTENCE2 empty, so the two that are left close up to the lines "b"
    // and "d".
    QTest::addRow("gaps close up") << QByteArray("SENTENCE1=b\nSENTENCE2=\nSENTENCE3=d\n") << "b\nd";
    QTest::addRow("only the last") << QByteArray("SENTENCE0=\nSENTENCE4=last\n") << "last";
    QTest::addRow("file order does not matter") << QByteArray("SENTENCE4=e\nSENTENCE0=a\n") << "a\ne";
    // Reading stops at SENTENCE4, so a SENTENCE5 in the file is never shown.
    QTest::addRow("a sixth is not read") << QByteArray("SENTENCE5=six\n") << "";
}

void TestOptionsDialog::sentencesLoaded()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, text);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, lines));
    OptionsWindows windows;

    QCOMPARE(windows.option<QPlainTextEdit>("sentencesEdit")->toPlainText(), text);
}

// The list in each row holds the five stored values. All five keys are written, and lines that
// were not typed are stored empty, so nothing of an earlier and longer text stays behind.
void TestOptionsDialog::sentencesStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArrayList>("sentences");
    QTest::addRow("one line") << "one" << QByteArrayList{"one", "", "", "", ""};
    QTest::addRow("final line break") << "one\ntwo\n" << QByteArrayList{"one", "two", "", "", ""};
    // Storing keeps the gap, although loading closes it: these values would be shown again as "a"
    // and "c" on adjacent lines.
    QTest::addRow("empty line kept in place") << "a\n\nc" << QByteArrayList{"a", "", "c", "", ""};
    // Lines after the fifth are dropped without a message.
    QTest::addRow("only five") << "1\n2\n3\n4\n5\n6\n7" << QByteArrayList{"1", "2", "3", "4", "5"};
    // A lone line break is not an empty text, so it clears all five sentences. An edit with no
    // text at all leaves them as they are, which emptySentencesEditKeepsStored() checks.
    QTest::addRow("one empty line") << "\n" << QByteArrayList{"", "", "", "", ""};
}

void TestOptionsDialog::sentencesStored()
{
    QFETCH(QString, text);
    QFETCH(QByteArrayList, sentences);
    TestSettings settings;
    ScriptedPrompts prompts;
    // All five keys start with a value, so a key that OK fails to overwrite shows up as "old" and
    // its number.
    settings.writeFile(settingsWith({"A"}, "SENTENCE0=old0\nSENTENCE1=old1\nSENTENCE2=old2\nSENTENCE3=old3\n"
                                           "SENTENCE4=old4\n"));
    OptionsWindows windows;

    windows.option<QPlainTextEdit>("sentencesEdit")->setPlainText(text);
    windows.clickOk();
    // One pass for each of the five keys; the expected list must have five entries.
    for (int n = 0; n < 5; ++n)
        QCOMPARE(windows.stored("A", "SENTENCE" + QByteArray::number(n)), sentences[n]);
}

// With nothing in the edit, OK writes no sentence key at all. The stored sentences can therefore
// not be removed by clearing the edit.
void TestOptionsDialog::emptySentencesEditKeepsStored()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, "SENTENCE0=old0\nSENTENCE2=old2\n"));
    OptionsWindows windows;

    windows.option<QPlainTextEdit>("sentencesEdit")->clear();
    windows.clickOk();
    QCOMPARE(windows.stored("A", "SENTENCE0"), QByteArray("old0"));
    // Still absent, not stored as empty: the keys were skipped, not written with their old values.
    QCOMPARE(windows.stored("A", "SENTENCE1"), QByteArray("<missing>"));
    QCOMPARE(windows.stored("A", "SENTENCE2"), QByteArray("old2"));
    // Shows that OK did store the other options, so the unchanged sentences are not due to a write
    // that never happened.
    QCOMPARE(windows.stored("A", "CONSOLE"), QByteArray("-m-p-k-j-b-s-w-c-o-x-r-d"));
}

// The file can hold several TRUE keys, but only one button can be ticked. In these rows the key
// further back in DoubleClickKeys wins.
void TestOptionsDialog::doubleClickAction_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("selected");
    QTest::addRow("defaults") << QByteArray() << "doubleClickNoteButton";
    QTest::addRow("ignore and send a note")
        << QByteArray("DBSENDNOTE=TRUE\nDBIGNORE=TRUE\n") << "doubleClickIgnoreButton";
    // DBSENDNOTE is absent and so counts as TRUE. It stands after DBBOOT, so the note button is
    // ticked although the file only asks for boot; the next row has to store DBSENDNOTE=FALSE to
    // get boot.
    QTest::addRow("boot, send a note by default") << QByteArray("DBBOOT=TRUE\n") << "doubleClickNoteButton";
    QTest::addRow("boot alone") << QByteArray("DBBOOT=TRUE\nDBSENDNOTE=FALSE\n") << "doubleClickBootButton";
    QTest::addRow("nothing in lower case")
        << QByteArray("DBSENDNOTE=FALSE\nDBNOTHING=true\n") << "doubleClickNothingButton";
    // Seven explicit FALSE values leave no button ticked, and no default steps in; the empty
    // string is what selectedDoubleClickButton() returns then.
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
    OptionsWindows windows;

    QCOMPARE(windows.selectedDoubleClickButton(), selected);
    windows.clickOk();
    // OK stores the choice as seven keys with at most one TRUE, which settles a file that had
    // several. In the row with no button ticked, the empty name matches none and all seven are
    // stored FALSE.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(windows.stored("A", DoubleClickKeys[i]),
                 selected == QLatin1String(DoubleClickButtons[i]) ? QByteArray("TRUE") : QByteArray("FALSE"));

    // The buttons stay one exclusive group after loading.
    windows.option<QRadioButton>("doubleClickInfoButton")->click();
    QCOMPARE(windows.selectedDoubleClickButton(), QStringLiteral("doubleClickInfoButton"));
    windows.option<QRadioButton>("doubleClickMatchButton")->click();
    // Here the order of the two clicks counts. The info button stands before the match button in
    // the array, so if it had stayed ticked, the helper would have returned it instead.
    QCOMPARE(windows.selectedDoubleClickButton(), QStringLiteral("doubleClickMatchButton"));
}

// Changes a few controls on a default profile and checks the file OK produces, both the order of
// its keys and their values. Untouched options are written too, with the defaults that the dialog
// shows.
void TestOptionsDialog::okStoresInKeyOrder()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    OptionsWindows windows;
    windows.showOptions();

    // Together with the botNoticesBox click this ticks the flags m and o, which gives the stored
    // "+m-p-k-j-b-s-w-c+o-x-r-d".
    windows.box("privateMessagesBox")->click();
    windows.box("botNoticesBox")->click();
    windows.option<QPlainTextEdit>("sentencesEdit")->setPlainText(QStringLiteral("hello all"));
    windows.box("awayOnConnectBox")->click();
    windows.option<QLineEdit>("awayReasonEdit")->setText(QStringLiteral("caf\u00e9 time"));
    windows.box("autoDisconnectBox")->click();
    // The minutes are not checked: "abc" is accepted and stored as typed.
    windows.option<QLineEdit>("autoDisconnectMinutesEdit")->setText(QStringLiteral("abc"));
    windows.option<QRadioButton>("doubleClickAddressButton")->click();
    windows.clickOk();

    QVERIFY(!windows.optionsDialog()->isVisible());
    // Hidden alone would also be true after Cancel, so the result code is checked as well.
    QCOMPARE(windows.optionsDialog()->result(), int(QDialog::Accepted));
    QCOMPARE(windows.mainWindowBotName(), QStringLiteral("PELLIX"));
    const QByteArray content = settings.fileContent();
    // The log file name belongs to the whole program, so it is found in CONFIG and not among the
    // keys of the profile.
    QCOMPARE(SectionKeys(content, "CONFIG"), (QByteArrayList{"STARTUP", "DEFAULT", "LOGFILE"}));
    // The comparison is ordered. A new option that OK stores has to be added to this list at the
    // place where it is written into the section, or this test fails.
    QCOMPARE(
        SectionKeys(content, "PELLIX"),
        (QByteArrayList{"NAME",          "IP",         "PORT",           "USERNAME",   "USERPASS",   "RECONNECTDROP",
                        "CONSOLE",       "SENTENCE0",  "SENTENCE1",      "SENTENCE2",  "SENTENCE3",  "SENTENCE4",
                        "OCBEAWAY",      "OCREASON",   "OBRECONNECT",    "OBREVENGE",  "OBREASON",   "OBPUTIGNORE",
                        "DBBOOT",        "DBDSPYINFO", "DBDSPYADRESS",   "DBSENDNOTE", "DBGETMATCH", "DBIGNORE",
                        "DBNOTHING",     "ECHOON",     "AUTODISCONNECT", "ADTIME",     "LOGMSGS",    "BEEPMSGNICK",
                        "BOTSAVECONFIG", "ENCODING",   "KEEPHISTORY"}));
    QCOMPARE(windows.stored("CONFIG", "DEFAULT"), QByteArray("PELLIX"));
    QCOMPARE(windows.stored("CONFIG", "LOGFILE"), QByteArray("logging.txt"));
    QCOMPARE(windows.stored("PELLIX", "CONSOLE"), QByteArray("+m-p-k-j-b-s-w-c+o-x-r-d"));
    QCOMPARE(windows.stored("PELLIX", "SENTENCE0"), QByteArray("hello all"));
    QCOMPARE(windows.stored("PELLIX", "OCBEAWAY"), QByteArray("TRUE"));
    // The accented letter is one character in the edit and two bytes, c3 a9, in the file. The
    // ENCODING key that is stored with it names that encoding.
    QCOMPARE(windows.stored("PELLIX", "OCREASON"), QByteArray("caf\xc3\xa9 time"));
    QCOMPARE(windows.stored("PELLIX", "ENCODING"), QByteArray("UTF-8"));
    QCOMPARE(windows.stored("PELLIX", "OBREASON"), QByteArray("Lamer !"));
    QCOMPARE(windows.stored("PELLIX", "DBDSPYADRESS"), QByteArray("TRUE"));
    // Choosing another action has to turn the default one off explicitly. An absent DBSENDNOTE
    // would count as TRUE at the next loading.
    QCOMPARE(windows.stored("PELLIX", "DBSENDNOTE"), QByteArray("FALSE"));
    QCOMPARE(windows.stored("PELLIX", "AUTODISCONNECT"), QByteArray("TRUE"));
    QCOMPARE(windows.stored("PELLIX", "ADTIME"), QByteArray("abc"));
    QCOMPARE(windows.stored("PELLIX", "ECHOON"), QByteArray("TRUE"));
}

// The current name has no section in the file and the list is empty, so there is no profile to
// show. OK still has to work then, and the options go to a section under the current name.
void TestOptionsDialog::okWithEmptyProfileList()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile("[CONFIG]\nSTARTUP=FALSE\nDEFAULT=GHOST\n[A]\nIP=a\nPORT=1\nUSERNAME=u\nUSERPASS=p\n");
    OptionsWindows windows;
    windows.profiles().setCurrentName("GHOST");
    // The profile A was loaded from the file, so the list is emptied by hand to get the state this
    // test is about.
    windows.option<QListWidget>("profileList")->clear();
    windows.showOptions();

    QCOMPARE(windows.profileList(), QStringList());
    QCOMPARE(windows.shownProfile(), QStringLiteral("||||"));
    windows.clickOk();
    // The main window shows a fixed text when no profile stands behind the name, while DEFAULT
    // keeps the name itself.
    QCOMPARE(windows.mainWindowBotName(), QStringLiteral("NO BOT"));
    QCOMPARE(windows.stored("CONFIG", "DEFAULT"), QByteArray("GHOST"));
    // The section GHOST did not exist before; storing the options created it.
    QCOMPARE(windows.stored("GHOST", "ECHOON"), QByteArray("TRUE"));
}

// A failing write must neither keep the dialog open nor bring up an error for each of the many
// keys. What was written before the failure stays in the file.
void TestOptionsDialog::okClosesWhenWriteFails()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A", "B"}));
    OptionsWindows windows;
    windows.showOptions();
    // Picks B, so that OK has a new DEFAULT to write.
    windows.clickListItem(1);
    QCOMPARE(windows.profiles().currentName(), QByteArray("B"));

    {
        // DEFAULT=A becomes DEFAULT=B, the same size; the first new key no longer fits.
        WriteLimit limit(rlim_t(settings.fileContent().size()));
        // The limit holds only in this block, so the checks below run without it.
        windows.clickOk();
    }
    QVERIFY(!windows.optionsDialog()->isVisible());
    QCOMPARE(windows.optionsDialog()->result(), int(QDialog::Accepted));
    // One message for the whole OK, though every option key after the first would have failed too.
    QCOMPARE(prompts.errors().size(), 1);
    QVERIFY2(prompts.errors().first().contains(QStringLiteral("Unable to write")),
             qPrintable(prompts.errors().first()));
    QCOMPARE(windows.stored("CONFIG", "DEFAULT"), QByteArray("B"));
    QCOMPARE(windows.mainWindowBotName(), QStringLiteral("B"));
    // No option of B reached the file, while DEFAULT, which is written before them, did.
    QCOMPARE(windows.stored("B", "CONSOLE"), QByteArray("<missing>"));
}

// Cancel writes nothing, but it does not undo everything on the screen. The option controls keep
// what the user clicked, whereas the profile edits are filled again from the profile at the next
// showing.
void TestOptionsDialog::cancelKeepsControlsAndFile()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, "OCBEAWAY=TRUE\n"));
    OptionsWindows windows;
    windows.showOptions();
    const QByteArray before = settings.fileContent();

    windows.box("awayOnConnectBox")->click();
    windows.option<QLineEdit>("hostEdit")->setText(QStringLiteral("typed.example.org"));
    windows.option<QPushButton>("cancelButton")->click();
    QVERIFY(!windows.optionsDialog()->isVisible());
    QCOMPARE(windows.optionsDialog()->result(), int(QDialog::Rejected));
    // Compares the whole file, so a single key added or rewritten by Cancel would be found.
    QCOMPARE(settings.fileContent(), before);

    windows.showOptions();
    // The file still says OCBEAWAY=TRUE; the box stays unticked because the options are not read
    // again when the same dialog is shown a second time.
    QVERIFY(!windows.box("awayOnConnectBox")->isChecked());
    QVERIFY(!windows.option<QLineEdit>("awayReasonEdit")->isEnabled());
    // Each showing shows the current profile's stored values again.
    QCOMPARE(windows.shownProfile(), QStringLiteral("A|a.example.org|4001|userA|passA"));
}

// The place is kept by the dialog itself from one showing to the next: the first showing starts on
// the third tab, the second on the tab that was in front when it was closed.
void TestOptionsDialog::opensOnLastTabShown()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    OptionsWindows windows;
    auto* tabs = windows.option<QTabWidget>("tabs");

    windows.showOptions();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Action on the bot"));
    tabs->setCurrentIndex(3);
    // Closes it without OK, so remembering the tab does not depend on storing anything.
    windows.optionsDialog()->reject();
    windows.showOptions();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Others"));
}

// Picking a profile changes the current name and the profile edits at once, but not the options on
// the other tabs. OK then stores those options in the picked profile, so B ends up with options
// that were loaded from A.
void TestOptionsDialog::pickProfileThenOk()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    // The two added keys go to A only. B has neither, so finding them in B later shows where they
    // came from.
    settings.writeFile(settingsWith({"A", "B", "C"}, "ECHOON=TRUE\nOBREASON=from A\n"));
    OptionsWindows windows;
    windows.showOptions();
    QCOMPARE(windows.shownProfile(), QStringLiteral("A|a.example.org|4001|userA|passA"));

    windows.clickListItem(1);
    QCOMPARE(windows.profiles().currentName(), QByteArray("B"));
    QCOMPARE(windows.shownProfile(), QStringLiteral("B|b.example.org|4002|userB|passB"));
    // The arrow keys pick as well.
    QTest::keyClick(windows.option<QListWidget>("profileList"), Qt::Key_Down);
    QCOMPARE(windows.shownProfile(), QStringLiteral("C|c.example.org|4003|userC|passC"));
    QTest::keyClick(windows.option<QListWidget>("profileList"), Qt::Key_Up);
    QCOMPARE(windows.profiles().currentName(), QByteArray("B"));
    QCOMPARE(windows.shownProfile(), QStringLiteral("B|b.example.org|4002|userB|passB"));
    // Nothing is written by picking; the other tabs are not reloaded.
    QCOMPARE(windows.stored("CONFIG", "DEFAULT"), QByteArray("A"));
    QVERIFY(windows.box("echoBox")->isChecked());

    windows.box("beepOnNickBox")->click();
    windows.clickOk();
    QCOMPARE(windows.stored("CONFIG", "DEFAULT"), QByteArray("B"));
    QCOMPARE(windows.mainWindowBotName(), QStringLiteral("B"));
    QCOMPARE(windows.stored("B", "ECHOON"), QByteArray("TRUE"));
    // B never had a reason of its own. The edit still held the one from A when OK stored it.
    QCOMPARE(windows.stored("B", "OBREASON"), QByteArray("from A"));
    QCOMPARE(windows.stored("B", "BEEPMSGNICK"), QByteArray("TRUE"));
    // A was current when the options were loaded, but it gets nothing: OK writes to the profile
    // that is current when it is clicked.
    QCOMPARE(windows.stored("A", "BEEPMSGNICK"), QByteArray("<missing>"));
}

// Save stores the five profile fields and nothing else, at once and without closing through OK.
// The file, the secret store, the profile in memory and the list are each checked.
void TestOptionsDialog::saveProfile()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A", "B"}));
    OptionsWindows windows;
    windows.showOptions();

    windows.option<QLineEdit>("hostEdit")->setText(QStringLiteral("new.example.org"));
    windows.option<QLineEdit>("portEdit")->setText(QStringLiteral("7777"));
    windows.option<QLineEdit>("userNameEdit")->setText(QStringLiteral("newUser"));
    windows.option<QLineEdit>("passwordEdit")->setText(QStringLiteral("secret"));
    windows.option<QPushButton>("saveProfileButton")->click();

    QCOMPARE(prompts.errors(), QStringList());
    // No option key and no TLS key has been added, since Save leaves the options alone and these
    // TLS values were never set.
    QCOMPARE(SectionKeys(settings.fileContent(), "A"), (QByteArrayList{"NAME", "IP", "PORT", "USERNAME", "USERPASS"}));
    QCOMPARE(windows.stored("A", "IP"), QByteArray("new.example.org"));
    QCOMPARE(windows.stored("A", "PORT"), QByteArray("7777"));
    QCOMPARE(windows.stored("A", "USERNAME"), QByteArray("newUser"));
    // The password is moved out of the file: the key stays, with an empty value, and the password
    // itself is found in the secret store. The plain passA that the file started with is gone as
    // well.
    QCOMPARE(windows.stored("A", "USERPASS"), QByteArray(""));
    QCOMPARE(KeyringWaits::fetchNow(windows.program.secrets(), "A").secret, QByteArray("secret"));
    const BotProfile* bot = windows.profiles().find("A");
    QVERIFY(bot);
    // The profile in memory holds the real password, not the emptied value of the file, so it can
    // be used without reading the settings again.
    QCOMPARE(bot->host + '|' + bot->port + '|' + bot->userName + '|' + bot->password,
             QByteArray("new.example.org|7777|newUser|secret"));
    QCOMPARE(windows.profileList(), (QStringList{"A", "B"}));
    // Only the current profile is touched by Save.
    QCOMPARE(windows.stored("B", "IP"), QByteArray("b.example.org"));
}

// One empty field makes Save refuse as a whole: an error is shown, and neither the file nor the
// profile in memory changes, not even in the fields that were filled in.
void TestOptionsDialog::saveWithEmptyField()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}));
    OptionsWindows windows;
    windows.showOptions();
    const QByteArray before = settings.fileContent();

    windows.option<QLineEdit>("userNameEdit")->clear();
    windows.option<QPushButton>("saveProfileButton")->click();
    // The message is compared letter by letter, "completedin" included.
    QCOMPARE(prompts.errors(),
             QStringList{QStringLiteral("All parameters must be completedin the bot configuration.")});
    QCOMPARE(settings.fileContent(), before);
    QCOMPARE(windows.profiles().find("A")->userName, QByteArray("userA"));
}

// The files column holds certificate and key with a bar between them, so "|" stands for two empty
// names. The trusted column is the text of the read-only edit, taken from TLSPIN.
void TestOptionsDialog::tlsValuesShown_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<bool>("useTls");
    QTest::addColumn<QString>("files"); // certificate|key
    QTest::addColumn<QString>("trusted");
    QTest::addRow("no TLS keys") << QByteArray() << false << "|"
                                 << "";
    QTest::addRow("TLS with everything")
        << QByteArray("USETLS=TRUE\nTLSPIN=AB:CD:EF\nCERTFILE=/certs/me.crt\nKEYFILE=/certs/me.key\n") << true
        << "/certs/me.crt|/certs/me.key"
        << "AB:CD:EF";
    // Turning TLS off does not lose the file names. They are still shown, in disabled edits, and
    // are there again when TLS is turned back on.
    QTest::addRow("TLS turned off, files kept")
        << QByteArray("USETLS=FALSE\nCERTFILE=/certs/me.crt\nKEYFILE=/certs/me.key\n") << false
        << "/certs/me.crt|/certs/me.key"
        << "";
}

void TestOptionsDialog::tlsValuesShown()
{
    QFETCH(QByteArray, keys);
    QFETCH(bool, useTls);
    QFETCH(QString, files);
    QFETCH(QString, trusted);
    TestSettings settings;
    ScriptedPrompts prompts;
    // The TLS keys go to A only. B has none of them, which is what the check at the end of the
    // test needs.
    settings.writeFile(settingsWith({"A", "B"}, keys));
    OptionsWindows windows;
    windows.showOptions();
    auto* trustedEdit = windows.option<QLineEdit>("trustedCertificateEdit");
    // Reads six things on each call, so the same list can be compared before and after another
    // profile is picked: the box, whether the certificate edit is enabled, the two file names, the
    // trusted certificate and the forget button.
    const auto shownTls = [&windows, trustedEdit] {
        return QStringList{windows.box("useTlsBox")->isChecked() ? "ticked" : "unticked",
                           windows.option<QLineEdit>("clientCertificateEdit")->isEnabled() ? "enabled" : "disabled",
                           windows.option<QLineEdit>("clientCertificateEdit")->text(),
                           windows.option<QLineEdit>("clientKeyEdit")->text(),
                           trustedEdit->text(),
                           windows.option<QPushButton>("forgetCertificateButton")->isEnabled() ? "forget"
                                                                                               : "no forget"};
    };
    // Splitting "|" gives two empty strings and not an empty list, so both entries can be read in
    // every row.
    const QStringList fileNames = files.split(QLatin1Char('|'));

    // The client files follow the "Use TLS" box, but the forget button does not: it is enabled
    // whenever there is a trusted certificate to forget.
    QCOMPARE(shownTls(), (QStringList{useTls ? "ticked" : "unticked", useTls ? "enabled" : "disabled", fileNames[0],
                                      fileNames[1], trusted, trusted.isEmpty() ? "no forget" : "forget"}));
    // The trusted certificate is shown but cannot be typed over.
    QVERIFY(trustedEdit->isReadOnly());
    QCOMPARE(trustedEdit->placeholderText(), QStringLiteral("none"));
    // Picking another profile shows its values, none of A's.
    windows.clickListItem(1);
    QCOMPARE(shownTls(), (QStringList{"unticked", "disabled", "", "", "", "no forget"}));
}

// Each row starts from the keys of a stored profile, edits the TLS controls and lists five values
// expected after Save. Keys that were absent and have nothing to hold stay absent, hence the many
// "<missing>" entries.
void TestOptionsDialog::tlsValuesSaved_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QString>("typedPort");     // typed over the port edit's text; empty: left as it is
    QTest::addColumn<int>("clickUseTls");       // clicks on "Use TLS" after typing
    QTest::addColumn<QString>("files");         // certificate|key typed
    QTest::addColumn<QByteArrayList>("stored"); // PORT, USETLS, TLSPIN, CERTFILE, KEYFILE
    const QByteArray pinned = "TLSPIN=AB:CD\n";
    QTest::addRow("Use TLS ticked") << QByteArray() << "" << 1 << "|"
                                    << QByteArrayList{"4001", "TRUE", "<missing>", "<missing>", "<missing>"};
    // A plus in front of the port asks for TLS. Typing it ticks "Use TLS" without a click, and
    // Save stores 3333 without the plus and USETLS as TRUE.
    QTest::addRow("+3333 typed") << QByteArray() << "+3333" << 0 << "|"
                                 << QByteArrayList{"3333", "TRUE", "<missing>", "<missing>", "<missing>"};
    // The one click unticks the box again, but the plus is still in the port edit and decides:
    // USETLS is stored as TRUE.
    QTest::addRow("+3333 typed, Use TLS unticked again")
        << QByteArray() << "+3333" << 1 << "|" << QByteArrayList{"3333", "TRUE", "<missing>", "<missing>", "<missing>"};
    QTest::addRow("client certificate") << QByteArray() << "" << 1 << "/certs/me.crt|/certs/me.key"
                                        << QByteArrayList{"4001", "TRUE", "<missing>", "/certs/me.crt",
                                                          "/certs/me.key"};
    // Nothing is changed before Save, so the trusted certificate stays. It goes with the address
    // it was accepted for, as the next row shows.
    QTest::addRow("pin kept for the same port") << QByteArray("USETLS=TRUE\n" + pinned) << "" << 0 << "|"
                                                << QByteArrayList{"4001", "TRUE", "AB:CD", "<missing>", "<missing>"};
    // The port changes from 4001 to 4002, so the old certificate no longer applies. TLSPIN is
    // stored empty rather than removed, which is why the row expects an empty string and not
    // "<missing>".
    QTest::addRow("pin dropped for a new port") << QByteArray("USETLS=TRUE\n" + pinned) << "+4002" << 0 << "|"
                                                << QByteArrayList{"4002", "TRUE", "", "<missing>", "<missing>"};
    // The click unticks a box that was loaded as ticked. USETLS is written as FALSE, and the
    // certificate file stays stored.
    QTest::addRow("TLS turned off, file kept")
        << QByteArray("USETLS=TRUE\nCERTFILE=/certs/me.crt\n") << "" << 1 << "|"
        << QByteArrayList{"4001", "FALSE", "<missing>", "/certs/me.crt", "<missing>"};
}

void TestOptionsDialog::tlsValuesSaved()
{
    QFETCH(QByteArray, keys);
    QFETCH(QString, typedPort);
    QFETCH(int, clickUseTls);
    QFETCH(QString, files);
    QFETCH(QByteArrayList, stored);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, keys));
    OptionsWindows windows;
    windows.showOptions();
    windows.option<QTabWidget>("tabs")->setCurrentIndex(0);

    if (!typedPort.isEmpty()) {
        auto* portEdit = windows.option<QLineEdit>("portEdit");
        portEdit->clear();
        // Typed key by key instead of with setText(), since a line edit emits textEdited only for
        // what a user types. The tab with the edit was brought to the front before.
        QTest::keyClicks(portEdit, typedPort);
        QCOMPARE(portEdit->text(), typedPort);
        // Checked before any click, so it is the typed plus alone that ticked the box.
        QVERIFY(windows.box("useTlsBox")->isChecked());
    }
    for (int i = 0; i < clickUseTls; ++i)
        windows.box("useTlsBox")->click();
    const QStringList fileNames = files.split(QLatin1Char('|'));
    // An empty entry means that the edit is left as it was loaded, not that it is cleared. The
    // last row relies on this to find /certs/me.crt still stored.
    if (!fileNames[0].isEmpty())
        windows.option<QLineEdit>("clientCertificateEdit")->setText(fileNames[0]);
    if (!fileNames[1].isEmpty())
        windows.option<QLineEdit>("clientKeyEdit")->setText(fileNames[1]);
    windows.option<QPushButton>("saveProfileButton")->click();

    QCOMPARE(prompts.errors(), QStringList());
    QByteArrayList written;
    // The keys are read in the order used by the expected lists; the checks below take the port
    // from index 0 and USETLS from index 1.
    for (const char* key : {"PORT", "USETLS", "TLSPIN", "CERTFILE", "KEYFILE"})
        written.append(windows.stored("A", key));
    QCOMPARE(written, stored);
    const BotProfile* bot = windows.profiles().find("A");
    QVERIFY(bot);
    QCOMPARE(bot->port, stored[0]);
    QCOMPARE(bot->useTls, stored[1] == "TRUE");
    // After Save the edit shows what the profile now holds. In the row with the new port that is
    // nothing, although a certificate was shown when the dialog opened.
    QCOMPARE(windows.option<QLineEdit>("trustedCertificateEdit")->text().toUtf8(), bot->pinnedCertificate);
    // The connection made next uses what was saved.
    const std::optional<ConnectionTarget> chosen =
        KeyringWaits::connectionTargetNow(windows.profiles(), windows.profiles().currentName());
    QVERIFY(chosen);
    QCOMPARE(chosen->tls, stored[1] == "TRUE");
    // The target has the port as a number, so the plus must be gone by then.
    QCOMPARE(chosen->port, stored[0].toInt());
}

// OK and Save both make the forgetting permanent, Cancel takes it back. The stored key becomes
// empty and is not removed.
void TestOptionsDialog::forgetTrustedCertificate_data()
{
    QTest::addColumn<QString>("closedWith");
    QTest::addColumn<QByteArray>("storedPin");
    QTest::addRow("OK") << "okButton" << QByteArray("");
    QTest::addRow("Save") << "saveProfileButton" << QByteArray("");
    QTest::addRow("Cancel") << "cancelButton" << QByteArray("AB:CD:EF");
}

void TestOptionsDialog::forgetTrustedCertificate()
{
    QFETCH(QString, closedWith);
    QFETCH(QByteArray, storedPin);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A"}, "USETLS=TRUE\nTLSPIN=AB:CD:EF\n"));
    OptionsWindows windows;
    windows.showOptions();
    auto* trustedEdit = windows.option<QLineEdit>("trustedCertificateEdit");
    auto* forgetButton = windows.option<QPushButton>("forgetCertificateButton");
    QCOMPARE(trustedEdit->text(), QStringLiteral("AB:CD:EF"));

    // Changes the dialog only: the edit is emptied and the button disabled, while file and profile
    // keep the certificate until one of the buttons of the row is clicked.
    forgetButton->click();
    QCOMPARE(trustedEdit->text(), QString());
    QVERIFY(!forgetButton->isEnabled());
    // Nothing is stored until the dialog saves.
    QCOMPARE(windows.stored("A", "TLSPIN"), QByteArray("AB:CD:EF"));
    QCOMPARE(windows.profiles().find("A")->pinnedCertificate, QByteArray("AB:CD:EF"));

    windows.option<QPushButton>(closedWith.toUtf8().constData())->click();
    QCOMPARE(prompts.errors(), QStringList());
    QCOMPARE(windows.stored("A", "TLSPIN"), storedPin);
    QCOMPARE(windows.profiles().find("A")->pinnedCertificate, storedPin);
    const std::optional<ConnectionTarget> chosen =
        KeyringWaits::connectionTargetNow(windows.profiles(), windows.profiles().currentName());
    QVERIFY(chosen);
    // What counts in the end is the next connection: after OK or Save its target has no pinned
    // certificate, after Cancel it still has the old one.
    QCOMPARE(chosen->pinnedCertificate, storedPin);
    // The next showing shows what is stored.
    windows.optionsDialog()->reject();
    windows.showOptions();
    // After Cancel the certificate is back in the edit and the button enabled again, because the
    // profile's values are filled in at every showing.
    QCOMPARE(trustedEdit->text().toUtf8(), storedPin);
    QCOMPARE(forgetButton->isEnabled(), !storedPin.isEmpty());
}

// Two rows for each of the two buttons, one with a chosen file and one cancelled. The cancelled
// rows expect the name that was in the edit before.
void TestOptionsDialog::browseClientFiles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("answer"); // "<cancel>" cancels the file dialog
    QTest::addColumn<QString>("shown");
    QTest::addRow("certificate chosen") << "browseClientCertificateButton"
                                        << "clientCertificateEdit"
                                        << "Client certificate"
                                        << "/certs/me.pem"
                                        << "/certs/me.pem";
    QTest::addRow("certificate cancelled") << "browseClientCertificateButton"
                                           << "clientCertificateEdit"
                                           << "Client certificate"
                                           << "<cancel>"
                                           << "/old/file.pem";
    QTest::addRow("key chosen") << "browseClientKeyButton"
                                << "clientKeyEdit"
                                << "Client key"
                                << "/certs/me.key"
                                << "/certs/me.key";
    QTest::addRow("key cancelled") << "browseClientKeyButton"
                                   << "clientKeyEdit"
                                   << "Client key"
                                   << "<cancel>"
                                   << "/old/file.pem";
}

void TestOptionsDialog::browseClientFiles()
{
    QFETCH(QString, button);
    QFETCH(QString, edit);
    QFETCH(QString, caption);
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    TestSettings settings;
    ScriptedPrompts prompts;
    // USETLS is set because the browse buttons are disabled without it, and click() does nothing
    // on a disabled button.
    settings.writeFile(settingsWith({"A"}, "USETLS=TRUE\n"));
    OptionsWindows windows;
    windows.showOptions();
    windows.option<QLineEdit>(edit.toUtf8().constData())->setText(QStringLiteral("/old/file.pem"));

    // The answer has to be queued before the click, because the click asks for it at once. For a
    // cancelled dialog the text is passed along as well, so a caller that took the text without
    // looking at the refusal would fail the last check.
    prompts.answer(answer != QLatin1String("<cancel>"), answer);
    windows.option<QPushButton>(button.toUtf8().constData())->click();
    QCOMPARE(prompts.requests.size(), 1);
    const Prompts::Request& request = prompts.requests.first();
    QCOMPARE(request.kind, Prompts::Kind::OpenFile);
    QCOMPARE(request.caption, caption);
    // The file dialog starts from what is in the edit, here a name that was never stored.
    QCOMPARE(request.initial, QStringLiteral("/old/file.pem"));
    QCOMPARE(request.filter, QStringLiteral("PEM files (*.pem *.crt *.key);;All files (*)"));
    QCOMPARE(windows.option<QLineEdit>(edit.toUtf8().constData())->text(), shown);
}

void TestOptionsDialog::removeProfile_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addRow("confirmed") << true;
    QTest::addRow("cancelled") << false;
}

// Removes the current profile A from three. Unlike picking a profile, removing one is written to
// the file at once, without waiting for OK.
void TestOptionsDialog::removeProfile()
{
    QFETCH(bool, confirmed);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"A", "B", "C"}));
    OptionsWindows windows;
    windows.showOptions();
    const QByteArray before = settings.fileContent();

    prompts.answer(confirmed);
    windows.option<QPushButton>("removeBotButton")->click();
    QStringList questions;
    // Only the questions are collected, so other kinds of requests do not disturb the comparison;
    // errors are checked on their own.
    for (const Prompts::Request& request : prompts.requests)
        if (request.kind == Prompts::Kind::Confirm)
            questions.append(request.text);
    QCOMPARE(questions, QStringList{QStringLiteral("Do you really want to delete A?")});
    QCOMPARE(prompts.errors(), QStringList());
    // After a refusal everything is as before: file, list, shown profile and current name.
    if (!confirmed) {
        QCOMPARE(settings.fileContent(), before);
        QCOMPARE(windows.profileList(), (QStringList{"A", "B", "C"}));
        QCOMPARE(windows.shownProfile(), QStringLiteral("A|a.example.org|4001|userA|passA"));
        QCOMPARE(windows.profiles().currentName(), QByteArray("A"));
        return;
    }
    QCOMPARE(windows.profileList(), (QStringList{"B", "C"}));
    // The next profile in the list, B, becomes the current one and is shown.
    QCOMPARE(windows.shownProfile(), QStringLiteral("B|b.example.org|4002|userB|passB"));
    QCOMPARE(windows.profiles().currentName(), QByteArray("B"));
    QCOMPARE(windows.profiles().count(), 2);
    // The two names are joined into "BC", which checks both the names and their order in memory.
    QCOMPARE(windows.profiles().stored().at(0).name + windows.profiles().stored().at(1).name, QByteArray("BC"));
    // DEFAULT moves along with the removal, so the file does not go on naming a section that is
    // gone.
    QCOMPARE(windows.stored("CONFIG", "DEFAULT"), QByteArray("B"));
    QList<QByteArray> sections;
    settings.file().readSections(sections);
    // The whole section of A is removed, not just its keys.
    QCOMPARE(sections, (QByteArrayList{"CONFIG", "B", "C"}));
    // The main window's label waits for OK.
    QCOMPARE(windows.mainWindowBotName(), QStringLiteral("A"));
}

// The last profile cannot be removed. An error comes up, and the file and the list stay as they
// were; no answer is queued, as no confirmation is expected.
void TestOptionsDialog::removeUniqueProfile()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    OptionsWindows windows;
    windows.showOptions();
    const QByteArray before = settings.fileContent();

    windows.option<QPushButton>("removeBotButton")->click();
    QCOMPARE(prompts.errors(), QStringList{QStringLiteral("You can't remove your unique bot.")});
    QCOMPARE(windows.profileList(), QStringList{QStringLiteral("PELLIX")});
    QCOMPARE(settings.fileContent(), before);
}

void TestOptionsDialog::browseLogFile_data()
{
    // Each answer of the save dialog in turn; "<cancel>" cancels it.
    QTest::addColumn<QStringList>("answers");
    // The text in the edit after the last answer, which is also the name that OK then stores.
    QTest::addColumn<QString>("shown");
    // The name each save dialog starts with, one entry for each answer.
    QTest::addColumn<QStringList>("initialNames");
    QTest::addRow("chosen") << QStringList{"/logs/mylog.txt"} << "/logs/mylog.txt" << QStringList{"logging.txt"};
    // Cancelling puts the name back to "logging.txt", although the edit held other text before the
    // click.
    QTest::addRow("cancelled, none chosen yet")
        << QStringList{"<cancel>"} << "logging.txt" << QStringList{"logging.txt"};
    // The second dialog starts from the file chosen in the first one, and cancelling it brings
    // that name back.
    QTest::addRow("chosen, then cancelled")
        << QStringList{"/logs/one.txt", "<cancel>"} << "/logs/one.txt" << QStringList{"logging.txt", "/logs/one.txt"};
    // A name without an extension gets .txt added, while the next row shows that any extension
    // typed, such as .log, is left alone.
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
    // Stores a name other than "logging.txt". The rows still expect "logging.txt" in the first
    // save dialog, so that proposal does not come from the stored name.
    settings.file().writeString("CONFIG", "LOGFILE", "other.txt");
    OptionsWindows windows;
    QCOMPARE(windows.option<QLineEdit>("logFileEdit")->text(), QStringLiteral("other.txt"));
    windows.showOptions();
    // hasFocus() is true only in the active window, so the focus check further down needs the
    // dialog to be active.
    windows.optionsDialog()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(windows.optionsDialog()));
    windows.option<QTabWidget>("tabs")->setCurrentIndex(3);

    for (const QString& answer : answers) {
        prompts.answer(answer != QLatin1String("<cancel>"), answer);
        // Text typed by hand counts for nothing here: the save dialog does not start from it, and
        // it is replaced whether the dialog is confirmed or cancelled.
        windows.option<QLineEdit>("logFileEdit")->setText(QStringLiteral("typed by hand"));
        windows.option<QPushButton>("browseLogFileButton")->click();
    }
    auto* edit = windows.option<QLineEdit>("logFileEdit");
    QCOMPARE(edit->text(), shown);
    // After browsing, the focus goes to the edit, with no text selected, so that the next key
    // typed does not replace the name.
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
    windows.clickOk();
    // OK stores the name in the edit, so in the cancelled row "logging.txt" replaces the stored
    // "other.txt".
    QCOMPARE(windows.stored("CONFIG", "LOGFILE"), shown.toUtf8());
}

void TestOptionsDialog::oddSettingsFileOpens()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    // Sixty profiles; the current one is the 55th, whose section exists but is beyond the
    // 50 loaded, so that no stored profile has the current name.
    QByteArray text = "[CONFIG]\nSTARTUP=FALSE\nDEFAULT=P55\n";
    for (int i = 1; i <= 60; ++i) {
        // The number is padded to two digits, giving P01 to P60, so the fiftieth profile is P50.
        const QByteArray name = 'P' + QByteArray::number(i).rightJustified(2, '0');
        text += '[' + name + "]\nIP=10.0.0." + QByteArray::number(i) + "\nPORT=" + QByteArray::number(3000 + i) +
                "\nUSERNAME=u\nUSERPASS=p\n";
        // Only the current profile gets the odd values: minutes that are no number, a console text
        // without a valid flag, a single Latin-1 byte e9 that is not valid UTF-8, and a reason of
        // 2000 characters.
        if (i == 55)
            text += "ADTIME=abc\nAUTODISCONNECT=TRUE\nCONSOLE=garbage+\nOCREASON=caf\xe9\nOBREASON=" +
                    QByteArray(2000, 'x') + '\n';
    }
    settings.writeFile(text);
    OptionsWindows windows;
    windows.showOptions();

    QCOMPARE(windows.profileList().size(), 50);
    QCOMPARE(windows.profileList().last(), QStringLiteral("P50"));
    // P55 is not among the loaded profiles, so the profile edits are empty. The options below are
    // still those of P55, as they are read from the section with the current name.
    QCOMPARE(windows.shownProfile(), QStringLiteral("||||"));
    QCOMPARE(windows.option<QLineEdit>("autoDisconnectMinutesEdit")->text(), QStringLiteral("abc"));
    QVERIFY(windows.option<QLineEdit>("autoDisconnectMinutesEdit")->isEnabled());
    QCOMPARE(windows.consolePattern(), QStringLiteral("............"));
    QCOMPARE(windows.option<QLineEdit>("awayReasonEdit")->text(), QStringLiteral("caf\u00e9"));
    // The 2000 characters are cut to 1023 on reading.
    QCOMPARE(windows.option<QLineEdit>("revengeReasonEdit")->text().size(), 1023);

    windows.clickOk();
    QCOMPARE(prompts.errors(), QStringList());
    QCOMPARE(windows.stored("P55", "ADTIME"), QByteArray("abc"));
    // The Latin-1 value of an earlier version is kept, now as UTF-8.
    QCOMPARE(windows.stored("P55", "OCREASON"), QByteArray("caf\xc3\xa9"));
    // OK keeps the current name even though no loaded profile has it, and the main window shows
    // that name too.
    QCOMPARE(windows.stored("CONFIG", "DEFAULT"), QByteArray("P55"));
    QCOMPARE(windows.mainWindowBotName(), QStringLiteral("P55"));
}

// Names, sentences, messages and passwords in any script come back as they were typed after OK
// and a restart; the settings file holds them as UTF-8.
void TestOptionsDialog::textInEveryScriptSurvivesARestart()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    // The second profile only has to come back in the list under its accented name; the texts
    // below are stored in A, which is the current one.
    const QByteArray cafe("Caf\xc3\xa9");
    settings.writeFile(settingsWith({"A", cafe}));
    // Mixes characters of one to four bytes in UTF-8. The literal is split after \x9f because the
    // letter e that follows is a hexadecimal digit and would otherwise be read as part of the
    // escape.
    const QString sentence = QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                               "e \xe2\x80\x94 \xd0\xbf\xd1\x80\xd0\xb8 \xe4\xbd\xa0 \xf0\x9f\x98\x80");
    const QString password = QString::fromUtf8("\xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c");
    // The password part runs only where this variable says that a keyring is there; the other
    // checks do not need one.
    const bool keyring = qEnvironmentVariableIsSet("PELLIX_KEYRING");
    {
        // The inner block ends the first program before the second one starts. The settings
        // outlive both, so the second can know the texts only from what was stored.
        OptionsWindows windows;
        windows.showOptions();
        windows.option<QPlainTextEdit>("sentencesEdit")->setPlainText(sentence);
        windows.option<QLineEdit>("awayReasonEdit")->setText(sentence);
        if (keyring) {
            windows.option<QLineEdit>("passwordEdit")->setText(password);
            // OK does not store the password edit, so Save has to be clicked first.
            windows.option<QPushButton>("saveProfileButton")->click();
        }
        windows.clickOk();
        QCOMPARE(windows.stored("A", "SENTENCE0"), sentence.toUtf8());
        // The running session has the new sentence at once, without a restart.
        QCOMPARE(windows.botSession().profile().options.sentences, QList<QByteArray>{sentence.toUtf8()});
    }
    OptionsWindows windows;
    windows.showOptions();
    QCOMPARE(windows.profileList(), (QStringList{"A", QString::fromUtf8(cafe)}));
    QCOMPARE(windows.option<QPlainTextEdit>("sentencesEdit")->toPlainText(), sentence);
    QCOMPARE(windows.option<QLineEdit>("awayReasonEdit")->text(), sentence);
    QCOMPARE(prompts.errors(), QStringList());
    if (keyring) {
        // The password comes from the keyring some time after the dialog is shown, so this check
        // has to wait, while the texts from the file can be compared directly.
        QTRY_COMPARE(windows.option<QLineEdit>("passwordEdit")->text(), password);
        QCOMPARE(KeyringWaits::fetchNow(windows.program.secrets(), "A").secret, password.toUtf8());
        // A keyring entry outlives the test's own settings, so it is removed here and cannot turn
        // up in a later run.
        KeyringWaits::removeNow(windows.program.secrets(), "A");
    }
}

// Saves a screenshot of every tab for people to look at. The pictures are not compared with
// anything; the test itself only checks that the dialog can be drawn.
void TestOptionsDialog::pictures()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.writeFile(settingsWith({"PELLIX", "Alpha"}, "SENTENCE0=hello\nSENTENCE1=.bots\nOCBEAWAY=TRUE\n"
                                                         "CONSOLE=+m+p-k-j-b-s-w-c+o-x-r-d\n"));
    OptionsWindows windows;
    windows.showOptions();
    auto* tabs = windows.option<QTabWidget>("tabs");
    // Counts the tabs at run time, so a new tab gets a picture without a change here. The file
    // names start at 1: tab 0 becomes options-tab1.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        SaveScreenshot(*windows.optionsDialog(), QStringLiteral("options-tab%1").arg(i + 1));
    }
    QVERIFY(!windows.optionsDialog()->grab().isNull());
}

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
