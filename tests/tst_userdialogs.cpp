#include "core/SharedState.h"
#include "support/ConnectedProgram.h"
#include "ui/MainWindow.h"
#include "ui/UserFlagsDialog.h"
#include "ui/UserInfoDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
template <typename Control> Control* controlOf(QWidget* window, const QString& name)
{
    return window->findChild<Control*>(name);
}

// Every caption of the window is shown whole in its control.
void verifyCaptionsFit(QWidget* window)
{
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

void selectUser(int row)
{
    QListView* list = mainWindow->findChild<QListView*>(QStringLiteral("ListBox1"));
    list->setCurrentIndex(list->model()->index(row, 0));
}

// Chooses "Flags" in the user popup; `whileOpen` runs inside the modal dialog and must close it.
void openFlagsDialog(const std::function<void()>& whileOpen)
{
    QTimer::singleShot(0, userFlagsDialog, whileOpen);
    mainWindow->findChild<QAction*>(QStringLiteral("Flags1"))->trigger();
}

QString screenshotPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(PELLIX_BINARY_DIR "/screenshots"));
    return QStringLiteral(PELLIX_BINARY_DIR "/screenshots/") + name;
}
} // namespace

class TestUserDialogs : public QObject
{
    Q_OBJECT

private slots:
    void changeAttributesWindow();
    void flagRows_data();
    void flagRows();
    void ticksKeptBetweenOpenings_data();
    void ticksKeptBetweenOpenings();
    void informationWindow();
};

void TestUserDialogs::changeAttributesWindow()
{
    ProgramFixture program;
    QCOMPARE(userFlagsDialog->windowTitle(), QStringLiteral("EXPERIMENTAL... DONT USE IT"));
    const Qt::WindowFlags flags = userFlagsDialog->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(userFlagsDialog->minimumSize(), QSize(411, 314));
    QCOMPARE(userFlagsDialog->maximumSize(), QSize(411, 314));

    QCOMPARE(controlOf<QLabel>(userFlagsDialog, "Label1")->text(), QStringLiteral("Change attributes for : "));
    auto* nick = controlOf<QLabel>(userFlagsDialog, "Label2");
    QCOMPARE(nick->width(), 273);
    QVERIFY(nick->font().bold());
    QCOMPARE(nick->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QCOMPARE(controlOf<QPushButton>(userFlagsDialog, "Button1")->text(), QStringLiteral("&Ok"));
    QCOMPARE(controlOf<QPushButton>(userFlagsDialog, "Button2")->text(), QStringLiteral("&Cancel"));
    verifyCaptionsFit(userFlagsDialog);
}

void TestUserDialogs::flagRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("letter");

    const struct
    {
        const char* caption;
        const char* letter;
    } rows[] = {
        {"op (bot will give this user chanop)", "o"},
        {"master (user is a master for the channel)", "m"},
        {"owner (user is an owner for the channel)", "n"},
        {"botnet master (user is a botnet master)", "B"},
        {"xfer (user has file-area access)", "x"},
        {"janitor (user is a file-area master)", "j"},
        {"party-line (user has party-line access)", "p"},
        {"common (user record is a common-access site)", "c"},
        {"unshared (not sent to other share-bots)", "u"},
        {" bot (user is another bot)", "b"},
        {"deop (bot will not allow this user to become a chanop)", "d"},
        {"friend (user is not punished for doing bad things)", "f"},
        {"kick (user is auto-kicked)", "k"},
    };
    int row = 1;
    for (const auto& flag : rows) {
        QTest::addRow("%d %s", row, flag.letter)
            << row << QString::fromLatin1(flag.caption) << QString::fromLatin1(flag.letter);
        ++row;
    }
}

void TestUserDialogs::flagRows()
{
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(QString, letter);

    ProgramFixture program;
    auto* box = controlOf<QCheckBox>(userFlagsDialog, QStringLiteral("CheckBox%1").arg(row));
    auto* first = controlOf<QCheckBox>(userFlagsDialog, QStringLiteral("CheckBox1"));
    auto* flag = controlOf<QLabel>(userFlagsDialog, QStringLiteral("Label%1").arg(row + 4));
    QVERIFY(box && first && flag);

    QCOMPARE(box->text(), caption);
    QVERIFY(!box->isChecked());
    QCOMPARE(box->y() - first->y(), 16 * (row - 1));
    QCOMPARE(flag->text(), letter);
    QVERIFY(flag->x() > box->x());
    QVERIFY(qAbs(flag->geometry().center().y() - box->geometry().center().y()) <= 2);
    QVERIFY(QFontInfo(flag->font()).pixelSize() > QFontInfo(userFlagsDialog->font()).pixelSize());
}

void TestUserDialogs::ticksKeptBetweenOpenings_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");

    QTest::addRow("ok") << "Button1" << int(QDialog::Accepted);
    QTest::addRow("cancel") << "Button2" << int(QDialog::Rejected);
}

void TestUserDialogs::ticksKeptBetweenOpenings()
{
    QFETCH(QString, button);
    QFETCH(int, result);

    ConnectedProgram program;
    QVERIFY(program.connect());
    programState.BotName = "Hub";
    mainWindow->partyLine().users().append("alice@Hub");
    mainWindow->partyLine().users().append("carol@Leaf");
    const QByteArray settingsBefore = program.program.settings.fileContent();
    auto* closer = controlOf<QPushButton>(userFlagsDialog, button);

    selectUser(0);
    QString shownNick;
    openFlagsDialog([&] {
        shownNick = controlOf<QLabel>(userFlagsDialog, "Label2")->text();
        tick(controlOf<QCheckBox>(userFlagsDialog, "CheckBox4"));
        tick(controlOf<QCheckBox>(userFlagsDialog, "CheckBox10"));
        userFlagsDialog->grab().save(screenshotPath(QStringLiteral("changeattributes.png")));
        QTest::mouseClick(closer, Qt::LeftButton);
    });
    QCOMPARE(shownNick, QStringLiteral("alice"));
    QVERIFY(!userFlagsDialog->isVisible());
    QCOMPARE(userFlagsDialog->result(), result);

    selectUser(1);
    QList<bool> ticks;
    openFlagsDialog([&] {
        shownNick = controlOf<QLabel>(userFlagsDialog, "Label2")->text();
        for (int row = 1; row <= 13; ++row)
            ticks << controlOf<QCheckBox>(userFlagsDialog, QStringLiteral("CheckBox%1").arg(row))->isChecked();
        QTest::mouseClick(closer, Qt::LeftButton);
    });
    QCOMPARE(shownNick, QStringLiteral("carol"));
    QCOMPARE(ticks,
             (QList<bool>{false, false, false, true, false, false, false, false, false, true, false, false, false}));
    QVERIFY(!userFlagsDialog->isVisible());

    QVERIFY(program.program.prompts.requests.isEmpty());
    QVERIFY(!userInfoDialog->isVisible());
    QCOMPARE(program.program.settings.fileContent(), settingsBefore);
    QCOMPARE(program.takeSent(), QByteArray());
}

void TestUserDialogs::informationWindow()
{
    ProgramFixture program;
    QVERIFY(!userInfoDialog->isVisible());
    QCOMPARE(userInfoDialog->windowTitle(), QStringLiteral("Information"));
    QVERIFY(!userInfoDialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(userInfoDialog->maximumSize().width() > 395);

    QCOMPARE(controlOf<QLabel>(userInfoDialog, "Label1")->text(), QStringLiteral("Information on : "));
    auto* name = controlOf<QLabel>(userInfoDialog, "Label2");
    QCOMPARE(name->width(), 265);
    QVERIFY(name->font().bold());
    QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    const QStringList captions{
        "HANDLE : ", "PASS : ", "NOTES : ", "FLAGS : ", "LAST : ", "HOSTS : ", "EMAIL : ", "INFO : "};
    int previousY = 0;
    for (int i = 0; i < captions.size(); ++i) {
        auto* caption = controlOf<QLabel>(userInfoDialog, QStringLiteral("Label%1").arg(i + 3));
        QCOMPARE(caption->text(), captions.at(i));
        QVERIFY(caption->alignment().testFlag(Qt::AlignRight));
        QVERIFY(caption->y() > previousY);
        previousY = caption->y();
    }
    for (int value = 11; value <= 20; ++value) {
        auto* label = controlOf<QLabel>(userInfoDialog, QStringLiteral("Label%1").arg(value));
        QVERIFY(label->text().isEmpty());
        QCOMPARE(label->width(), 297);
    }
    QCOMPARE(controlOf<QPushButton>(userInfoDialog, "Button1")->text(), QStringLiteral("&Ok"));
    verifyCaptionsFit(userInfoDialog);
    QVERIFY(userInfoDialog->grab().save(screenshotPath(QStringLiteral("information.png"))));
}

QTEST_MAIN(TestUserDialogs)
#include "tst_userdialogs.moc"
