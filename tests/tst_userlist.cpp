/*
 * Tests how the user list shows its entries and how its right-click menu changes the ignore list.
 * The colour choice is first tested as a plain function over a table of cases, then through the
 * running program by grabbing the list as an image and looking for the text's colour in it. The
 * menu tests send events to the list's viewport and read the result back from the session's model.
 * A test that needs the program builds its own, so no users, lists or selection carry over between
 * tests. The last test floods the model and counts paints against the elapsed time.
 */
#include "support/PaintCounter.h"
#include "support/ProgramFixture.h"
#include "ui/MainWindow.h"
#include "ui/UserListDelegate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {
// The light theme's: the original blue, and a green and a red dark enough to read on the window.
const QColor Green(0, 120, 0);
const QColor Red(200, 0, 0);
const QColor Blue(0, 0, 255);

// A palette whose roles are told apart easily, to see which of them an entry takes.
const QColor ListText(1, 2, 3);
const QColor ListBase(200, 201, 202);
const QColor HighlightBackground(7, 8, 9);
const QColor HighlightText(250, 251, 252);
const QColor WindowBackground(220, 225, 230);

// The five roles set here share no colour, so an entry that takes the wrong role fails the
// comparison instead of matching by chance.
QPalette distinctPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Text, ListText);
    palette.setColor(QPalette::Base, ListBase);
    palette.setColor(QPalette::Highlight, HighlightBackground);
    palette.setColor(QPalette::HighlightedText, HighlightText);
    palette.setColor(QPalette::Window, WindowBackground);
    return palette;
}

// The program for one test case, with the user list and its popup menu at hand.
class UserListProgram : public ProgramFixture
{
public:
    QListView* userList() const { return control<QListView>("userList"); }
    QMenu* popupMenu() const { return control<QMenu>("userMenu"); }
    // The action is looked up by object name from the main window down; findChild gives null when
    // no action has that name.
    QAction* ignoreItem() const { return mainWindow()->findChild<QAction*>(QStringLiteral("ignoreAction")); }

    void addUsers(const QList<QByteArray>& keys) const
    {
        for (const QByteArray& key : keys)
            botSession().model().users().append(key);
    }

    // Making a row current also selects it in a single-selection list, and the menu works on the
    // selected entry.
    void selectRow(int row) const
    {
        QListView* list = userList();
        list->setCurrentIndex(list->model()->index(row, 0));
    }

    // Right-clicks the list over an entry, as the window system reports it: a context-menu event.
    void openPopupOver(int row) const
    {
        // No mouse press goes before the event, so the selection stays as the test left it. The
        // position is in viewport coordinates, as visualRect gives it, and the row must be within
        // the visible part of the list.
        QListView* list = userList();
        const QPoint position = list->visualRect(list->model()->index(row, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, position, list->viewport()->mapToGlobal(position));
        QApplication::sendEvent(list->viewport(), &event);
    }
};

// The sum of the channel differences, from 0 for equal colours to 765 for black against white.
// Green and Red are 200 + 120 = 320 apart, Green and Blue 375, Red and Blue 455, so a limit of 60
// tells them apart with room for smoothed text.
int colourDistance(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The pixel of `area` farthest from its background colour: the core of the drawn text.
QColor strongestInk(const QImage& image, const QRect& area, const QColor& background)
{
    // Smoothed glyph edges are blends that lie nearer the background, so the farthest pixel is the
    // best guess at the pen colour. An area with nothing drawn gives back the background itself.
    QColor ink = background;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (colourDistance(pixel, background) > colourDistance(ink, background))
                ink = pixel;
        }
    return ink;
}

// The first column of `area` that holds anything but the background, counted from its left.
int firstInkColumn(const QImage& image, const QRect& area, const QColor& background)
{
    // Goes column by column, so the first hit is the leftmost one. The comparison is exact: even a
    // faint edge pixel counts as ink.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixelColor(x, y) != background)
                return x - area.left();
    // A blank area gives -1, which callers must rule out before they trust two equal results.
    return -1;
}

QString screenshotPath(const QString& name)
{
    // The result of mkpath is not looked at here; if the folder can't be made, saving the image
    // fails and the test reports that.
    QDir().mkpath(QStringLiteral(PELLIX_BINARY_DIR "/screenshots"));
    return QStringLiteral(PELLIX_BINARY_DIR "/screenshots/") + name;
}
} // namespace

// Qt Test runs each private slot as a test, and a slot with a `_data` partner once for every row
// of that partner's table.
class TestUserList : public QObject
{
    Q_OBJECT

private slots:
    void entryColours_data();
    void entryColours();
    void drawnRows();
    void rowHeightIsFixed_data();
    void rowHeightIsFixed();
    void ignoreItemToggles_data();
    void ignoreItemToggles();
    void ignoreWithoutSelection();
    void renamedUserIsNotIgnored();
    void rightButtonKeepsSelection();
    void screenshots();
    void floodRepaintsRarely();
};

// The rows fix the precedence: away notice before ignored, ignored before away, and these three
// before the selection. A listed entry keeps its own text colour and the window background even
// when selected; the highlight colours show only for an entry in no list.
void TestUserList::entryColours_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<bool>("away");
    QTest::addColumn<bool>("ignored");
    QTest::addColumn<bool>("awayNotice");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");

    const QByteArray bob = "bob@Hub";
    QTest::addRow("in no list") << bob << false << false << false << false << ListText << ListBase;
    QTest::addRow("in no list, selected")
        << bob << false << false << false << true << HighlightText << HighlightBackground;
    QTest::addRow("away") << bob << true << false << false << false << Green << WindowBackground;
    QTest::addRow("ignored") << bob << false << true << false << false << Red << WindowBackground;
    QTest::addRow("away notice") << bob << false << false << true << false << Blue << WindowBackground;
    QTest::addRow("away and ignored") << bob << true << true << false << false << Red << WindowBackground;
    QTest::addRow("away and away notice") << bob << true << false << true << false << Blue << WindowBackground;
    QTest::addRow("ignored and away notice") << bob << false << true << true << false << Blue << WindowBackground;
    QTest::addRow("in all three") << bob << true << true << true << false << Blue << WindowBackground;
    QTest::addRow("away, selected") << bob << true << false << false << true << Green << WindowBackground;
    QTest::addRow("ignored, selected") << bob << false << true << false << true << Red << WindowBackground;
    QTest::addRow("in all three, selected") << bob << true << true << true << true << Blue << WindowBackground;
    // The last three rows put a near miss in the lists: other case, other bot, or no bot. The
    // entry must equal a member in full, so "bob@Hub" is treated as being in no list.
    QTest::addRow("member differs in case")
        << QByteArray("Bob@Hub") << true << true << true << false << ListText << ListBase;
    QTest::addRow("member on another bot")
        << QByteArray("bob@Leaf") << false << true << false << true << HighlightText << HighlightBackground;
    QTest::addRow("member is the nick alone")
        << QByteArray("bob") << false << true << false << false << ListText << ListBase;
}

void TestUserList::entryColours()
{
    QFETCH(QByteArray, member);
    QFETCH(bool, away);
    QFETCH(bool, ignored);
    QFETCH(bool, awayNotice);
    QFETCH(bool, selected);
    QFETCH(QColor, text);
    QFETCH(QColor, background);

    // Each list holds another user first, so no list is empty and a match has to be found beyond
    // the first member.
    const auto listOf = [&member](bool holds) { return holds ? NameList{"carol@Hub", member} : NameList{"carol@Hub"}; };
    const UserEntryColours colours =
        userEntryColours("bob@Hub", selected, distinctPalette(), listOf(away), listOf(ignored), listOf(awayNotice));
    QCOMPARE(colours.text, text);
    QCOMPARE(colours.background, background);
}

void TestUserList::drawnRows()
{
    UserListProgram program;
    program.addUsers({"carol@Hub", "bob@Hub", "dave@Leaf"});
    program.botSession().model().awayList() = {"bob@Hub"};
    program.botSession().model().ignoreList() = {"dave@Leaf"};
    // Row 2 is ignored as well as selected, so it is expected in red on the window background and
    // not in the highlight colours.
    program.selectRow(2);

    QListView* list = program.userList();
    const QPalette palette = list->palette();
    const QImage image = list->viewport()->grab().toImage();
    const struct
    {
        QColor text;
        QColor background;
    } expected[] = {
        {palette.color(QPalette::Text), palette.color(QPalette::Base)},
        {Green, palette.color(QPalette::Window)},
        {Red, palette.color(QPalette::Window)},
    };

    for (int row = 0; row < 3; ++row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        // The rows lie edge to edge, with tops at 0, 13 and 26.
        QCOMPARE(rect.top(), row * 13);
        QCOMPARE(rect.height(), 13);
        // Near the right end of the row the short names leave the background bare.
        QCOMPARE(image.pixelColor(rect.right() - 1, rect.center().y()), expected[row].background);
        // Smoothing may keep every pixel short of the full pen colour, so a distance below 60 is
        // accepted instead of equality.
        QVERIFY2(colourDistance(strongestInk(image, rect, expected[row].background), expected[row].text) < 60,
                 qPrintable(QStringLiteral("row %1").arg(row)));

        // The same text drawn at the very corner of an empty row starts in the same column.
        QImage reference(rect.size(), QImage::Format_RGB32);
        reference.fill(expected[row].background);
        QPainter painter(&reference);
        // The reference needs the list's own font, as the empty space to the left of the first
        // letter depends on it.
        painter.setFont(list->font());
        painter.setPen(expected[row].text);
        painter.drawText(reference.rect(), Qt::AlignLeft | Qt::AlignTop,
                         list->model()->index(row, 0).data().toString());
        painter.end();
        const int column = firstInkColumn(image, rect, expected[row].background);
        QCOMPARE(column, firstInkColumn(reference, reference.rect(), expected[row].background));
        // Two blank rows would both give -1 and pass the comparison above, so the column is also
        // checked to be a real one.
        QVERIFY(column >= 0 && column <= 2);
    }
}

void TestUserList::rowHeightIsFixed_data()
{
    QTest::addColumn<int>("pointSize");

    QTest::addRow("small font") << 6;
    QTest::addRow("window font") << 8;
    QTest::addRow("large font") << 20;
}

// Rows must stay 13 pixels high for a font that would fit in less and for one that needs far more.
void TestUserList::rowHeightIsFixed()
{
    QFETCH(int, pointSize);

    UserListProgram program;
    program.addUsers({"alice@Hub", "bob@Hub"});
    QListView* list = program.userList();
    QFont font = list->font();
    font.setPointSize(pointSize);
    list->setFont(font);
    // Lays the rows out at once; the view may otherwise put this off until events are handled, and
    // the positions below would be old ones.
    list->doItemsLayout();

    // The first check asks for the height the row wants, the second for where the view really put
    // the next row.
    QCOMPARE(list->sizeHintForRow(0), 13);
    QCOMPARE(list->visualRect(list->model()->index(1, 0)).top(), 13);
}

void TestUserList::ignoreItemToggles_data()
{
    QTest::addColumn<bool>("awayNotice");
    QTest::addColumn<QColor>("ignoredColour");

    QTest::addRow("plain entry turns red") << false << Red;
    QTest::addRow("away-notice entry stays blue") << true << Blue;
}

// Goes round once from "Ignore" to "Listen" and back. The second half depends on the ignore list
// left by the first.
void TestUserList::ignoreItemToggles()
{
    QFETCH(bool, awayNotice);
    QFETCH(QColor, ignoredColour);

    UserListProgram program;
    program.addUsers({"alice@Hub", "bob@Hub"});
    if (awayNotice)
        program.botSession().model().awayNoticeList() = {"bob@Hub"};
    program.selectRow(1);
    QListView* list = program.userList();
    // Taken once for both grabs: no entry is added or removed, so the row stays where it is.
    const QRect bobRow = list->visualRect(list->model()->index(1, 0));
    const QColor window = list->palette().color(QPalette::Window);
    // Created after the users are added, so it counts only what the menu causes: one dataChanged
    // for each toggle.
    QSignalSpy repaints(&program.botSession().model().users(), &UserListModel::dataChanged);

    program.openPopupOver(1);
    QTRY_VERIFY(program.popupMenu()->isVisible());
    QCOMPARE(program.ignoreItem()->text(), QStringLiteral("Ignore"));
    program.ignoreItem()->trigger();
    // Triggering the action from code does not close the menu. Left open, it would satisfy the
    // next wait for visibility before the second event had done anything.
    program.popupMenu()->hide();
    QCOMPARE(program.botSession().model().ignoreList(), NameList{"bob@Hub"});
    QCOMPARE(repaints.count(), 1);
    QImage image = list->viewport()->grab().toImage();
    QVERIFY(colourDistance(strongestInk(image, bobRow, window), ignoredColour) < 60);

    program.openPopupOver(1);
    QTRY_VERIFY(program.popupMenu()->isVisible());
    QCOMPARE(program.ignoreItem()->text(), QStringLiteral("Listen"));
    program.ignoreItem()->trigger();
    program.popupMenu()->hide();
    QVERIFY(program.botSession().model().ignoreList().isEmpty());
    QCOMPARE(repaints.count(), 2);
    QCOMPARE(program.userList()->currentIndex().row(), 1);
    image = list->viewport()->grab().toImage();
    // Off the ignore list, the plain entry is drawn as a selected one, on the highlight and not on
    // the window colour. The strongest ink may then be the row's background, so the check is only
    // that it isn't red. The away-notice entry is still blue, 455 from Red.
    QVERIFY(colourDistance(strongestInk(image, bobRow, window), Red) >= 60);
}

// Alice is on the ignore list and under the pointer, but not selected. If the menu took the entry
// under the pointer, the item would read "Listen" and choosing it would empty the list.
void TestUserList::ignoreWithoutSelection()
{
    UserListProgram program;
    program.addUsers({"alice@Hub"});
    program.botSession().model().ignoreList() = {"alice@Hub"};

    program.openPopupOver(0);
    QTRY_VERIFY(program.popupMenu()->isVisible());
    QVERIFY(program.userList()->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(program.ignoreItem()->text(), QStringLiteral("Ignore"));
    program.ignoreItem()->trigger();
    program.popupMenu()->hide();
    QCOMPARE(program.botSession().model().ignoreList(), NameList{"alice@Hub"});
}

void TestUserList::renamedUserIsNotIgnored()
{
    UserListProgram program;
    program.addUsers({"bob@Hub"});
    program.botSession().model().ignoreList() = {"bob@Hub"};
    program.selectRow(0);
    // The ignore list holds whole entries as text, so the rename leaves "bob@Hub" there and the
    // new name is not covered by it.
    program.botSession().model().users().replaceFirst("bob@Hub", "robert@Hub");

    // Calls the tab's own steps in the order the menu needs them, preparing the item before it is
    // chosen, without opening the popup.
    program.tab().prepareUserMenu();
    QCOMPARE(program.ignoreItem()->text(), QStringLiteral("Ignore"));
    program.tab().onIgnoreChosen();
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(program.botSession().model().ignoreList(), (NameList{"bob@Hub", "robert@Hub"}));
}

void TestUserList::rightButtonKeepsSelection()
{
    UserListProgram program;
    program.addUsers({"alice@Hub", "bob@Hub", "carol@Leaf"});
    program.selectRow(0);
    QListView* list = program.userList();
    const QPoint overCarol = list->visualRect(list->model()->index(2, 0)).center();

    QTest::mousePress(list->viewport(), Qt::RightButton, {}, overCarol);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, overCarol);
    QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{list->model()->index(0, 0)});

    // A left click at the same point does move the selection, which shows that the right click
    // above was over carol's row and did not simply miss.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, overCarol);
    QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{list->model()->index(2, 0)});
}

// Checks only that the images are saved and that the menu opens; how they look is for a person to
// judge.
void TestUserList::screenshots()
{
    UserListProgram program;
    program.mainWindow()->setBotNameLabel("Hub");
    program.tab().displayLine("<alice> hello everybody");
    program.tab().displayLine("* bob is away: lunch");
    program.addUsers({"alice@Hub", "bob@Hub", "carol@Leaf", "dave@Leaf", "eve@Hub", "frank@Leaf", "gina@Hub"});
    program.botSession().model().awayList() = {"bob@Hub", "dave@Leaf"};
    program.botSession().model().ignoreList() = {"dave@Leaf", "carol@Leaf"};
    program.botSession().model().awayNoticeList() = {"eve@Hub"};
    // Carol is ignored and selected at once, so the picture shows a listed colour winning over the
    // highlight. Row 5 below, frank, is in no list.
    program.selectRow(2);
    QVERIFY(program.mainWindow()->grab().save(screenshotPath(QStringLiteral("mainwindow-userlist.png"))));

    program.selectRow(5);
    program.openPopupOver(5);
    QTRY_VERIFY(program.popupMenu()->isVisible());
    QVERIFY(program.popupMenu()->grab().save(screenshotPath(QStringLiteral("userlist-popup.png"))));
    program.popupMenu()->hide();
}

// Joins and parts after every arrival: the list and the count repaint at most once per 20 ms,
// and the last change is shown once the flood ends.
void TestUserList::floodRepaintsRarely()
{
    UserListProgram program;
    program.mainWindow()->show();
    // A window not yet exposed gets no paints, so counting starts only after this.
    QVERIFY(QTest::qWaitForWindowExposed(program.mainWindow()));
    PartyLineModel& model = program.botSession().model();
    PaintCounter listPaints(*program.userList()->viewport());
    auto* count = program.control<QLabel>("userCountValue");
    PaintCounter countPaints(*count);
    QElapsedTimer flood;
    flood.start();
    // Each pair of rounds adds two users and removes the even-numbered one: after i = 1 only user1
    // is left, after i = 3 user1 and user3. The 400 rounds end with 200 users, the count checked
    // at the end.
    for (int i = 0; i < 400; ++i) {
        model.users().append("user" + QByteArray::number(i));
        if (i % 2)
            model.users().removeFirst("user" + QByteArray::number(i - 1));
        model.setUserCount(int(model.users().size()));
        // Gives pending paints their chance in every round. Without it the updates would merge
        // until the loop ended, and the limit would be met whatever the pacing.
        QApplication::processEvents();
    }
    // One paint for every full 20 ms, and two to spare for the start and the end: 95 ms allow 4 +
    // 2 = 6. Measuring the time taken keeps the limit fair on a slow machine.
    const qint64 allowed = flood.elapsed() / 20 + 2;
    QVERIFY2(listPaints.paints <= allowed, qPrintable(QString::number(listPaints.paints)));
    QVERIFY2(countPaints.paints <= allowed, qPrintable(QString::number(countPaints.paints)));

    // Noted before events are handled again, so that any higher count must come from a paint after
    // the flood.
    const int listPaintsAfterFlood = listPaints.paints;
    const int countPaintsAfterFlood = countPaints.paints;
    // A widget also reports its updates as disabled while those of a widget around it are, so this
    // covers the box that holds the count.
    QTRY_VERIFY(program.userList()->updatesEnabled() && count->updatesEnabled());
    QTRY_VERIFY(listPaints.paints > listPaintsAfterFlood && countPaints.paints > countPaintsAfterFlood);
    QCOMPARE(count->text(), QString("200"));
}

// Supplies a main function with a QApplication, which the widgets need. The moc output is included
// below because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestUserList)
#include "tst_userlist.moc"
