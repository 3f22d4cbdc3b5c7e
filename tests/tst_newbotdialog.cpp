/*
 * Drives the new-bot dialog through the program's real windows and checks what it leaves in the
 * edits, the options dialog's list, the profiles in memory and the settings file. NewBotWindows
 * finds the controls and plays the user: a zero timer fills in the dialog and presses its button
 * while the options dialog's "New Bot" click is still running. A test case writes its settings
 * first, then builds the windows, acts, and compares. Error messages and file choices go through
 * ScriptedPrompts, so no case waits for a person.
 */
#include "app/Program.h"
#include "core/BotProfiles.h"
#include "core/SettingsFile.h"
#include "support/DialogTesting.h"
#include "support/KeyringWaits.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"
#include "support/WriteLimit.h"
#include "ui/NewBotDialog.h"
#include "ui/OptionsDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// The order is a rule: fillNewBot() and newBotTexts() take and give their texts in it, and the
// field numbers of missingField_data() are indexes into it, so 2 is the port. A new entry also
// needs the loop bound in fillNewBot() changed.
const char* const Edits[] = {"nameEdit", "hostEdit", "portEdit", "userNameEdit", "passwordEdit"};

// The program's windows for one test case, with the new-bot and options dialogs at hand.
class NewBotWindows : public TestProgram
{
public:
    // The options dialog has edits called hostEdit, portEdit, userNameEdit and passwordEdit too,
    // so the search has to start at the new-bot dialog to reach the right one.
    QLineEdit* newBotEdit(const char* name) const { return FindControl<QLineEdit>(newBotDialog(), name); }

    // Needs five texts in the order of Edits, as the loop indexes the list without looking at its
    // length. An empty text empties that edit.
    void fillNewBot(const QStringList& texts) const
    {
        for (int i = 0; i < 5; ++i)
            newBotEdit(Edits[i])->setText(texts[i]);
    }

    // Texts as they stand in the edits, in the order of Edits; the password comes out in plain
    // text although the edit hides it on screen.
    QStringList newBotTexts() const
    {
        QStringList texts;
        for (const char* name : Edits)
            texts.append(newBotEdit(name)->text());
        return texts;
    }

    // Names in the order the list shows them, so a comparison also checks that a new profile is
    // appended at the end.
    QStringList profileList() const
    {
        QStringList names;
        const auto* list = FindControl<QListWidget>(optionsDialog(), "profileList");
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        return names;
    }

    // The options dialog's profile label and four edits, as one text.
    QString shownProfile() const
    {
        // The bar joins the parts into one string, such as
        // "Alpha|alpha.example.org|3333|bob|s3cret", so that one comparison covers label and edits
        // and a failure prints them together.
        QStringList texts{FindControl<QLabel>(optionsDialog(), "profileNameLabel")->text()};
        for (const char* name : {"hostEdit", "portEdit", "userNameEdit", "passwordEdit"})
            texts.append(FindControl<QLineEdit>(optionsDialog(), name)->text());
        return texts.join(QLatin1Char('|'));
    }

    // "&New Bot" in the options dialog, with `inside` run while the new-bot dialog is open; the
    // new-bot dialog's OK ends it.
    void runNewBot(const std::function<void()>& inside) const
    {
        NewBotDialog* dialog = newBotDialog();
        // The timer is set before the click below, because that click does not return until the
        // new-bot dialog is closed; the lambda runs in the event loop that turns meanwhile. With
        // the dialog as context the call is dropped should the dialog be gone.
        QTimer::singleShot(0, dialog, [dialog, inside] {
            QVERIFY(dialog->isVisible());
            inside();
            FindControl<QPushButton>(dialog, "okButton")->click();
            if (dialog->isVisible())
                dialog->reject();
        });
        // Comes back only after the lambda above has closed the dialog, with OK or, if OK left it
        // open, with reject(); otherwise the test would hang here. Callers may therefore check
        // results directly after runNewBot().
        FindControl<QPushButton>(optionsDialog(), "newBotButton")->click();
    }

    // Waits until the window system really shows the window, so the steps that follow act on a
    // visible options dialog, as a user would.
    void openOptions() const
    {
        optionsDialog()->show();
        QVERIFY(QTest::qWaitForWindowExposed(optionsDialog()));
    }
};
} // namespace

// The private slots are what QTest runs; a slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row. Each test builds its own settings, prompts and
// windows, so none depends on what another left behind. Declared in that order, the windows are
// destroyed first, while settings and prompts still exist.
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
    void tlsStored_data();
    void tlsStored();
    void browseClientFiles_data();
    void browseClientFiles();
    void cancelChangesNothing();
    void writeFailureStillCloses();
    void picture();
};

// The dialog before anyone has used it: title, window buttons, starting texts and captions. It is
// never shown here, so the checks on enabled controls read isEnabled(), which needs no visible
// window.
void TestNewBotDialog::window()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    NewBotWindows windows;

    QCOMPARE(windows.newBotDialog()->windowTitle(), QStringLiteral("NewBot"));
    QVERIFY(windows.newBotDialog()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(windows.newBotDialog()->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!windows.newBotDialog()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(windows.newBotTexts(), (QStringList{"Pellix", "127.0.0.1", "5555", "Lamer", "Hushabye"}));
    QCOMPARE(windows.newBotEdit("passwordEdit")->echoMode(), QLineEdit::Password);
    const QList<QPair<const char*, QString>> labels{{"nameLabel", "Bot's name : "},
                                                    {"hostLabel", "Bot's adress : "},
                                                    {"portLabel", "Bot's port : "},
                                                    {"userNameLabel", "User Name : "},
                                                    {"passwordLabel", "User Password : "}};
    for (const auto& [name, text] : labels)
        QCOMPARE(FindControl<QLabel>(windows.newBotDialog(), name)->text(), text);
    const QList<QPair<const char*, QString>> tlsCaptions{{"useTlsBox", "Use TLS"},
                                                         {"clientCertificateLabel", "Client certificate :"},
                                                         {"browseClientCertificateButton", "..."},
                                                         {"clientKeyLabel", "Client key :"},
                                                         {"browseClientKeyButton", "..."}};
    // The captions sit on check boxes, labels and buttons, which share no text() in a common base
    // class; the "text" property reads them all through QWidget.
    for (const auto& [name, text] : tlsCaptions)
        QCOMPARE(FindControl<QWidget>(windows.newBotDialog(), name)->property("text").toString(), text);
    // No TLS at first: the client certificate waits for "Use TLS".
    QVERIFY(!FindControl<QCheckBox>(windows.newBotDialog(), "useTlsBox")->isChecked());
    for (const char* name : {"clientCertificateLabel", "clientCertificateEdit", "browseClientCertificateButton",
                             "clientKeyLabel", "clientKeyEdit", "browseClientKeyButton"})
        QVERIFY2(!FindControl<QWidget>(windows.newBotDialog(), name)->isEnabled(), name);
    // click() rather than setChecked(), so that the box goes through the same path as a user's
    // click before the six controls are looked at again.
    FindControl<QCheckBox>(windows.newBotDialog(), "useTlsBox")->click();
    for (const char* name : {"clientCertificateLabel", "clientCertificateEdit", "browseClientCertificateButton",
                             "clientKeyLabel", "clientKeyEdit", "browseClientKeyButton"})
        QVERIFY2(FindControl<QWidget>(windows.newBotDialog(), name)->isEnabled(), name);
    QCOMPARE(FindControl<QPushButton>(windows.newBotDialog(), "okButton")->text(), QStringLiteral("&OK"));
    QCOMPARE(FindControl<QPushButton>(windows.newBotDialog(), "cancelButton")->text(), QStringLiteral("&Cancel"));
}

// OK without touching an edit adds the starting values as a profile. Its name differs from the
// existing "PELLIX" only in case, which shows how the list of profiles and the settings file treat
// case differently.
void TestNewBotDialog::okAtOnceOnFirstRun()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    NewBotWindows windows;
    windows.openOptions();

    windows.runNewBot([&windows] {});
    QVERIFY(!windows.newBotDialog()->isVisible());
    QCOMPARE(windows.newBotDialog()->result(), int(QDialog::Accepted));
    // The duplicate check is exact: "Pellix" is added next to "PELLIX" ...
    QCOMPARE(prompts.errors(), QStringList());
    QCOMPARE(windows.profileList(), (QStringList{"PELLIX", "Pellix"}));
    QCOMPARE(windows.shownProfile(), QStringLiteral("Pellix|127.0.0.1|5555|Lamer|Hushabye"));
    QCOMPARE(windows.profiles().currentName(), QByteArray("Pellix"));
    QCOMPARE(windows.profiles().count(), 2);
    // ... while the settings file holds both in one section.
    QList<QByteArray> sections;
    settings.file().readSections(sections);
    QCOMPARE(sections, (QByteArrayList{"CONFIG", "PELLIX"}));
    // The shared section now carries the values of the profile added last: NAME has changed to
    // "Pellix" and the port is 5555.
    QCOMPARE(settings.file().readString("PELLIX", "NAME", {}), QByteArray("Pellix"));
    QCOMPARE(settings.file().readString("PELLIX", "PORT", {}), QByteArray("5555"));
    QCOMPARE(settings.file().readString("PELLIX", "USERNAME", {}), QByteArray("Lamer"));
    // The default "<missing>" tells an absent key from an empty one: USERPASS is in the file but
    // empty, although the options dialog shows the password "Hushabye".
    QCOMPARE(settings.file().readString("PELLIX", "USERPASS", "<missing>"), QByteArray(""));
    // The options dialog's OK writes the default, not the addition.
    QCOMPARE(settings.file().readString("CONFIG", "DEFAULT", {}), QByteArray("PELLIX"));
}

// Follows one new profile through each place that has to agree on it: the options dialog's list
// and edits, the section in the file, the profiles in memory and the target a connection would
// use.
void TestNewBotDialog::addedProfileBecomesCurrent()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    NewBotWindows windows;
    windows.openOptions();

    windows.runNewBot([&windows] { windows.fillNewBot({"Alpha", "alpha.example.org", "3333", "bob", "s3cret"}); });
    QCOMPARE(windows.profileList(), (QStringList{"PELLIX", "Alpha"}));
    QCOMPARE(windows.shownProfile(), QStringLiteral("Alpha|alpha.example.org|3333|bob|s3cret"));
    QCOMPARE(FindControl<QListWidget>(windows.optionsDialog(), "profileList")->currentItem()->text(),
             QStringLiteral("Alpha"));
    // Compares the whole list of keys in order, so an extra key fails as well; a profile without
    // TLS gets no USETLS, CERTFILE or KEYFILE.
    QCOMPARE(SectionKeys(settings.fileContent(), "Alpha"),
             (QByteArrayList{"NAME", "IP", "PORT", "USERNAME", "USERPASS", "RECONNECTDROP"}));
    QCOMPARE(settings.file().readString("Alpha", "IP", {}), QByteArray("alpha.example.org"));
    // A new profile reconnects after a drop, and the options dialog shows it so.
    QCOMPARE(settings.file().readString("Alpha", "RECONNECTDROP", {}), QByteArray("TRUE"));
    QVERIFY(FindControl<QCheckBox>(windows.optionsDialog(), "reconnectDropBox")->isChecked());
    const BotProfile* bot = windows.profiles().find("Alpha");
    // find() gives null for an unknown name, so this check must stand before the password is read
    // through the pointer.
    QVERIFY(bot);
    QCOMPARE(bot->password, QByteArray("s3cret"));
    // The new profile is the one a connection uses.
    const std::optional<ConnectionTarget> chosen =
        KeyringWaits::connectionTargetNow(windows.profiles(), windows.profiles().currentName());
    QVERIFY(chosen);
    QCOMPARE(chosen->host, QByteArray("alpha.example.org"));
    QCOMPARE(chosen->port, 3333);
    // The options dialog's OK stores it as the default.
    FindControl<QPushButton>(windows.optionsDialog(), "okButton")->click();
    QCOMPARE(settings.file().readString("CONFIG", "DEFAULT", {}), QByteArray("Alpha"));
    QCOMPARE(settings.file().readString("Alpha", "RECONNECTDROP", {}), QByteArray("TRUE"));
}

// One row for each entry of Edits; the number is the index of the edit to be emptied.
void TestNewBotDialog::missingField_data()
{
    QTest::addColumn<int>("field");
    QTest::addRow("name") << 0;
    QTest::addRow("address") << 1;
    QTest::addRow("port") << 2;
    QTest::addRow("user name") << 3;
    QTest::addRow("password") << 4;
}

// Only the one edit is cleared and the other four keep their starting values, so the error can
// come from that field alone. The dialog closes in spite of the error, and neither the file, the
// list nor the current profile changes.
void TestNewBotDialog::missingField()
{
    QFETCH(int, field);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    NewBotWindows windows;
    windows.openOptions();
    // Taken after the options dialog is open, so that whatever opening it may write does not count
    // as a change made by the new-bot dialog.
    const QByteArray before = settings.fileContent();

    windows.runNewBot([&windows, field] { windows.newBotEdit(Edits[field])->clear(); });
    QVERIFY(!windows.newBotDialog()->isVisible());
    QCOMPARE(prompts.errors(),
             QStringList{QStringLiteral("All parameters must be completed in the bot configuration.")});
    QCOMPARE(settings.fileContent(), before);
    QCOMPARE(windows.profileList(), QStringList{QStringLiteral("PELLIX")});
    QCOMPARE(windows.profiles().currentName(), QByteArray("PELLIX"));
    // The edits keep what the user left in them.
    QVERIFY(windows.newBotEdit(Edits[field])->text().isEmpty());
}

// The second showing types nothing: the edits still hold the first bot's texts, so pressing OK
// offers the name "A" again. It is refused with one error, and the file stays byte for byte as
// after the first.
void TestNewBotDialog::duplicateName()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    NewBotWindows windows;
    windows.openOptions();

    windows.runNewBot([&windows] { windows.fillNewBot({"A", "a.example.org", "1", "u", "p"}); });
    QCOMPARE(prompts.errors(), QStringList());
    const QByteArray afterFirst = settings.fileContent();

    QStringList shownAtSecondShowing;
    // The texts are read inside the lambda because the question is what the dialog shows on
    // opening, before OK is pressed.
    windows.runNewBot([&windows, &shownAtSecondShowing] { shownAtSecondShowing = windows.newBotTexts(); });
    QCOMPARE(shownAtSecondShowing, (QStringList{"A", "a.example.org", "1", "u", "p"}));
    QVERIFY(!windows.newBotDialog()->isVisible());
    QCOMPARE(prompts.errors(), QStringList{QStringLiteral("This bot already exists")});
    QCOMPARE(settings.fileContent(), afterFirst);
    QCOMPARE(windows.profileList(), (QStringList{"PELLIX", "A"}));
}

// Only emptiness is refused. The port "abc" reaches the file as typed, and the host keeps its
// leading and trailing space.
void TestNewBotDialog::portNotCheckedForNumber()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    NewBotWindows windows;
    windows.openOptions();

    windows.runNewBot([&windows] { windows.fillNewBot({"B", " spaced host ", "abc", "u", "p"}); });
    QCOMPARE(prompts.errors(), QStringList());
    QCOMPARE(settings.file().readString("B", "PORT", {}), QByteArray("abc"));
    QCOMPARE(windows.profiles().find("B")->host, QByteArray(" spaced host "));
}

// A leading plus in the port edit stands for TLS: "+3333" is stored as PORT 3333 with USETLS TRUE.
// Values not set leave their key out of the file, hence "<missing>" rather than FALSE or an empty
// text.
void TestNewBotDialog::tlsStored_data()
{
    QTest::addColumn<QString>("typedPort"); // typed key by key over the port edit's text
    QTest::addColumn<bool>("clickUseTls");
    QTest::addColumn<QString>("files");         // certificate|key
    QTest::addColumn<QByteArrayList>("stored"); // PORT, USETLS, CERTFILE, KEYFILE
    QTest::addRow("Use TLS ticked") << "3333" << true << "|"
                                    << QByteArrayList{"3333", "TRUE", "<missing>", "<missing>"};
    // Here clickUseTls must be false: typing the plus has already ticked the box, and a click
    // would untick it.
    QTest::addRow("+3333 typed") << "+3333" << false << "|" << QByteArrayList{"3333", "TRUE", "<missing>", "<missing>"};
    QTest::addRow("client certificate") << "+3333" << false << "/certs/me.crt|/certs/me.key"
                                        << QByteArrayList{"3333", "TRUE", "/certs/me.crt", "/certs/me.key"};
    QTest::addRow("no TLS") << "3333" << false << "|" << QByteArrayList{"3333", "<missing>", "<missing>", "<missing>"};
}

void TestNewBotDialog::tlsStored()
{
    QFETCH(QString, typedPort);
    QFETCH(bool, clickUseTls);
    QFETCH(QString, files);
    QFETCH(QByteArrayList, stored);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    NewBotWindows windows;
    windows.openOptions();
    // Splitting keeps empty parts, so "|" gives two empty names and both indexes used below exist.
    const QStringList fileNames = files.split(QLatin1Char('|'));
    bool tickedByTyping = false;

    windows.runNewBot([&] {
        windows.fillNewBot({"Tls", "tls.example.org", "", "bob", "s3cret"});
        // The port is left empty by fillNewBot() and then typed with key events, since ticking the
        // box is expected as a reaction to typing. The edit itself keeps the plus; only the stored
        // port loses it.
        QTest::keyClicks(windows.newBotEdit("portEdit"), typedPort);
        QCOMPARE(windows.newBotEdit("portEdit")->text(), typedPort);
        auto* useTlsBox = FindControl<QCheckBox>(windows.newBotDialog(), "useTlsBox");
        // Read before the click below, so that in the "Use TLS ticked" row it is still false and
        // typing and clicking are told apart.
        tickedByTyping = useTlsBox->isChecked();
        if (clickUseTls)
            useTlsBox->click();
        windows.newBotEdit("clientCertificateEdit")->setText(fileNames[0]);
        windows.newBotEdit("clientKeyEdit")->setText(fileNames[1]);
    });
    QCOMPARE(tickedByTyping, typedPort.startsWith(QLatin1Char('+')));
    QCOMPARE(prompts.errors(), QStringList());
    QByteArrayList written;
    for (const char* key : {"PORT", "USETLS", "CERTFILE", "KEYFILE"})
        written.append(settings.file().readString("Tls", key, "<missing>"));
    QCOMPARE(written, stored);
    // The options dialog shows the new profile's TLS values.
    const bool tls = stored[1] == "TRUE";
    // The expected state comes from the row's USETLS text, so the missing key of the last row
    // means an unticked box and a target without TLS.
    QCOMPARE(FindControl<QCheckBox>(windows.optionsDialog(), "useTlsBox")->isChecked(), tls);
    QCOMPARE(FindControl<QLineEdit>(windows.optionsDialog(), "portEdit")->text().toUtf8(), stored[0]);
    QCOMPARE(FindControl<QLineEdit>(windows.optionsDialog(), "clientCertificateEdit")->text(), fileNames[0]);
    QCOMPARE(FindControl<QLineEdit>(windows.optionsDialog(), "clientKeyEdit")->text(), fileNames[1]);
    const std::optional<ConnectionTarget> chosen =
        KeyringWaits::connectionTargetNow(windows.profiles(), windows.profiles().currentName());
    QVERIFY(chosen);
    QCOMPARE(chosen->tls, tls);
    QCOMPARE(chosen->clientCertificateFile, fileNames[0].toUtf8());
}

// The same steps serve both browse buttons; a row names the button, the edit it fills and the
// caption its file dialog must carry.
void TestNewBotDialog::browseClientFiles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("caption");
    QTest::addRow("certificate") << "browseClientCertificateButton"
                                 << "clientCertificateEdit"
                                 << "Client certificate";
    QTest::addRow("key") << "browseClientKeyButton"
                         << "clientKeyEdit"
                         << "Client key";
}

void TestNewBotDialog::browseClientFiles()
{
    QFETCH(QString, button);
    QFETCH(QString, edit);
    QFETCH(QString, caption);
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    NewBotWindows windows;
    // The browse buttons are disabled until "Use TLS" is ticked, and click() on a disabled button
    // does nothing, so without this step no file would be asked for.
    FindControl<QCheckBox>(windows.newBotDialog(), "useTlsBox")->click();

    // The answer has to be laid down before the click that asks for it, as the request is answered
    // within that click.
    prompts.answer(true, QStringLiteral("/certs/chosen.pem"));
    FindControl<QAbstractButton>(windows.newBotDialog(), button.toUtf8().constData())->click();
    QCOMPARE(windows.newBotEdit(edit.toUtf8().constData())->text(), QStringLiteral("/certs/chosen.pem"));
    // A cancelled file dialog leaves the name chosen before.
    prompts.answer(false);
    FindControl<QAbstractButton>(windows.newBotDialog(), button.toUtf8().constData())->click();
    QCOMPARE(windows.newBotEdit(edit.toUtf8().constData())->text(), QStringLiteral("/certs/chosen.pem"));
    QCOMPARE(prompts.requests.size(), 2);
    QCOMPARE(prompts.requests[0].kind, Prompts::Kind::OpenFile);
    QCOMPARE(prompts.requests[0].caption, caption);
    QCOMPARE(prompts.requests[0].initial, QString());
    // The second request starts from the name already in the edit, whereas the first, made with an
    // empty edit, had nothing to start from.
    QCOMPARE(prompts.requests[1].initial, QStringLiteral("/certs/chosen.pem"));
    QCOMPARE(prompts.requests[0].filter, QStringLiteral("PEM files (*.pem *.crt *.key);;All files (*)"));
}

// Cancel discards the profile but not the typing: file and list are as before, while the name edit
// still reads "Typed" afterwards.
void TestNewBotDialog::cancelChangesNothing()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    NewBotWindows windows;
    windows.openOptions();
    const QByteArray before = settings.fileContent();

    // Set up by hand, as runNewBot() would end the dialog with OK.
    QTimer::singleShot(0, windows.newBotDialog(), [&windows] {
        windows.newBotEdit("nameEdit")->setText(QStringLiteral("Typed"));
        FindControl<QPushButton>(windows.newBotDialog(), "cancelButton")->click();
    });
    FindControl<QPushButton>(windows.optionsDialog(), "newBotButton")->click();
    QCOMPARE(windows.newBotDialog()->result(), int(QDialog::Rejected));
    QCOMPARE(settings.fileContent(), before);
    QCOMPARE(windows.profileList(), QStringList{QStringLiteral("PELLIX")});
    QCOMPARE(windows.newBotEdit("nameEdit")->text(), QStringLiteral("Typed"));
}

// When the settings file can't be written, the user gets one error, the dialog still closes as
// accepted, and the profile is left out of the list and of memory too, so that the program doesn't
// show a bot the file lacks.
void TestNewBotDialog::writeFailureStillCloses()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    NewBotWindows windows;
    windows.openOptions();

    // The limit equals the file's present size, so any growth fails. It lives until the end of
    // this lambda and so covers the OK click, which is why runNewBot(), clicking OK outside the
    // caller's code, can't be used here.
    QTimer::singleShot(0, windows.newBotDialog(), [&windows, &settings] {
        windows.fillNewBot({"Zed", "z.example.org", "1", "u", "p"});
        // A new section no longer fits into the file.
        const WriteLimit limit(rlim_t(settings.fileContent().size()));
        FindControl<QPushButton>(windows.newBotDialog(), "okButton")->click();
    });
    FindControl<QPushButton>(windows.optionsDialog(), "newBotButton")->click();
    QVERIFY(!windows.newBotDialog()->isVisible());
    QCOMPARE(windows.newBotDialog()->result(), int(QDialog::Accepted));
    QCOMPARE(prompts.errors().size(), 1);
    QVERIFY(prompts.errors().first().contains(QStringLiteral("Unable to write")));
    QCOMPARE(windows.profileList(), QStringList{QStringLiteral("PELLIX")});
    QVERIFY(!windows.profiles().find("Zed"));
    QCOMPARE(windows.profiles().currentName(), QByteArray("PELLIX"));
}

// Opens the dialog with show(), which returns at once, so no timer is needed to act on it. The
// wait comes before the screenshot so that the window is on screen when it is taken; the last
// check only asks that the dialog renders to a picture that isn't null.
void TestNewBotDialog::picture()
{
    TestSettings settings;
    ScriptedPrompts prompts;
    settings.file().writeString("CONFIG", "STARTUP", "FALSE");
    NewBotWindows windows;
    windows.newBotDialog()->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.newBotDialog()));
    SaveScreenshot(*windows.newBotDialog(), QStringLiteral("newbot"));
    QVERIFY(!windows.newBotDialog()->grab().isNull());
}

// Unlike a guiless main, this one creates the QApplication that the widgets need before the test
// object runs.
QTEST_MAIN(TestNewBotDialog)
#include "tst_newbotdialog.moc"
