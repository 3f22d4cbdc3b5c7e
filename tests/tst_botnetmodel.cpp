/*
 * Checks the counting of users per bot in a tree model fed from two sides: setTree() gives the
 * bots, and a UserListModel of "nick@bot" keys gives the users. The tests change either side in
 * differing order and compare the result, flattened by shown() into one string, with the expected
 * text. Signal spies check how the model announces a change: dataChanged for a count, a reset for
 * a new tree.
 */
#include "session/BotnetModel.h"
#include "session/UserListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// Hub with Leaf and Twig below it, Deep below Leaf.
BotnetTree fourBots()
{
    // The second argument of add() is the parent's position in order of insertion: Hub is 0, Leaf
    // 1, Twig 2, so Deep goes below Leaf.
    BotnetTree tree;
    tree.setRoot("Hub");
    tree.add("Leaf", 0);
    tree.add("Twig", 0);
    tree.add("Deep", 1);
    return tree;
}

// "Hub 2 (Leaf 1 (Deep 0) Twig 0)": what a view of the model shows, depth first.
QString shown(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    QStringList parts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        // Child rows hang from the index in the name column, so this one also serves as the parent
        // for the recursion below.
        const QModelIndex name = model.index(row, BotnetModel::NameColumn, parent);
        QString part =
            name.data().toString() + ' ' + model.index(row, BotnetModel::UsersColumn, parent).data().toString();
        if (model.rowCount(name) > 0)
            part += " (" + shown(model, name) + ')';
        parts.append(part);
    }
    return parts.join(' ');
}
} // namespace

class TestBotnetModel : public QObject
{
    Q_OBJECT

private slots:
    void treeWithCounts_data();
    void treeWithCounts();
    void onlyChangedCountsAreAnnounced();
    void newTreeResets();
};

void TestBotnetModel::treeWithCounts_data()
{
    QTest::addColumn<QList<QByteArray>>("users");
    QTest::addColumn<QString>("expected");

    QTest::addRow("nobody") << QList<QByteArray>{} << "Hub 0 (Leaf 0 (Deep 0) Twig 0)";
    QTest::addRow("each bot") << QList<QByteArray>{"a@Hub", "b@Hub", "c@Leaf", "d@Deep", "e@Twig"}
                              << "Hub 2 (Leaf 1 (Deep 1) Twig 1)";
    // The user list keeps the bot's name as the bot wrote it; names ignore case.
    QTest::addRow("case of bot names") << QList<QByteArray>{"a@hub", "b@LEAF"} << "Hub 1 (Leaf 1 (Deep 0) Twig 0)";
    QTest::addRow("bot not in the tree, key without bot")
        << QList<QByteArray>{"a@Gone", "nobot", "c@Twig"} << "Hub 0 (Leaf 0 (Deep 0) Twig 1)";
    // The last at sign separates nick and bot: this is the nick "we@ird" on Leaf.
    QTest::addRow("at sign in the nick") << QList<QByteArray>{"we@ird@Leaf"} << "Hub 0 (Leaf 1 (Deep 0) Twig 0)";
    // Leaf gets a, b, c and, after other bots came between, g: 4. Hub gets d and Twig gets i,
    // while e, f and "h@" count nowhere.
    QTest::addRow("runs and changes of bot and spelling")
        << QList<QByteArray>{"a@Leaf", "b@Leaf", "c@leaf", "d@Hub", "e@Gone", "f@Gone", "g@Leaf", "h@", "i@Twig"}
        << "Hub 1 (Leaf 4 (Deep 0) Twig 1)";
}

void TestBotnetModel::treeWithCounts()
{
    QFETCH(QList<QByteArray>, users);
    QFETCH(QString, expected);
    UserListModel list;
    BotnetModel model(list);
    // Attached before the tree is set, so that the reset and each later count change are checked
    // for consistency too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setTree(fourBots());
    for (const QByteArray& user : users)
        list.append(user);
    QCOMPARE(shown(model), expected);
    const QModelIndex deep = model.index(0, 0, model.index(0, 0, model.index(0, 0)));
    QCOMPARE(model.botAt(deep), QByteArray("Deep"));
    QCOMPARE(model.botAt(model.parent(deep)), QByteArray("Leaf"));
}

void TestBotnetModel::onlyChangedCountsAreAnnounced()
{
    UserListModel list;
    BotnetModel model(list);
    model.setTree(fourBots());
    list.append("a@Hub");
    list.append("b@Twig");
    // Created after the first two users, so it records only the changes that follow.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    list.append("c@Deep");
    QCOMPARE(changes.size(), 1);
    QCOMPARE(model.botAt(changes.at(0).at(0).toModelIndex()), QByteArray("Deep"));
    QCOMPARE(changes.at(0).at(0).toModelIndex().column(), int(BotnetModel::UsersColumn));

    // A rename on the same bot changes no count; a move to another bot changes two.
    list.replaceFirst("a@Hub", "z@Hub");
    QCOMPARE(changes.size(), 1);
    list.replaceFirst("z@Hub", "z@Leaf");
    // One signal for Hub going from 1 to 0 and one for Leaf going from 0 to 1, on top of the
    // earlier one.
    QCOMPARE(changes.size(), 3);
    list.clear();
    QCOMPARE(shown(model), QString("Hub 0 (Leaf 0 (Deep 0) Twig 0)"));
}

void TestBotnetModel::newTreeResets()
{
    UserListModel list;
    list.append("a@Leaf");
    BotnetModel model(list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Users alone make no rows, but a@Leaf is counted as soon as a tree holds Leaf.
    QCOMPARE(model.rowCount(), 0);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setTree(fourBots());
    QCOMPARE(shown(model), QString("Hub 0 (Leaf 1 (Deep 0) Twig 0)"));
    BotnetTree split;
    split.setRoot("Hub");
    split.add("Twig", 0);
    model.setTree(split);
    QCOMPARE(resets.size(), 2);
    QCOMPARE(shown(model), QString("Hub 0 (Twig 0)"));
    // A bot that stands at another place of the new tree is counted there.
    list.clear();
    // Twig is the third bot here but the second in the smaller tree, so a position kept from the
    // old tree would miscount c@Twig.
    model.setTree(fourBots());
    list.append("b@Twig");
    model.setTree(split);
    list.append("c@Twig");
    QCOMPARE(shown(model), QString("Hub 0 (Twig 2)"));
    model.setTree({});
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestBotnetModel)
#include "tst_botnetmodel.moc"
