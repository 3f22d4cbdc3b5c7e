/*
 * Drives the program's main window through its methods and through controls found by object name,
 * and checks what the user would see, what the bot receives and what the settings file holds. Each
 * test builds its own ProgramFixture, so no window or connection carries over from one test to the
 * next. Tests that need a peer create the FakeBot first, because its port goes into the fixture,
 * and then usually connect through connectTo. Replies to prompts are queued before the call that
 * opens the prompt. Network and layout results arrive through the event loop, so they are waited
 * for with the QTRY macros or the bot's own wait functions.
 */
#include "core/BotProfiles.h"
#include "core/SettingsFile.h"
#include "net/BotConnection.h"
#include "support/DiskFaults.h"
#include "support/FakeBot.h"
#include "support/PaintCounter.h"
#include "support/ProgramFixture.h"
#include "support/ScriptedLogin.h"
#include "ui/LampWidget.h"
#include "ui/LineView.h"
#include "ui/UserListDelegate.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>

namespace {
// A lit lamp: the light theme's red, dark enough to read on the window colour.
const QColor LitLamp(200, 0, 0);

// How two controls stand to each other.
enum class Placing { Below, RightOf };
} // namespace
// Lets a Placing travel in a QVariant, which addColumn and QFETCH need for the arrangement table.
// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Placing)

// The main window: its arrangement, its placement kept between runs, and the life of a
// connection, against a scripted bot on loopback.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order they are declared here. A slot whose name ends
    // in _data is not a test: it fills the table, and the slot of the same name without the ending
    // then runs once for each row.
    void initialState();
    void everyControlHasItsName();
    void arrangement_data();
    void arrangement();
    void startsWithTheOriginalArrangement();
    void growsWithTheWindow();
    void keyboardOrder_data();
    void keyboardOrder();
    void placementKeptAcrossRestart_data();
    void placementKeptAcrossRestart();
    void damagedPlacementIsIgnored_data();
    void damagedPlacementIsIgnored();
    void placementKeptOnScreen_data();
    void placementKeptOnScreen();
    void closesWhenThePlacementCannotBeWritten();
    void stateTableFollowsTheConnection();
    void connectWhileConnectedChangesNothing();
    void disconnectPromptRemembersTheMessage();
    void cancelledPromptsSendNothing();
    void emptyAwayMessage();
    void disconnectWithoutConnection();
    void botIgnoringTheQuitIsLeft();
    void connectFailures_data();
    void connectFailures();
    void reconnectsOnceAfterABoot();
    void resetByTheBotReturnsToDisconnected();
    void autoDisconnectEndsEachConnectionOnce();
    void autoDisconnectMinutesNotANumber();
    void lampsLightAndGoOut();
    void arrivalsRepaintOnlyWhatTheyChange();
    void exitWhileConnectedSendsNothing();
    void screenshot();

private:
    // Connects and returns once both ends agree, so a test can exchange data straight away.
    static void connectTo(ProgramFixture& program, FakeBot& bot);
    // The text shown beside the status caption, which is what the user sees rather than the state
    // of the connection object. The two differ after a quit has been sent: the text says
    // Disconnected while the socket is still open.
    static QString status(const ProgramFixture& program);
    // The colour expected of an unlit lamp and of the AWAY text when it is hidden, since text in
    // the window's own colour cannot be seen. Taking it from the palette keeps the checks
    // independent of the desktop theme.
    static QColor windowColour(const ProgramFixture& program)
    {
        return program.mainWindow()->palette().color(QPalette::Window);
    }
    // Where a control of the main window stands, in the window's coordinates.
    static QRect areaOf(const ProgramFixture& program, const QString& name);
    // Its sizes() list holds the notice pane's height at index 0 and the party-line view's at
    // index 1.
    static QSplitter* splitter(const ProgramFixture& program) { return program.control<QSplitter>("viewSplitter"); }
};

void TestMainWindow::connectTo(ProgramFixture& program, FakeBot& bot)
{
    // This only starts the attempt; the connection is made while the next line runs the event
    // loop.
    program.mainWindow()->connectToBot();
    QTRY_COMPARE(program.botSession().connection()->state(), qint16(BotConnection::Connected));
    // The program can see the connection as made before the bot has taken the client from its
    // queue. Waiting here too means that the bot has a client to send to or close when the test
    // goes on. A check that fails returns from this helper only, so the calling test continues
    // with its next line.
    QVERIFY(bot.waitForClient());
}

QRect TestMainWindow::areaOf(const ProgramFixture& program, const QString& name)
{
    const MainWindow* window = program.mainWindow();
    const auto* control = window->findChild<QWidget*>(name);
    // A control that is missing or hidden gives an empty rectangle, which arrangement() tests for.
    // isVisibleTo asks whether the control would show if the window did, so the answer does not
    // depend on the window being on screen.
    if (!control || !control->isVisibleTo(window))
        return {};
    // Controls sit inside the splitter or the group box, and their own pos() counts from that
    // parent. mapTo brings them all into the window's coordinates, so that any two can be
    // compared.
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

QString TestMainWindow::status(const ProgramFixture& program)
{
    return program.control<QLabel>("statusValue")->text();
}

void TestMainWindow::initialState()
{
    ProgramFixture program;
    QCOMPARE(program.mainWindow()->windowTitle(), QString("PellixTelnet - Version 0.6B3 May 1998"));
    QCOMPARE(program.mainWindow()->size(), QSize(560, 375));
    QCOMPARE(status(program), QString("Disconnected"));
    QCOMPARE(program.control<QLabel>("userCountValue")->text(), QString("0"));
    QCOMPARE(program.control<QLabel>("botNameValue")->text(), QString("PELLIX"));
    QVERIFY(program.control<QPushButton>("connectButton")->isEnabled());
    QVERIFY(program.control<QPushButton>("optionsButton")->isEnabled());
    QVERIFY(program.control<QPushButton>("exitButton")->isEnabled());
    QVERIFY(!program.control<QPushButton>("disconnectButton")->isEnabled());
    QVERIFY(!program.control<QPushButton>("awayButton")->isEnabled());
    QVERIFY(!program.control<QPushButton>("fileSystemButton")->isEnabled());
    // Both lamps start unlit and AWAY starts hidden, all three by taking on the window colour.
    QCOMPARE(program.control<LampWidget>("receivedLamp")->fillColor(), windowColour(program));
    QCOMPARE(program.control<LampWidget>("sendLamp")->fillColor(), windowColour(program));
    QCOMPARE(program.control<QLabel>("awayIndicator")->palette().color(QPalette::WindowText), windowColour(program));
    // The lamp timer runs from the start, connected or not, while the auto-disconnect timer waits
    // for a connection.
    QVERIFY(program.control<QTimer>("lampTimer")->isActive());
    QVERIFY(!program.control<QTimer>("autoDisconnectTimer")->isActive());
    QVERIFY(!program.botSession().model().reconnectPending());
    QCOMPARE(int(program.botSession().inputHistory().lines().size()), quint8(0));
    QVERIFY(program.botSession().model().ignoreList().isEmpty() && program.botSession().model().awayList().isEmpty() &&
            program.botSession().model().awayNoticeList().isEmpty());
}

void TestMainWindow::everyControlHasItsName()
{
    ProgramFixture program;
    // Other tests look controls up by these names, and the list also holds timers, the connection
    // and the menu. That is why the lookup below asks for QObject and not QWidget.
    const QStringList names{"noticePane",       "partyLineView",
                            "viewSplitter",     "inputLine",
                            "usersLabel",       "userList",
                            "infoGroup",        "botNameLabel",
                            "botNameValue",     "statusLabel",
                            "statusValue",      "userCountLabel",
                            "userCountValue",   "awayIndicator",
                            "receivedLabel",    "receivedLamp",
                            "sendLabel",        "sendLamp",
                            "fileSystemButton", "awayButton",
                            "connectButton",    "disconnectButton",
                            "optionsButton",    "exitButton",
                            "lampTimer",        "autoDisconnectTimer",
                            "quitTimeout",      "botConnection",
                            "userMenu"};
    for (const QString& name : names)
        QVERIFY2(program.mainWindow()->findChild<QObject*>(name), qPrintable(name));
    // The blanks at the ends of the captions are part of the expected text, as the comparison is
    // exact.
    const QList<QPair<const char*, QString>> captions{{"usersLabel", "Users on the party line :"},
                                                      {"botNameLabel", "Bot's name : "},
                                                      {"statusLabel", "Status : "},
                                                      {"userCountLabel", "Nb of users : "},
                                                      {"awayIndicator", "AWAY"},
                                                      {"receivedLabel", "Received "},
                                                      {"sendLabel", "Send "}};
    for (const auto& [name, caption] : captions)
        QCOMPARE(program.control<QLabel>(name)->text(), caption);
    QCOMPARE(program.control<QGroupBox>("infoGroup")->title(), QString(" Informations : "));
    // text() returns the ampersand that marks the Alt shortcut, so these lines check the shortcut
    // letters as well as the words.
    QCOMPARE(program.control<QPushButton>("fileSystemButton")->text(), QString("&File system"));
    QCOMPARE(program.control<QPushButton>("connectButton")->text(), QString("&Connect"));
    QCOMPARE(program.control<QPushButton>("disconnectButton")->text(), QString("&Disconnect"));
    QCOMPARE(program.control<QPushButton>("awayButton")->text(), QString("&Away"));
    QCOMPARE(program.control<QPushButton>("optionsButton")->text(), QString("&Options"));
    QCOMPARE(program.control<QPushButton>("exitButton")->text(), QString("&Exit"));
    // The views take no typing.
    for (const char* name : {"partyLineView", "noticePane"}) {
        // A new program has nothing in either view, so any text found afterwards could only have
        // come from the key presses.
        auto* view = program.control<LineView>(name);
        QTest::keyClicks(view, "typed");
        QCOMPARE(view->toPlainText(), QString());
    }
}

void TestMainWindow::arrangement_data()
{
    // Each row reads as "second stands below, or right of, first".
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<Placing>("placing");

    // The left column: notice pane, party-line view, input line.
    QTest::addRow("view under notices") << "noticePane"
                                        << "partyLineView" << Placing::Below;
    QTest::addRow("input under view") << "partyLineView"
                                      << "inputLine" << Placing::Below;
    // The right column, from top to bottom.
    QTest::addRow("user list right of view") << "partyLineView"
                                             << "userList" << Placing::RightOf;
    QTest::addRow("list under its caption") << "usersLabel"
                                            << "userList" << Placing::Below;
    QTest::addRow("information under list") << "userList"
                                            << "infoGroup" << Placing::Below;
    QTest::addRow("away under information") << "infoGroup"
                                            << "awayIndicator" << Placing::Below;
    QTest::addRow("lamps right of away") << "awayIndicator"
                                         << "receivedLamp" << Placing::RightOf;
    QTest::addRow("send lamp under received") << "receivedLamp"
                                              << "sendLamp" << Placing::Below;
    QTest::addRow("buttons under away") << "awayIndicator"
                                        << "fileSystemButton" << Placing::Below;
    // The buttons, three rows of two.
    QTest::addRow("away right of file system") << "fileSystemButton"
                                               << "awayButton" << Placing::RightOf;
    QTest::addRow("connect under file system") << "fileSystemButton"
                                               << "connectButton" << Placing::Below;
    QTest::addRow("disconnect right of connect") << "connectButton"
                                                 << "disconnectButton" << Placing::RightOf;
    // Together with the row before it, this pins Disconnect to both its row and its column.
    // Neither row alone would notice the button sliding along the other direction.
    QTest::addRow("disconnect under away") << "awayButton"
                                           << "disconnectButton" << Placing::Below;
    QTest::addRow("options under connect") << "connectButton"
                                           << "optionsButton" << Placing::Below;
    QTest::addRow("exit right of options") << "optionsButton"
                                           << "exitButton" << Placing::RightOf;
    QTest::addRow("exit under disconnect") << "disconnectButton"
                                           << "exitButton" << Placing::Below;
}

// Below: in the same column, under it. RightOf: on the same level, right of it.
void TestMainWindow::arrangement()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(Placing, placing);

    ProgramFixture program;
    const QRect a = areaOf(program, first);
    const QRect b = areaOf(program, second);
    // Without this check, a control that is not shown would give an empty rectangle at the origin
    // and a misleading failure in the comparisons below.
    QVERIFY2(!a.isEmpty() && !b.isEmpty(), "both controls are shown");
    if (placing == Placing::Below) {
        // QRect::bottom() is the last row inside the rectangle: a control with top 0 and height
        // 100 has bottom 99. One that starts at 100 therefore passes, so the two may touch but not
        // overlap.
        QVERIFY(b.top() > a.bottom());
        // The horizontal spans must overlap, which is what being in the same column means here.
        // The edges need not line up, so a wide list above a narrower label still counts.
        QVERIFY(b.left() < a.right() && a.left() < b.right());
    } else {
        QVERIFY(b.left() > a.right());
        // The same overlap test turned on its side: the vertical spans must share some height.
        QVERIFY(b.top() < a.bottom() && a.top() < b.bottom());
    }
}

// The original size and shares, every caption whole, the views wider than the side column.
void TestMainWindow::startsWithTheOriginalArrangement()
{
    ProgramFixture program;
    QCOMPARE(program.mainWindow()->size(), QSize(560, 375));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window opens in the middle of the area left free by panels and taskbars. Two pixels in
    // all, across and down together, are allowed for the rounding of odd sizes.
    QVERIFY((program.mainWindow()->geometry().center() - screen.center()).manhattanLength() <= 2);
    const double notices = areaOf(program, "noticePane").height();
    const double view = areaOf(program, "partyLineView").height();
    // The panes start in the proportion 113 to 217, about 0.521, so any ratio between about 0.491
    // and 0.551 passes. A ratio is compared because the heights in pixels depend on the fonts and
    // the style.
    QVERIFY2(qAbs(notices / view - 113.0 / 217.0) < 0.03, qPrintable(QString::number(notices / view)));
    QVERIFY(areaOf(program, "partyLineView").width() > areaOf(program, "userList").width());
    // Room for at least three users in the list, counted in the row height its delegate uses.
    QVERIFY(areaOf(program, "userList").height() >= 3 * UserListDelegate::RowHeight);
    for (QWidget* control : program.mainWindow()->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(program.mainWindow()) ||
            !(control->inherits("QLabel") || control->inherits("QPushButton")))
            continue;
        // For a label or a button the minimum size hint is the room its text needs, so a control
        // smaller than that would cut its caption. The object name is printed to show which one
        // failed.
        const QSize wanted = control->minimumSizeHint();
        QVERIFY2(wanted.width() <= control->width() && wanted.height() <= control->height(),
                 qPrintable(control->objectName()));
    }
}

void TestMainWindow::growsWithTheWindow()
{
    ProgramFixture program;
    const QStringList growing{"noticePane", "partyLineView", "inputLine", "userList"};
    const QStringList steady{"connectButton", "receivedLamp", "awayIndicator"};
    QMap<QString, QSize> before;
    for (const QString& name : growing + steady)
        before[name] = areaOf(program, name).size();

    program.mainWindow()->resize(1200, 800);
    // The layout follows a resize through the event loop. The window was 375 high before, so a
    // view reaching below 500 shows that the new layout is in place and the sizes can be read.
    QTRY_COMPARE(areaOf(program, "partyLineView").bottom() > 500, true);

    // The input line is left out here because only its width has to grow, and the user list is
    // left out of the next loop because only its height has to.
    for (const QString name : {"noticePane", "partyLineView", "userList"})
        QVERIFY2(areaOf(program, name).height() > before[name].height(), qPrintable(name));
    for (const QString name : {"noticePane", "partyLineView", "inputLine"})
        QVERIFY2(areaOf(program, name).width() > before[name].width(), qPrintable(name));
    // Buttons, lamps and the AWAY text keep their exact size; the extra room goes to the views and
    // the list.
    for (const QString& name : steady)
        QCOMPARE(areaOf(program, name).size(), before[name]);
    // The buttons stay at the foot of the 800 pixel high window instead of being left where they
    // were.
    QVERIFY(areaOf(program, "exitButton").bottom() > 700);
}

void TestMainWindow::keyboardOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to");

    // Going backwards from the input line passes the list, then the view, then the notice pane, so
    // both views can be reached by keyboard although they take no typing.
    QTest::addRow("input, shift+tab") << "inputLine" << true << "userList";
    QTest::addRow("user list, tab") << "userList" << false << "inputLine";
    QTest::addRow("user list, shift+tab") << "userList" << true << "partyLineView";
    QTest::addRow("view, shift+tab") << "partyLineView" << true << "noticePane";
    // File system, Away and Disconnect are disabled while disconnected.
    QTest::addRow("input, tab") << "inputLine" << false << "connectButton";
    QTest::addRow("connect, tab") << "connectButton" << false << "optionsButton";
    QTest::addRow("options, tab") << "optionsButton" << false << "exitButton";
}

void TestMainWindow::keyboardOrder()
{
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);

    ProgramFixture program;
    program.mainWindow()->activateWindow();
    // Only an active window gives its widgets the keyboard focus, so without this wait hasFocus()
    // below could stay false.
    QVERIFY(QTest::qWaitForWindowActive(program.mainWindow()));
    auto* start = program.control<QWidget>(qPrintable(from));
    start->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(start->hasFocus());
    // Tab with Shift held moves the focus backwards, just as the separate back-tab key does.
    QTest::keyClick(start, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    // Tab could leave no widget focused, and the next line reads the name through this pointer.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

void TestMainWindow::placementKeptAcrossRestart_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<int>("noticeShare"); // percent of the panes' height given to the notice pane
    QTest::addColumn<QByteArray>("stored");

    // The stored text stops after "SPLITTER=" because the pane heights depend on the layout and
    // are known only while the test runs.
    QTest::addRow("moved and enlarged") << QRect(30, 40, 700, 500) << false << 70
                                        << QByteArray("[WINDOW]\nLEFT=30\nTOP=40\nWIDTH=700\nHEIGHT=500\n"
                                                      "MAXIMIZED=FALSE\nSPLITTER=");
    QTest::addRow("maximised") << QRect(50, 60, 600, 420) << true << 20
                               << QByteArray("[WINDOW]\nLEFT=50\nTOP=60\nWIDTH=600\nHEIGHT=420\nMAXIMIZED=TRUE\n"
                                             "SPLITTER=");
}

void TestMainWindow::placementKeptAcrossRestart()
{
    QFETCH(QRect, geometry);
    QFETCH(bool, maximized);
    QFETCH(int, noticeShare);
    QFETCH(QByteArray, stored);

    ProgramFixture program;
    // The geometry is set before maximising so that it becomes the normal geometry, the one to
    // return to. That is the one expected in the file and after the restart, even in the maximised
    // row.
    program.mainWindow()->setGeometry(geometry);
    if (maximized)
        program.mainWindow()->showMaximized();
    // The window system may carry out both changes later, so they are waited for. Closing too
    // early would store a placement that is still on its way.
    QTRY_COMPARE(program.mainWindow()->isMaximized(), maximized);
    QTRY_COMPARE(program.mainWindow()->normalGeometry(), geometry);
    // Forces the pending layout now; otherwise the splitter could still report the heights from
    // before the resize.
    program.mainWindow()->layout()->activate();
    const int panes = splitter(program)->sizes().at(0) + splitter(program)->sizes().at(1);
    // The second height is what the first leaves over, so the two add up to the panes' height
    // whatever the division drops. With 333 pixels and a share of 70 the first is 233 and the
    // second 100. A sum that differed would make the splitter adjust the sizes, and the comparison
    // below would fail.
    const QList<int> heights{panes * noticeShare / 100, panes - panes * noticeShare / 100};
    splitter(program)->setSizes(heights);
    QCOMPARE(splitter(program)->sizes(), heights);
    // Closing the window is what writes the placement, so the file is read only after this.
    QVERIFY(program.mainWindow()->close());
    stored += QByteArray::number(heights.at(0)) + ',' + QByteArray::number(heights.at(1)) + '\n';
    // endsWith also requires the section to be the last in the file, with its keys in just this
    // order.
    QVERIFY2(program.settings.fileContent().endsWith(stored), program.settings.fileContent().constData());

    program.restart();
    QCOMPARE(program.mainWindow()->normalGeometry(), geometry);
    QTRY_COMPARE(program.mainWindow()->isMaximized(), maximized);
    program.mainWindow()->layout()->activate();
    QCOMPARE(splitter(program)->sizes(), heights);
}

void TestMainWindow::damagedPlacementIsIgnored_data()
{
    QTest::addColumn<QByteArray>("section");

    // A section good in every key. The rows below, apart from the first two, each spoil one key of
    // it, so each failure points to the check for that key.
    const QByteArray whole = "LEFT=30\nTOP=40\nWIDTH=700\nHEIGHT=500\nMAXIMIZED=FALSE\nSPLITTER=300,140\n";
    QTest::addRow("absent") << QByteArray();
    QTest::addRow("empty") << QByteArray("[WINDOW]\n");
    QTest::addRow("width not a number") << "[WINDOW]\n" + QByteArray(whole).replace("WIDTH=700", "WIDTH=wide");
    QTest::addRow("height missing") << "[WINDOW]\n" + QByteArray(whole).replace("HEIGHT=500\n", "");
    QTest::addRow("width zero") << "[WINDOW]\n" + QByteArray(whole).replace("WIDTH=700", "WIDTH=0");
    QTest::addRow("maximised neither") << "[WINDOW]\n" + QByteArray(whole).replace("=FALSE", "=maybe");
    QTest::addRow("splitter not numbers") << "[WINDOW]\n" + QByteArray(whole).replace("300,140", "300;140");
    QTest::addRow("splitter negative") << "[WINDOW]\n" + QByteArray(whole).replace("300,140", "-300,140");
    // Two zeros are valid numbers but give no proportion to divide the height by.
    QTest::addRow("splitter all zero") << "[WINDOW]\n" + QByteArray(whole).replace("300,140", "0,0");
}

// A section that is absent or damaged in any of its keys gives the original arrangement.
void TestMainWindow::damagedPlacementIsIgnored()
{
    QFETCH(QByteArray, section);

    ProgramFixture program(3333, "bob", section);
    // The size is checked in the splitter rows as well, where the stored 700 by 500 is itself
    // sound: one bad key discards the whole section.
    QCOMPARE(program.mainWindow()->size(), QSize(560, 375));
    QVERIFY(!program.mainWindow()->isMaximized());
    const double notices = splitter(program)->sizes().at(0);
    const double view = splitter(program)->sizes().at(1);
    // The stored 300 to 140 would give about 2.14, far from the 0.521 expected here, so a splitter
    // value taken from a rejected section would be noticed.
    QVERIFY(qAbs(notices / view - 113.0 / 217.0) < 0.03);
}

void TestMainWindow::placementKeptOnScreen_data()
{
    QTest::addColumn<QRect>("stored");

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Every row is worked out from the real screen. On a free area of 1920 by 1040 at the origin,
    // right() is 1919 and bottom() 1039, so this window would start at 2419, 1439, wholly out of
    // sight.
    QTest::addRow("beyond the right and bottom") << QRect(screen.right() + 500, screen.bottom() + 400, 600, 400);
    QTest::addRow("beyond the left and top") << QRect(screen.left() - 2000, screen.top() - 900, 600, 400);
    // On that same screen the window would start at 1619, leaving 301 of its 600 columns visible:
    // a window that can partly be seen is moved too.
    QTest::addRow("half off the right") << QRect(screen.right() - 300, screen.top() + 10, 600, 400);
    QTest::addRow("larger than the screen") << QRect(screen.topLeft(), screen.size() * 2);
}

void TestMainWindow::placementKeptOnScreen()
{
    QFETCH(QRect, stored);

    // The other keys are given sound values, so that the section is accepted and only the position
    // and size are put to the test.
    const QByteArray section = "[WINDOW]\nLEFT=" + QByteArray::number(stored.x()) +
                               "\nTOP=" + QByteArray::number(stored.y()) +
                               "\nWIDTH=" + QByteArray::number(stored.width()) +
                               "\nHEIGHT=" + QByteArray::number(stored.height()) + "\nMAXIMIZED=FALSE\nSPLITTER=1,1\n";
    ProgramFixture program(3333, "bob", section);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = program.mainWindow()->frameGeometry();
    const QRect inside = program.mainWindow()->geometry();
    // The width of the window's border and title bar on each side, taken as the distance between
    // the outer and the inner rectangle. All four are zero where the window has no frame.
    const QMargins frameWidths(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                               frame.bottom() - inside.bottom());
    // The inner area may pass the edge of the free area by no more than the frame's width on that
    // side. The message gives position and size, as they differ from screen to screen.
    QVERIFY2(screen.marginsAdded(frameWidths).contains(inside), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                               .arg(program.mainWindow()->x())
                                                                               .arg(program.mainWindow()->y())
                                                                               .arg(program.mainWindow()->width())
                                                                               .arg(program.mainWindow()->height())));
    // boundedTo takes the smaller width and the smaller height. A 600 by 400 window that fits
    // keeps its size and is only moved, while one of twice the screen's size is cut down to the
    // screen.
    QCOMPARE(program.mainWindow()->size(), stored.size().boundedTo(screen.size()));
}

// Closing goes on when the placement cannot be written, without an error box.
void TestMainWindow::closesWhenThePlacementCannotBeWritten()
{
    ProgramFixture program;
    const QByteArray before = program.settings.fileContent();
    // Taken only after the program has started and its settings have been read for the comparison.
    // It also leaves scope before the program does, as locals are destroyed in reverse order.
    ReadOnlyFolder folder(QFileInfo(program.settings.iniPath()).absolutePath());
    // Some systems or accounts can write to a folder regardless of its permissions; the test would
    // then prove nothing, so it is skipped.
    if (!folder.active())
        QSKIP("the settings folder cannot be made read-only here");
    QVERIFY(program.mainWindow()->close());
    QVERIFY(!program.mainWindow()->isVisible());
    // Messages are recorded among the requests as well, so zero means that neither a prompt nor an
    // error box appeared.
    QCOMPARE(program.prompts.requests.size(), 0);
    QCOMPARE(program.settings.fileContent(), before);
}

void TestMainWindow::stateTableFollowsTheConnection()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    // Reads the enabled state in the order Connect, Disconnect, Away, the order of the lists
    // compared below.
    const auto buttons = [&] {
        return QList<bool>{program.control<QPushButton>("connectButton")->isEnabled(),
                           program.control<QPushButton>("disconnectButton")->isEnabled(),
                           program.control<QPushButton>("awayButton")->isEnabled()};
    };
    program.mainWindow()->connectToBot();
    // No event loop has run since the call, so this sees the attempt while it is still open.
    QCOMPARE(status(program), QString("Disconnected"));
    // While the attempt is in progress, Disconnect cancels it.
    QCOMPARE(buttons(), (QList<bool>{false, true, false}));
    QTRY_COMPARE(program.botSession().connection()->state(), qint16(BotConnection::Connected));
    QCOMPARE(status(program), QString("OnLine"));
    QCOMPARE(buttons(), (QList<bool>{false, true, true}));

    // The reply is queued first because goAway asks for its message at once, and the lines after
    // it already expect the result.
    program.prompts.answer(true, "brb");
    program.mainWindow()->goAway();
    QCOMPARE(status(program), QString("Away"));
    QCOMPARE(buttons(), (QList<bool>{false, true, true}));

    program.prompts.answer(true, "bye");
    program.mainWindow()->disconnectFromBot();
    // Sending the quit changes the text at once, but the connection is still open. The buttons
    // therefore stay as they were until the bot closes its side.
    QCOMPARE(status(program), QString("Disconnected"));
    QCOMPARE(buttons(), (QList<bool>{false, true, true}));
    QVERIFY(bot.waitForReceived(".quit bye\r"));
    // Comparing all the bytes shows that nothing else was sent. Each command ends in a carriage
    // return alone, with no line feed.
    QCOMPARE(bot.received(), QByteArray(".away brb\r.quit bye\r"));

    // Fills in a user, a count and the AWAY text, so that the checks after the close show them
    // being cleared and not merely never set.
    program.botSession().model().users().append("x@Hub");
    program.botSession().model().setUserCount(1);
    program.botSession().model().setAwayIndicator(true);
    bot.closeClient();
    QTRY_COMPARE(program.botSession().connection()->state(), qint16(BotConnection::Closed));
    QCOMPARE(status(program), QString("Disconnected"));
    QCOMPARE(buttons(), (QList<bool>{true, false, false}));
    QCOMPARE(program.control<QLabel>("userCountValue")->text(), QString("0"));
    QCOMPARE(program.botSession().model().users().size(), 0);
    QCOMPARE(program.control<QLabel>("awayIndicator")->palette().color(QPalette::WindowText), windowColour(program));
}

void TestMainWindow::connectWhileConnectedChangesNothing()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    // Set beforehand to show that a refused connect leaves a waiting reconnect alone.
    program.botSession().model().setReconnectPending(true);
    program.mainWindow()->connectToBot();
    QCOMPARE(program.prompts.messages(), QStringList{"You are already connected !"});
    QVERIFY(program.botSession().model().reconnectPending());
    QCOMPARE(bot.connectionCount(), 1);
}

void TestMainWindow::disconnectPromptRemembersTheMessage()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    program.prompts.answer(true, "bye");
    program.mainWindow()->disconnectFromBot();
    // The second prompt is cancelled, as only the text it offers matters: it must be the message
    // just entered, not the first default.
    program.prompts.answer(false);
    program.mainWindow()->disconnectFromBot();
    QCOMPARE(program.prompts.requests.size(), 2);
    QCOMPARE(program.prompts.requests[0].caption, QString("Exit"));
    QCOMPARE(program.prompts.requests[0].text, QString("Message of exit : "));
    QCOMPARE(program.prompts.requests[0].initial, QString("dodo time"));
    QCOMPARE(program.prompts.requests[1].initial, QString("bye"));
    // The message is also in the settings file, from where it can be offered in a later run.
    QCOMPARE(program.settings.file().readString("CONFIG", "EXITMSG", ""), QByteArray("bye"));
    QVERIFY(bot.waitForReceived(".quit bye\r"));
}

void TestMainWindow::cancelledPromptsSendNothing()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    program.settings.file().writeString("CONFIG", "AWAYMSG", "lunch");
    program.prompts.answer(false);
    program.mainWindow()->disconnectFromBot();
    program.prompts.answer(false);
    program.mainWindow()->goAway();
    QCOMPARE(program.prompts.requests[1].caption, QString("Away"));
    QCOMPARE(program.prompts.requests[1].text, QString("Message of away : "));
    QCOMPARE(program.prompts.requests[1].initial, QString("lunch"));
    // That nothing arrives cannot be waited for as an event, so the bot gets a tenth of a second
    // in which stray bytes would show up.
    QTest::qWait(100);
    QCOMPARE(bot.received(), QByteArray());
    // A cancelled prompt must not store the default it offered, and the away message stored above
    // must stay as it was.
    QVERIFY(!program.settings.file().hasKey("CONFIG", "EXITMSG"));
    QCOMPARE(program.settings.file().readString("CONFIG", "AWAYMSG", ""), QByteArray("lunch"));
    QCOMPARE(status(program), QString("OnLine"));
}

void TestMainWindow::emptyAwayMessage()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    program.prompts.answer(true, "");
    program.mainWindow()->goAway();
    QVERIFY(bot.waitForReceived(".away \r"));
    // The fallback "missing" would come back if the key had not been written, which tells a stored
    // message from an absent one.
    QCOMPARE(program.settings.file().readString("CONFIG", "AWAYMSG", "missing"), QByteArray(""));
    program.prompts.answer(false);
    program.mainWindow()->goAway();
    QCOMPARE(program.prompts.requests.last().initial, QString(""));
}

void TestMainWindow::disconnectWithoutConnection()
{
    ProgramFixture program;
    program.mainWindow()->disconnectFromBot();
    QCOMPARE(program.prompts.messages(), QStringList{"You are already disconnected !"});
    // The one request is the message itself, so the user was not asked for an exit message that
    // could not be sent.
    QCOMPARE(program.prompts.requests.size(), 1);
}

void TestMainWindow::botIgnoringTheQuitIsLeft()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    // Shortened to 50 milliseconds so that the test need not sit through the normal wait for the
    // bot to hang up.
    program.control<QTimer>("quitTimeout")->setInterval(50);
    connectTo(program, bot);
    program.prompts.answer(true, "bye");
    program.mainWindow()->disconnectFromBot();
    QVERIFY(bot.waitForReceived(".quit bye\r"));
    // The bot never closes its side here, so this disconnect must come from the program.
    QVERIFY(bot.waitForDisconnect());
    QCOMPARE(program.botSession().connection()->state(), qint16(BotConnection::Closed));
    QVERIFY(program.control<QPushButton>("connectButton")->isEnabled());
    // Connecting again shows that nothing from the abandoned quit lingers to block or end the new
    // connection.
    connectTo(program, bot);
    QCOMPARE(status(program), QString("OnLine"));
}

void TestMainWindow::connectFailures_data()
{
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QString>("message");
    QTcpServer probe;
    // Port 0 lets the system choose a free port. Closing the probe again leaves a port number on
    // which nobody listens, so connecting there is refused.
    probe.listen(QHostAddress::LocalHost, 0);
    const QByteArray closedPort = QByteArray::number(probe.serverPort());
    probe.close();
    // The column packs the profile's name and, after a line break, its port setting into one
    // value, which connectFailures takes apart.
    QTest::addRow("closed port") << "PELLIX\nPORT=" + closedPort << QString("An error has occured");
    QTest::addRow("no such profile") << QByteArray("GHOST")
                                     << QString("Can't make connection\r\nCheck in the options section");
    QTest::addRow("port not a number") << QByteArray("PELLIX\nPORT=NOPORT")
                                       << QString("'NOPORT' is not a valid integer value");
}

void TestMainWindow::connectFailures()
{
    QFETCH(QByteArray, profile);
    QFETCH(QString, message);
    ProgramFixture program;
    const qsizetype lineBreak = profile.indexOf('\n');
    if (lineBreak >= 0) {
        // Six characters are skipped: the line break and the five of "PORT=". In
        // "PELLIX\nPORT=NOPORT" the break is at 6, so the value starts at 12 and is "NOPORT".
        program.settings.file().writeString("PELLIX", "PORT", profile.mid(lineBreak + 6));
        // The port was written straight to the settings file, so the profiles are loaded again to
        // pick it up.
        program.profiles().load();
    }
    program.botSession().retarget(profile.left(lineBreak));
    program.mainWindow()->connectToBot();
    QTRY_COMPARE(program.prompts.messages().size(), 1);
    // The wait above ends with the first message. This pause gives a second one time to appear, so
    // that the exact comparison below would catch it.
    QTest::qWait(50);
    QCOMPARE(program.prompts.messages(), QStringList{message});
    QCOMPARE(program.prompts.errors(), QStringList{message});
    QCOMPARE(program.botSession().connection()->state(), qint16(BotConnection::Closed));
    QVERIFY(program.control<QPushButton>("connectButton")->isEnabled());
    QCOMPARE(status(program), QString("Disconnected"));
}

void TestMainWindow::reconnectsOnceAfterABoot()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    program.botSession().model().setReconnectPending(true);
    bot.closeClient();
    // The count is waited for before the state: straight after closeClient the program may still
    // report Connected for the old connection, and the next line would pass too early.
    QTRY_COMPARE(bot.connectionCount(), 2);
    QTRY_COMPARE(program.botSession().connection()->state(), qint16(BotConnection::Connected));
    // The request is used up by the reconnect, which is why the second close must not lead to a
    // third connection.
    QVERIFY(!program.botSession().model().reconnectPending());
    bot.closeClient();
    QTRY_COMPARE(program.botSession().connection()->state(), qint16(BotConnection::Closed));
    // Long enough for an unwanted reconnect to reach the bot and raise its count.
    QTest::qWait(200);
    QCOMPARE(bot.connectionCount(), 2);
}

void TestMainWindow::resetByTheBotReturnsToDisconnected()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    bot.resetClient();
    QTRY_COMPARE(status(program), QString("Disconnected"));
    QVERIFY(program.control<QPushButton>("connectButton")->isEnabled());
    // A connection reset by the bot is treated like an ordinary close, without an error message,
    // unlike a failed attempt to connect.
    QVERIFY(program.prompts.messages().isEmpty());
    connectTo(program, bot);
    QCOMPARE(status(program), QString("OnLine"));
}

void TestMainWindow::autoDisconnectEndsEachConnectionOnce()
{
    FakeBot bot;
    ProgramFixture program(bot.port(), "bob", "AUTODISCONNECT=TRUE\nADTIME=1\n");
    auto* timer = program.control<QTimer>("autoDisconnectTimer");
    // Makes the timer fire after a millisecond, while the setting still asks for one minute. It is
    // set once and has to hold for both rounds.
    timer->setInterval(1);
    for (int round = 0; round < 2; ++round) {
        bot.clearReceived();
        connectTo(program, bot);
        QVERIFY(timer->isActive());
        // The messages pile up over the rounds: one is expected after the first and two after the
        // second. A message shown twice for one connection would upset the count.
        QTRY_COMPARE(program.prompts.messages().size(), round + 1);
        QCOMPARE(program.prompts.messages().last(), QString("Time reached."));
        QVERIFY(bot.waitForReceived(".quit Time reached\r"));
        QCOMPARE(status(program), QString("Disconnected"));
        // The bot stays connected for another tenth of a second, in which a timer of one
        // millisecond could fire many times. The comparison below shows that just one quit was
        // sent.
        QTest::qWait(100);
        QCOMPARE(bot.received(), QByteArray(".quit Time reached\r"));
        bot.closeClient();
        QTRY_COMPARE(program.botSession().connection()->state(), qint16(BotConnection::Closed));
        // The timer stops with the connection, and the next round then checks that a new
        // connection starts it again.
        QVERIFY(!timer->isActive());
    }
}

void TestMainWindow::autoDisconnectMinutesNotANumber()
{
    FakeBot bot;
    ProgramFixture program(bot.port(), "bob", "AUTODISCONNECT=TRUE\nADTIME=abc\n");
    // Put in before connecting to show that the list is not emptied when the minutes cannot be
    // read.
    program.botSession().model().users().append("stale@Hub");
    connectTo(program, bot);
    QCOMPARE(program.prompts.errors(), QStringList{"'abc' is not a valid integer value"});
    // The bad number costs the user an error message but not the connection.
    QCOMPARE(status(program), QString("OnLine"));
    QCOMPARE(program.botSession().model().users().size(), 1);
}

void TestMainWindow::lampsLightAndGoOut()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    // A tick at the wrong moment would put out a lamp before it is checked. With the timer
    // stopped, the test makes each tick itself by calling onLampTimer.
    program.control<QTimer>("lampTimer")->stop();
    connectTo(program, bot);
    auto* received = program.control<LampWidget>("receivedLamp");
    auto* sent = program.control<LampWidget>("sendLamp");
    // The connection is passed along so that the text arrives as one read; the lamp is expected to
    // be lit as soon as this returns.
    QVERIFY(bot.sendAsOneRead("hello\r\n", program.botSession().connection()));
    QCOMPARE(received->fillColor(), LitLamp);
    program.prompts.answer(true, "away");
    program.mainWindow()->goAway();
    // The send lamp is waited for, since it may light only once the event loop has sent the bytes.
    QTRY_COMPARE(sent->fillColor(), LitLamp);
    program.tab().onLampTimer();
    QCOMPARE(received->fillColor(), windowColour(program));
    QCOMPARE(sent->fillColor(), windowColour(program));
    // A lamp lit again shows until the next tick, and one tick puts out both.
    program.tab().lightSendLamp();
    QCOMPARE(sent->fillColor(), LitLamp);
    program.tab().onLampTimer();
    QCOMPARE(received->fillColor(), windowColour(program));
    QCOMPARE(sent->fillColor(), windowColour(program));
}

// A flood of chat, joins and parts repaints the views, the list and the count; the lamp, the
// scroll bars and the user count once did too, and with them the window between them.
void TestMainWindow::arrivalsRepaintOnlyWhatTheyChange()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    program.mainWindow()->show();
    // A window that is not exposed is not painted, and the zero counts at the end would then mean
    // nothing.
    QVERIFY(QTest::qWaitForWindowExposed(program.mainWindow()));
    connectTo(program, bot);
    QVERIFY(ScriptedLogin::leadLogin(bot));
    QVERIFY(ScriptedLogin::answerBotnetQuestion(bot));
    // The login leaves one user in the count, the base for the 2 expected at the end.
    QTRY_COMPARE(program.control<QLabel>("userCountValue")->text(), QString("1"));
    // Enough lines that the view's scroll bar shows, which lays the window out once.
    QByteArray screenful;
    for (int i = 0; i < 100; ++i)
        screenful += "<carol> earlier line " + QByteArray::number(i) + "\r\n";
    QVERIFY(bot.sendAsOneRead(screenful, program.botSession().connection()));
    QTRY_VERIFY(program.control<LineView>("partyLineView")->verticalScrollBar()->isVisible());
    // The lamp is lit by the lines above and now stays lit. Further arrivals leave its colour as
    // it is, so it has no reason to repaint.
    program.control<QTimer>("lampTimer")->stop();
    // Lets the repaints left over from the login and the screenful finish before the counters are
    // created.
    QTest::qWait(50);
    PaintCounter connectButton(*program.control<QWidget>("connectButton"));
    PaintCounter inputLine(*program.control<QWidget>("inputLine"));
    PaintCounter usersLabel(*program.control<QWidget>("usersLabel"));
    PaintCounter receivedLamp(*program.control<QWidget>("receivedLamp"));
    // A scrolling view paints its text on its viewport, so that is the widget to count.
    PaintCounter partyLine(*program.control<LineView>("partyLineView")->viewport());
    for (int i = 0; i < 30; ++i) {
        const QByteArray name = "user" + QByteArray::number(i);
        // Each round brings a chat line, the join of one user and the part of the one before. The
        // first round has nobody to part, so after round 29 only user29 is left of the thirty, and
        // the count goes from 1 to 2.
        QVERIFY(bot.sendAsOneRead(
            "<carol> line " + QByteArray::number(i) + "\r\n*** " + name + " joined the party line.\r\n" +
                (i > 0 ? "*** user" + QByteArray::number(i - 1) + " left the party line.\r\n" : QByteArray()),
            program.botSession().connection()));
        // Handles the repaints after every round; otherwise Qt could merge them into a few at the
        // end and hide what each arrival causes.
        QApplication::processEvents();
    }
    QTRY_COMPARE(program.control<QLabel>("userCountValue")->text(), QString("2"));
    // The view must have been painted, which shows that the counters work and gives the zeros
    // below their weight.
    QTRY_VERIFY(partyLine.paints > 0);
    QCOMPARE(connectButton.paints, 0);
    QCOMPARE(inputLine.paints, 0);
    QCOMPARE(usersLabel.paints, 0);
    QCOMPARE(receivedLamp.paints, 0);
}

void TestMainWindow::exitWhileConnectedSendsNothing()
{
    FakeBot bot;
    ProgramFixture program(bot.port());
    connectTo(program, bot);
    program.mainWindow()->exitProgram();
    // Once the connection has ended no more bytes can follow, so the empty comparison below is
    // final: leaving this way sends no quit.
    QVERIFY(bot.waitForDisconnect());
    QCOMPARE(bot.received(), QByteArray());
    QVERIFY(!program.mainWindow()->isVisible());
}

void TestMainWindow::screenshot()
{
    ProgramFixture program;
    // Creates any missing folders on the path and succeeds if they already exist; save() would not
    // create them.
    QDir().mkpath(PELLIX_BINARY_DIR "/screenshots");
    // Only the saving is checked. The picture is for people to look at and is not compared with
    // another.
    QVERIFY(program.mainWindow()->grab().save(PELLIX_BINARY_DIR "/screenshots/mainwindow.png"));
}

// Supplies main() with the application object the widgets need. The include after it brings in the
// code moc generates for Q_OBJECT, which is needed here because the class is declared in a source
// file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
