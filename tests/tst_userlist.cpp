#include "core/SharedState.h"
#include "support/ProgramFixture.h"
#include "ui/MainWindow.h"
#include "ui/UserListDelegate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// A palette whose roles are told apart easily, to see which of them an entry takes.
const QColor ListText(1, 2, 3);
const QColor ListBase(200, 201, 202);
const QColor HighlightBackground(7, 8, 9);
const QColor HighlightText(250, 251, 252);
const QColor WindowBackground(100, 110, 120);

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

QListView* userList()
{
    return mainWindow->findChild<QListView*>(QStringLiteral("userList"));
}

QMenu* popupMenu()
{
    return mainWindow->findChild<QMenu*>(QStringLiteral("userMenu"));
}

QAction* ignoreItem()
{
    return mainWindow->findChild<QAction*>(QStringLiteral("ignoreAction"));
}

void addUsers(const QList<QByteArray>& keys)
{
    for (const QByteArray& key : keys)
        mainWindow->partyLine().users().append(key);
}

void selectRow(int row)
{
    QListView* list = userList();
    list->setCurrentIndex(list->model()->index(row, 0));
}

// Right-clicks the list over an entry, as the window system reports it: a context-menu event.
void openPopupOver(int row)
{
    QListView* list = userList();
    const QPoint position = list->visualRect(list->model()->index(row, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, list->viewport()->mapToGlobal(position));
    QApplication::sendEvent(list->viewport(), &event);
}

int colourDistance(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The pixel of `area` farthest from its background colour: the core of the drawn text.
QColor strongestInk(const QImage& image, const QRect& area, const QColor& background)
{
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
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixelColor(x, y) != background)
                return x - area.left();
    return -1;
}

QString screenshotPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(PELLIX_BINARY_DIR "/screenshots"));
    return QStringLiteral(PELLIX_BINARY_DIR "/screenshots/") + name;
}
} // namespace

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
};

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

    const auto listOf = [&member](bool holds) { return holds ? NameList{"carol@Hub", member} : NameList{"carol@Hub"}; };
    const UserEntryColours colours =
        userEntryColours("bob@Hub", selected, distinctPalette(), listOf(away), listOf(ignored), listOf(awayNotice));
    QCOMPARE(colours.text, text);
    QCOMPARE(colours.background, background);
}

void TestUserList::drawnRows()
{
    ProgramFixture program;
    addUsers({"carol@Hub", "bob@Hub", "dave@Leaf"});
    AwayList = {"bob@Hub"};
    IgnoreList = {"dave@Leaf"};
    selectRow(2);

    QListView* list = userList();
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
        QCOMPARE(rect.top(), row * 13);
        QCOMPARE(rect.height(), 13);
        QCOMPARE(image.pixelColor(rect.right() - 1, rect.center().y()), expected[row].background);
        QVERIFY2(colourDistance(strongestInk(image, rect, expected[row].background), expected[row].text) < 60,
                 qPrintable(QStringLiteral("row %1").arg(row)));

        // The same text drawn at the very corner of an empty row starts in the same column.
        QImage reference(rect.size(), QImage::Format_RGB32);
        reference.fill(expected[row].background);
        QPainter painter(&reference);
        painter.setFont(list->font());
        painter.setPen(expected[row].text);
        painter.drawText(reference.rect(), Qt::AlignLeft | Qt::AlignTop,
                         list->model()->index(row, 0).data().toString());
        painter.end();
        const int column = firstInkColumn(image, rect, expected[row].background);
        QCOMPARE(column, firstInkColumn(reference, reference.rect(), expected[row].background));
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

void TestUserList::rowHeightIsFixed()
{
    QFETCH(int, pointSize);

    ProgramFixture program;
    addUsers({"alice@Hub", "bob@Hub"});
    QListView* list = userList();
    QFont font = list->font();
    font.setPointSize(pointSize);
    list->setFont(font);
    list->doItemsLayout();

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

void TestUserList::ignoreItemToggles()
{
    QFETCH(bool, awayNotice);
    QFETCH(QColor, ignoredColour);

    ProgramFixture program;
    addUsers({"alice@Hub", "bob@Hub"});
    if (awayNotice)
        AwayNoticeList = {"bob@Hub"};
    selectRow(1);
    QListView* list = userList();
    const QRect bobRow = list->visualRect(list->model()->index(1, 0));
    const QColor window = list->palette().color(QPalette::Window);
    QSignalSpy repaints(&mainWindow->partyLine().users(), &UserListModel::dataChanged);

    openPopupOver(1);
    QTRY_VERIFY(popupMenu()->isVisible());
    QCOMPARE(ignoreItem()->text(), QStringLiteral("Ignore"));
    ignoreItem()->trigger();
    popupMenu()->hide();
    QCOMPARE(IgnoreList, NameList{"bob@Hub"});
    QCOMPARE(repaints.count(), 1);
    QImage image = list->viewport()->grab().toImage();
    QVERIFY(colourDistance(strongestInk(image, bobRow, window), ignoredColour) < 60);

    openPopupOver(1);
    QTRY_VERIFY(popupMenu()->isVisible());
    QCOMPARE(ignoreItem()->text(), QStringLiteral("Listen"));
    ignoreItem()->trigger();
    popupMenu()->hide();
    QVERIFY(IgnoreList.isEmpty());
    QCOMPARE(repaints.count(), 2);
    QCOMPARE(userList()->currentIndex().row(), 1);
    image = list->viewport()->grab().toImage();
    QVERIFY(colourDistance(strongestInk(image, bobRow, window), Red) >= 60);
}

void TestUserList::ignoreWithoutSelection()
{
    ProgramFixture program;
    addUsers({"alice@Hub"});
    IgnoreList = {"alice@Hub"};

    openPopupOver(0);
    QTRY_VERIFY(popupMenu()->isVisible());
    QVERIFY(userList()->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(ignoreItem()->text(), QStringLiteral("Ignore"));
    ignoreItem()->trigger();
    popupMenu()->hide();
    QCOMPARE(IgnoreList, NameList{"alice@Hub"});
}

void TestUserList::renamedUserIsNotIgnored()
{
    ProgramFixture program;
    addUsers({"bob@Hub"});
    IgnoreList = {"bob@Hub"};
    selectRow(0);
    mainWindow->partyLine().users().replaceFirst("bob@Hub", "robert@Hub");

    mainWindow->prepareUserMenu();
    QCOMPARE(ignoreItem()->text(), QStringLiteral("Ignore"));
    mainWindow->onIgnoreChosen();
    QCOMPARE(IgnoreList, (NameList{"bob@Hub", "robert@Hub"}));
}

void TestUserList::rightButtonKeepsSelection()
{
    ProgramFixture program;
    addUsers({"alice@Hub", "bob@Hub", "carol@Leaf"});
    selectRow(0);
    QListView* list = userList();
    const QPoint overCarol = list->visualRect(list->model()->index(2, 0)).center();

    QTest::mousePress(list->viewport(), Qt::RightButton, {}, overCarol);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, overCarol);
    QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{list->model()->index(0, 0)});

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, overCarol);
    QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{list->model()->index(2, 0)});
}

void TestUserList::screenshots()
{
    ProgramFixture program;
    mainWindow->setBotNameLabel("Hub");
    mainWindow->displayLine("<alice> hello everybody");
    mainWindow->displayLine("* bob is away: lunch");
    addUsers({"alice@Hub", "bob@Hub", "carol@Leaf", "dave@Leaf", "eve@Hub", "frank@Leaf", "gina@Hub"});
    AwayList = {"bob@Hub", "dave@Leaf"};
    IgnoreList = {"dave@Leaf", "carol@Leaf"};
    AwayNoticeList = {"eve@Hub"};
    selectRow(2);
    QVERIFY(mainWindow->grab().save(screenshotPath(QStringLiteral("mainwindow-userlist.png"))));

    selectRow(5);
    openPopupOver(5);
    QTRY_VERIFY(popupMenu()->isVisible());
    QVERIFY(popupMenu()->grab().save(screenshotPath(QStringLiteral("userlist-popup.png"))));
    popupMenu()->hide();
}

QTEST_MAIN(TestUserList)
#include "tst_userlist.moc"
