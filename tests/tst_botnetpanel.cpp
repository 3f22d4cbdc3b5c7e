#include "support/ProgramFixture.h"
#include "ui/MainWindow.h"

#include <QListView>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

// The botnet panel above the user list: hidden until the user shows it, the linked bots as a
// tree with their users, and its state and height kept from one run to the next.
class TestBotnetPanel : public QObject
{
    Q_OBJECT

private slots:
    void showsTheTreeWithUsers();
    void choosingABotFiltersTheUserList();
    void stateAndHeightAreRemembered();
    void usersGroupedByBot();
};

namespace {
class PanelProgram : public ProgramFixture
{
public:
    QTreeView* panel() const { return control<QTreeView>("botnetView"); }
    QToolButton* button() const { return control<QToolButton>("botnetButton"); }
    QListView* userList() const { return control<QListView>("userList"); }
    QTreeView* groupedList() const { return control<QTreeView>("usersByBotList"); }
    QToolButton* groupButton() const { return control<QToolButton>("usersByBotButton"); }

    // What the grouped list shows: "Hub (1): alice@Hub", a closed group without its users.
    QStringList shownGroups() const
    {
        QStringList groups;
        const QAbstractItemModel* model = groupedList()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex group = model->index(row, 0);
            QStringList users;
            for (int user = 0; groupedList()->isExpanded(group) && user < model->rowCount(group); ++user)
                users.append(model->index(user, 0, group).data().toString());
            groups.append(group.data().toString() + ": " + users.join(' '));
        }
        return groups;
    }

    QModelIndex groupedUser(const QString& entry) const
    {
        const QModelIndexList found = groupedList()->model()->match(
            groupedList()->model()->index(0, 0), Qt::DisplayRole, entry, 1, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }

    QStringList shownUsers() const
    {
        QStringList users;
        for (int row = 0; row < userList()->model()->rowCount(); ++row)
            users.append(userList()->model()->index(row, 0).data().toString());
        return users;
    }

    void showWindow() const
    {
        mainWindow()->resize(900, 700);
        mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    }

    // The rows the panel shows, depth first, each as "name users".
    QStringList shownRows(const QModelIndex& parent = {}) const
    {
        QStringList rows;
        const QAbstractItemModel* model = panel()->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex name = model->index(row, 0, parent);
            // Only rows the user can see: open, and inside the panel.
            if (!panel()->viewport()->rect().contains(panel()->visualRect(name)))
                continue;
            rows.append(name.data().toString() + ' ' + model->index(row, 1, parent).data().toString());
            rows += shownRows(name);
        }
        return rows;
    }
};
} // namespace

void TestBotnetPanel::showsTheTreeWithUsers()
{
    PanelProgram program;
    program.showWindow();
    QVERIFY(program.panel()->isHidden());
    QVERIFY(!program.button()->isChecked());

    BotnetTree tree;
    tree.setRoot("Hub");
    tree.add("Leaf", 0);
    tree.add("Deep", 1);
    for (const char* user : {"alice@Hub", "bob@Leaf", "carol@Leaf", "dave@Deep"})
        program.botSession().model().users().append(user);
    program.botSession().botnet().setTree(tree);

    QTest::mouseClick(program.button(), Qt::LeftButton);
    QVERIFY(program.panel()->isVisible());
    // The whole tree is open, the counts follow the user list.
    QCOMPARE(program.shownRows(), (QStringList{"Hub 1", "Leaf 2", "Deep 1"}));
    program.botSession().model().users().removeFirst("bob@Leaf");
    QCOMPARE(program.shownRows(), (QStringList{"Hub 1", "Leaf 1", "Deep 1"}));

    QTest::mouseClick(program.button(), Qt::LeftButton);
    QVERIFY(program.panel()->isHidden());
}

void TestBotnetPanel::choosingABotFiltersTheUserList()
{
    PanelProgram program;
    program.showWindow();
    for (const char* user : {"alice@Hub", "bob@Leaf", "carol@leaf", "dave@Deep", "erin@Leafy"})
        program.botSession().model().users().append(user);
    BotnetTree tree;
    tree.setRoot("Hub");
    tree.add("Leaf", 0);
    tree.add("Deep", 1);
    tree.add("Leafy", 0);
    BotnetModel& botnet = program.botSession().botnet();
    botnet.setTree(tree);
    program.button()->click();

    const QModelIndex leaf = botnet.index(0, 0, botnet.index(0, 0));
    QCOMPARE(botnet.botAt(leaf), QByteArray("Leaf"));
    QTRY_VERIFY(!program.panel()->visualRect(leaf).isEmpty());
    QTest::mouseClick(program.panel()->viewport(), Qt::LeftButton, {}, program.panel()->visualRect(leaf).center());
    // Bot names ignore case; another bot whose name starts alike is not this one.
    QCOMPARE(program.shownUsers(), (QStringList{"bob@Leaf", "carol@leaf"}));
    // The commands of the user menu act on the user chosen in the filtered list.
    program.userList()->setCurrentIndex(program.userList()->model()->index(1, 0));
    QCOMPARE(program.tab().selectedEntry(), QByteArray("carol@leaf"));
    program.botSession().model().users().append("frank@Leaf");
    QCOMPARE(program.shownUsers(), (QStringList{"bob@Leaf", "carol@leaf", "frank@Leaf"}));

    // A new tree from the bot keeps the choice while the bot is in it.
    botnet.setTree(tree);
    QCOMPARE(program.shownUsers().size(), 3);
    BotnetTree split;
    split.setRoot("Hub");
    botnet.setTree(split);
    QCOMPARE(program.shownUsers().size(), 6);
    // The user chosen stays chosen while the list shows them, whatever it shows.
    QCOMPARE(program.tab().selectedEntry(), QByteArray("carol@leaf"));
    program.botSession().model().users().append("gina@Hub");
    QCOMPARE(program.tab().selectedEntry(), QByteArray("carol@leaf"));

    botnet.setTree(tree);
    program.panel()->setCurrentIndex(botnet.index(0, 0, botnet.index(0, 0)));
    QCOMPARE(program.tab().selectedEntry(), QByteArray("carol@leaf"));
    program.panel()->setCurrentIndex(botnet.index(0, 0));
    QCOMPARE(program.shownUsers(), (QStringList{"alice@Hub", "gina@Hub"}));
    QCOMPARE(program.tab().selectedEntry(), QByteArray());
    program.button()->click();
    QCOMPARE(program.shownUsers().size(), 7);
}

void TestBotnetPanel::stateAndHeightAreRemembered()
{
    PanelProgram program;
    program.showWindow();
    QVERIFY(program.mainWindow()->close());
    // A user who never showed the panel finds no trace of it in the file.
    QVERIFY(!program.settings.fileContent().contains("BOTNETPANEL"));

    program.restart();
    program.showWindow();
    program.button()->click();
    auto* splitter = program.control<QSplitter>("userSplitter");
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    splitter->setSizes({150, total - 150});
    QVERIFY(program.mainWindow()->close());
    QVERIFY(program.settings.fileContent().contains("BOTNETPANEL=150"));

    program.restart();
    program.showWindow();
    QVERIFY(program.button()->isChecked());
    QVERIFY(program.panel()->isVisible());
    splitter = program.control<QSplitter>("userSplitter");
    QCOMPARE(splitter->sizes().at(0), 150);

    program.button()->click();
    QVERIFY(program.mainWindow()->close());
    QVERIFY(program.settings.fileContent().contains("BOTNETPANEL=0"));
    program.restart();
    program.showWindow();
    QVERIFY(program.panel()->isHidden());
}

void TestBotnetPanel::usersGroupedByBot()
{
    PanelProgram program;
    program.showWindow();
    QVERIFY(program.userList()->isVisible());
    QVERIFY(program.groupedList()->isHidden());
    BotnetTree tree;
    tree.setRoot("Hub");
    tree.add("Leaf", 0);
    BotnetModel& botnet = program.botSession().botnet();
    botnet.setTree(tree);
    UserListModel& users = program.botSession().model().users();
    for (const char* user : {"bob@Leaf", "alice@Hub", "carol@leaf"})
        users.append(user);
    program.userList()->setCurrentIndex(program.userList()->model()->index(2, 0));

    program.groupButton()->click();
    QVERIFY(program.groupedList()->isVisible());
    QVERIFY(program.userList()->isHidden());
    QCOMPARE(program.shownGroups(), (QStringList{"Hub (1): alice@Hub", "Leaf (2): bob@Leaf carol@leaf"}));
    // The user chosen in the flat list is the one chosen here; joins and leaves leave it chosen.
    QCOMPARE(program.tab().selectedEntry(), QByteArray("carol@leaf"));
    users.append("dave@Hub");
    QVERIFY(users.removeFirst("bob@Leaf"));
    QCOMPARE(program.shownGroups(), (QStringList{"Hub (2): alice@Hub dave@Hub", "Leaf (1): carol@leaf"}));
    QCOMPARE(program.tab().selectedEntry(), QByteArray("carol@leaf"));
    // A bot's row is no user.
    program.groupedList()->setCurrentIndex(program.groupedList()->model()->index(0, 0));
    QCOMPARE(program.tab().selectedEntry(), QByteArray());
    program.groupedList()->setCurrentIndex(program.groupedUser("dave@Hub"));
    QCOMPARE(program.tab().selectedEntry(), QByteArray("dave@Hub"));

    // A group the user closed stays closed when the list changes; a new bot's group opens.
    program.groupedList()->collapse(program.groupedList()->model()->index(0, 0));
    tree.add("Twig", 1);
    botnet.setTree(tree);
    users.append("erin@Twig");
    users.append("frank@Hub");
    QCOMPARE(program.shownGroups(), (QStringList{"Hub (3): ", "Leaf (1): carol@leaf", "Twig (1): erin@Twig"}));

    // The bot chosen in the panel filters the grouped list too.
    program.button()->click();
    program.panel()->setCurrentIndex(botnet.index(0, 0, botnet.index(0, 0)));
    QCOMPARE(program.shownGroups(), QStringList{"Leaf (1): carol@leaf"});
    program.button()->click();

    program.groupedList()->setCurrentIndex(program.groupedUser("erin@Twig"));
    program.groupButton()->click();
    QVERIFY(program.userList()->isVisible());
    QCOMPARE(program.tab().selectedEntry(), QByteArray("erin@Twig"));

    // The choice is remembered; a user who never grouped finds no trace of it in the file.
    QVERIFY(program.mainWindow()->close());
    QVERIFY(!program.settings.fileContent().contains("USERSBYBOT"));
    program.restart();
    program.showWindow();
    program.groupButton()->click();
    QVERIFY(program.mainWindow()->close());
    QVERIFY(program.settings.fileContent().contains("USERSBYBOT=TRUE"));
    program.restart();
    program.showWindow();
    QVERIFY(program.groupButton()->isChecked());
    QVERIFY(program.groupedList()->isVisible());
}

QTEST_MAIN(TestBotnetPanel)
#include "tst_botnetpanel.moc"
