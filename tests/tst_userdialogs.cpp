/*
 * Checks two windows of the program, the one for a user's flags and the one for a user's
 * information: captions, fonts, colours, positions and the ticks that stay between openings. The
 * layout tests build a ProgramFixture and read the controls by object name without connecting. The
 * test of the ticks connects to a fake bot and opens the modal flags dialog through the menu
 * action, with the steps to run inside it queued beforehand. Two tests also save a picture of
 * their window in the build folder.
 */
#include "support/ConnectedProgram.h"
#include "ui/MainWindow.h"
#include "ui/UserFlagsDialog.h"
#include "ui/UserInfoDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// Searches the window's children at every depth. The result is null when no child has both the
// name and the type, and most callers use it without a check, so a renamed control crashes the
// test instead of failing it.
template <typename Control> Control* controlOf(QWidget* window, const QString& name)
{
    return window->findChild<Control*>(name);
}

// Every caption of the window is shown whole in its control.
void verifyCaptionsFit(QWidget* window)
{
    // A caption fits when the width its control asks for is no more than the width it has. Labels
    // without text are skipped, as are controls that are neither label nor check box. The first
    // one that is too narrow ends the loop, but the calling test goes on.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(control);
        const auto* box = qobject_cast<QCheckBox*>(control);
        if ((label && !label->text().isEmpty()) || box)
            QVERIFY2(control->sizeHint().width() <= control->width(), qPrintable(control->objectName()));
    }
}

// Clicks a check box on its box, where a click always lands whatever the caption's length.
void tick(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The whole program connected to a fake bot, with the user list's "Flags" command at hand.
class FlagsProgram : public ConnectedProgram
{
public:
    // Makes the row current, counting from 0; the flags command takes its user from there.
    void selectUser(int row) const
    {
        auto* list = program.control<QListView>("userList");
        list->setCurrentIndex(list->model()->index(row, 0));
    }

    // Chooses "Flags" in the user popup; `whileOpen` runs inside the modal dialog and must close it.
    void openFlagsDialog(const std::function<void()>& whileOpen) const
    {
        // Queued before the trigger, because trigger() returns only after the modal dialog has
        // closed. The zero timer fires in the dialog's own event loop, once it is running.
        QTimer::singleShot(0, userFlagsDialog(), whileOpen);
        program.control<QAction>("flagsAction")->trigger();
    }
};

QString screenshotPath(const QString& name)
{
    // mkpath also succeeds when the folder is already there. PELLIX_BINARY_DIR has to be a string
    // literal, since it is joined to the path at compile time.
    QDir().mkpath(QStringLiteral(PELLIX_BINARY_DIR "/screenshots"));
    return QStringLiteral(PELLIX_BINARY_DIR "/screenshots/") + name;
}
} // namespace

class TestUserDialogs : public QObject
{
    Q_OBJECT

private slots:
    void changeAttributesWindow();
    // Qt Test runs these in the order of declaration, and each test builds its own program, so
    // ticks or selections don't carry over from one test to another.
    void flagRowsInOrder();
    void flagRows_data();
    void flagRows();
    void ticksKeptBetweenOpenings_data();
    void ticksKeptBetweenOpenings();
    void informationWindow();
};

void TestUserDialogs::changeAttributesWindow()
{
    ProgramFixture program;
    QCOMPARE(program.userFlagsDialog()->windowTitle(), QStringLiteral("EXPERIMENTAL... DONT USE IT"));
    // CustomizeWindowHint switches off the default title bar buttons. With neither a close button
    // nor a system menu, the title bar offers no way to close the window.
    const Qt::WindowFlags flags = program.userFlagsDialog()->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    // Not resizable: its layout gives it the one size that shows every caption.
    QVERIFY(!program.userFlagsDialog()->minimumSize().isEmpty());
    // Equal minimum and maximum sizes fix the window's size; the check before this one rules out
    // that both are empty.
    QCOMPARE(program.userFlagsDialog()->maximumSize(), program.userFlagsDialog()->minimumSize());

    auto* title = controlOf<QLabel>(program.userFlagsDialog(), "titleLabel");
    QCOMPARE(title->text(), QStringLiteral("Change attributes for : "));
    auto* nick = controlOf<QLabel>(program.userFlagsDialog(), "userNameLabel");
    QVERIFY(nick->x() >= title->geometry().right());
    // The name's label must reach at least as far right as the flag column, which leaves room for
    // long names.
    QVERIFY(nick->geometry().right() >= controlOf<QLabel>(program.userFlagsDialog(), "flagHeader")->geometry().right());
    QVERIFY(nick->font().bold());
    QCOMPARE(nick->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    for (const char* heading : {"descriptionHeader", "flagHeader"})
        QVERIFY2(controlOf<QLabel>(program.userFlagsDialog(), heading)->font().bold(), heading);
    QCOMPARE(controlOf<QLabel>(program.userFlagsDialog(), "descriptionHeader")->text(),
             QStringLiteral("Description :"));
    QCOMPARE(controlOf<QLabel>(program.userFlagsDialog(), "flagHeader")->text(), QStringLiteral("Flag :"));
    // The '&' is part of the text and makes the next letter the keyboard shortcut, Alt+O here.
    QCOMPARE(controlOf<QPushButton>(program.userFlagsDialog(), "okButton")->text(), QStringLiteral("&Ok"));
    QCOMPARE(controlOf<QPushButton>(program.userFlagsDialog(), "cancelButton")->text(), QStringLiteral("&Cancel"));
    verifyCaptionsFit(program.userFlagsDialog());
}

void TestUserDialogs::flagRows_data()
{
    // Prefix of the object names: "op" stands for opFlagBox and opFlagLetter.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("letter");

    // Captions and letters are compared exactly, so the leading space in the bot caption counts,
    // and so does the case that tells "B" for botnet master from "b" for bot.
    const struct
    {
        const char* name;
        const char* caption;
        const char* letter;
    } rows[] = {
        {"op", "op (bot will give this user chanop)", "o"},
        {"master", "master (user is a master for the channel)", "m"},
        {"owner", "owner (user is an owner for the channel)", "n"},
        {"botnetMaster", "botnet master (user is a botnet master)", "B"},
        {"xfer", "xfer (user has file-area access)", "x"},
        {"janitor", "janitor (user is a file-area master)", "j"},
        {"partyLine", "party-line (user has party-line access)", "p"},
        {"common", "common (user record is a common-access site)", "c"},
        {"unshared", "unshared (not sent to other share-bots)", "u"},
        {"bot", " bot (user is another bot)", "b"},
        {"deop", "deop (bot will not allow this user to become a chanop)", "d"},
        {"friend", "friend (user is not punished for doing bad things)", "f"},
        {"kick", "kick (user is auto-kicked)", "k"},
    };
    // The letter is part of the row's name, as in "op o", so a failure report shows which flag it
    // concerns.
    for (const auto& flag : rows)
        QTest::addRow("%s %s", flag.name, flag.letter)
            << QString::fromUtf8(flag.name) << QString::fromUtf8(flag.caption) << QString::fromUtf8(flag.letter);
}

void TestUserDialogs::flagRows()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, letter);

    ProgramFixture program;
    auto* box = controlOf<QCheckBox>(program.userFlagsDialog(), name + QStringLiteral("FlagBox"));
    auto* flag = controlOf<QLabel>(program.userFlagsDialog(), name + QStringLiteral("FlagLetter"));
    // Stops here if a control is missing, before the lines below use the pointers.
    QVERIFY(box && flag);

    QCOMPARE(box->text(), caption);
    QVERIFY(!box->isChecked());
    QCOMPARE(flag->text(), letter);
    QVERIFY(flag->x() > box->x());
    // Box and letter may differ in height, so their centres may lie up to 2 pixels apart.
    QVERIFY(qAbs(flag->geometry().center().y() - box->geometry().center().y()) <= 2);
    // QFontInfo gives the size of the font really in use, also when it was set in points, so the
    // two can be compared in pixels.
    QVERIFY(QFontInfo(flag->font()).pixelSize() > QFontInfo(program.userFlagsDialog()->font()).pixelSize());
}

// The boxes stand one under the other, evenly spaced, in the order of flagRows_data.
void TestUserDialogs::flagRowsInOrder()
{
    ProgramFixture program;
    const QList<QCheckBox*> boxes = program.userFlagsDialog()->flagBoxes();
    QCOMPARE(boxes.size(), 13);
    QCOMPARE(boxes.first()->objectName(), QStringLiteral("opFlagBox"));
    QCOMPARE(boxes.last()->objectName(), QStringLiteral("kickFlagBox"));
    const int step = boxes.at(1)->y() - boxes.at(0)->y();
    // A step of at least one box height means that neighbouring boxes don't overlap.
    QVERIFY(step >= boxes.first()->height());
    // Each distance is measured from the first box, so small deviations can't add up unnoticed:
    // the last box, row 12, must stand exactly 12 steps down.
    for (qsizetype row = 1; row < boxes.size(); ++row) {
        QCOMPARE(boxes.at(row)->y() - boxes.at(0)->y(), step * int(row));
        QCOMPARE(boxes.at(row)->x(), boxes.at(0)->x());
    }
}

void TestUserDialogs::ticksKeptBetweenOpenings_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");

    // Both buttons go through the same test, so Cancel must keep the ticks just as Ok does; only
    // the dialog's result differs.
    QTest::addRow("ok") << "okButton" << int(QDialog::Accepted);
    QTest::addRow("cancel") << "cancelButton" << int(QDialog::Rejected);
}

void TestUserDialogs::ticksKeptBetweenOpenings()
{
    QFETCH(QString, button);
    QFETCH(int, result);

    FlagsProgram program;
    QVERIFY(program.connect());
    program.botSession().model().setBotName("Hub");
    program.botSession().model().users().append("alice@Hub");
    program.botSession().model().users().append("carol@Leaf");
    // Taken after connecting, so that only changes made by the dialog count in the comparison at
    // the end.
    const QByteArray settingsBefore = program.program.settings.fileContent();
    auto* closer = controlOf<QPushButton>(program.userFlagsDialog(), button);

    program.selectUser(0);
    QString shownNick;
    // The nick is read while the dialog is open and checked after it has closed, since a QCOMPARE
    // in here would leave only the lambda, before the click that closes the dialog.
    program.openFlagsDialog([&] {
        shownNick = controlOf<QLabel>(program.userFlagsDialog(), "userNameLabel")->text();
        tick(controlOf<QCheckBox>(program.userFlagsDialog(), "botnetMasterFlagBox"));
        tick(controlOf<QCheckBox>(program.userFlagsDialog(), "botFlagBox"));
        program.userFlagsDialog()->grab().save(screenshotPath(QStringLiteral("changeattributes.png")));
        // Has to come last: this click ends the modal dialog and lets openFlagsDialog return.
        QTest::mouseClick(closer, Qt::LeftButton);
    });
    QCOMPARE(shownNick, QStringLiteral("alice"));
    QVERIFY(!program.userFlagsDialog()->isVisible());
    QCOMPARE(program.userFlagsDialog()->result(), result);

    // A different user is chosen on purpose: the name must change to carol while the ticks made
    // for alice remain.
    program.selectUser(1);
    QList<bool> ticks;
    program.openFlagsDialog([&] {
        shownNick = controlOf<QLabel>(program.userFlagsDialog(), "userNameLabel")->text();
        for (const QCheckBox* box : program.userFlagsDialog()->flagBoxes())
            ticks << box->isChecked();
        QTest::mouseClick(closer, Qt::LeftButton);
    });
    QCOMPARE(shownNick, QStringLiteral("carol"));
    // True at index 3, botnetMaster, and at index 9, bot: the two boxes ticked in the first
    // opening, in the order of flagBoxes().
    QCOMPARE(ticks,
             (QList<bool>{false, false, false, true, false, false, false, false, false, true, false, false, false}));
    QVERIFY(!program.userFlagsDialog()->isVisible());

    // Neither opening may ask anything, show the information window, change the settings file or
    // send a byte to the bot, whichever button closed it.
    QVERIFY(program.program.prompts.requests.isEmpty());
    QVERIFY(!program.userInfoDialog()->isVisible());
    QCOMPARE(program.program.settings.fileContent(), settingsBefore);
    QCOMPARE(program.takeSent(), QByteArray());
}

void TestUserDialogs::informationWindow()
{
    ProgramFixture program;
    // The window stays hidden in this test, so the positions below must already be right before it
    // is first shown.
    QVERIFY(!program.userInfoDialog()->isVisible());
    QCOMPARE(program.userInfoDialog()->windowTitle(), QStringLiteral("Information"));
    QVERIFY(!program.userInfoDialog()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The information window, unlike the flags window, may grow: its width must not be capped at
    // 395 pixels or less.
    QVERIFY(program.userInfoDialog()->maximumSize().width() > 395);

    QCOMPARE(controlOf<QLabel>(program.userInfoDialog(), "titleLabel")->text(), QStringLiteral("Information on : "));
    auto* name = controlOf<QLabel>(program.userInfoDialog(), "userNameLabel");
    QVERIFY(name->font().bold());
    QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // Listed from top to bottom; the loop relies on this order when it compares positions.
    const QList<QPair<const char*, QString>> captions{{"handleCaption", "HANDLE : "}, {"passCaption", "PASS : "},
                                                      {"notesCaption", "NOTES : "},   {"flagsCaption", "FLAGS : "},
                                                      {"lastCaption", "LAST : "},     {"hostsCaption", "HOSTS : "},
                                                      {"emailCaption", "EMAIL : "},   {"infoCaption", "INFO : "}};
    int previousY = 0;
    for (const auto& [objectName, text] : captions) {
        auto* caption = controlOf<QLabel>(program.userInfoDialog(), objectName);
        QCOMPARE(caption->text(), text);
        QVERIFY(caption->alignment().testFlag(Qt::AlignRight));
        // Strictly below the caption before it. Starting from 0, the first caption must also keep
        // clear of the window's top edge.
        QVERIFY(caption->y() > previousY);
        previousY = caption->y();
    }
    // The values fill one column, right of the captions, as wide as the name above them.
    const char* const values[] = {"handleValue",    "passValue",       "notesValue",     "flagsValue", "lastValue",
                                  "firstHostValue", "secondHostValue", "thirdHostValue", "emailValue", "infoValue"};
    // The first value serves as the measure for the rest: the loop compares each label's left edge
    // and width with it. There are ten values for eight captions, because HOSTS has three lines.
    const QRect firstValue = controlOf<QLabel>(program.userInfoDialog(), values[0])->geometry();
    QVERIFY(firstValue.left() > controlOf<QLabel>(program.userInfoDialog(), "handleCaption")->geometry().right());
    QCOMPARE(firstValue.right(), name->geometry().right());
    // Starts again from the top, since the values form a second column beside the captions.
    previousY = 0;
    for (const char* value : values) {
        auto* label = controlOf<QLabel>(program.userInfoDialog(), value);
        QVERIFY2(label, value);
        // No user has been looked up, so the values must be blank.
        QVERIFY(label->text().isEmpty());
        QCOMPARE(label->x(), firstValue.x());
        QCOMPARE(label->width(), firstValue.width());
        QVERIFY(label->y() > previousY);
        previousY = label->y();
    }
    QCOMPARE(controlOf<QPushButton>(program.userInfoDialog(), "okButton")->text(), QStringLiteral("&Ok"));
    verifyCaptionsFit(program.userInfoDialog());
    // grab() draws the window although it is hidden. Here the saving is checked too, so a folder
    // that can't be written to fails the test.
    QVERIFY(program.userInfoDialog()->grab().save(screenshotPath(QStringLiteral("information.png"))));
}

QTEST_MAIN(TestUserDialogs)
#include "tst_userdialogs.moc"
