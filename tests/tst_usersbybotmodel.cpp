/*
 * Checks that a flat list of nick@bot entries is regrouped into a two-level tree, with bots on top
 * and their users beneath, and stays right while the list changes. Short step strings are played
 * onto the source list or the bots' order, and the resulting tree is flattened into one line of
 * text for comparison. Other tests hold on to an entry while its neighbours come and go, or put a
 * filter between the list and the grouping. The source models are declared before the models built
 * on them, so they are destroyed after them.
 */
#include "session/UserListModel.h"
#include "session/UsersByBotModel.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTest>

namespace {
// "Hub (2): a@Hub b@hub | Leaf (1): c@Leaf": the groups and their users as a view shows them.
QString shown(const QAbstractItemModel& model)
{
    // An empty model gives an empty string. The number in brackets is part of the group's own
    // text, not counted here.
    QStringList groups;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex group = model.index(row, 0);
        QStringList users;
        for (int user = 0; user < model.rowCount(group); ++user)
            users.append(model.index(user, 0, group).data().toString());
        groups.append(group.data().toString() + ": " + users.join(' '));
    }
    return groups.join(" | ");
}

// Steps on the user list: "+a@Hub" joins, "-a@Hub" leaves, "=a@Hub>a@Leaf" renames, "clear",
// "order Hub,Leaf" gives the bots' order.
void play(const QString& steps, UserListModel& users, UsersByBotModel& grouped)
{
    // Spaces separate the steps, so a step cannot contain one; the bots' order is therefore
    // written in one piece, as in order:Hub,Leaf.
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step.startsWith('+')) {
            users.append(step.mid(1).toUtf8());
        } else if (step.startsWith('-')) {
            // A failed check marks the test as failed but returns from this function only, so the
            // caller still runs on.
            QVERIFY(users.removeFirst(step.mid(1).toUtf8()));
        } else if (step.startsWith('=')) {
            const QStringList names = step.mid(1).split('>');
            QVERIFY(users.replaceFirst(names.at(0).toUtf8(), names.at(1).toUtf8()));
        } else if (step == "clear") {
            users.clear();
        } else if (step.startsWith("order:")) {
            // mid(6) skips the six characters of "order:", and a step with nothing after them sets
            // an empty order.
            QList<QByteArray> bots;
            for (const QString& bot : step.mid(6).split(',', Qt::SkipEmptyParts))
                bots.append(bot.toUtf8());
            grouped.setBotOrder(bots);
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}
} // namespace

// The slots share no state: each one builds its own list and grouping.
class TestUsersByBotModel : public QObject
{
    Q_OBJECT

private slots:
    void groups_data();
    void groups();
    void selectionSurvivesOtherUsers();
    void followsAFilteredList();
};

void TestUsersByBotModel::groups_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("expected");

    QTest::addRow("the tree's order, bot names in any case") << "order:Hub,Leaf +c@Leaf +a@Hub +b@hub"
                                                             << "Hub (2): a@Hub b@hub | Leaf (1): c@Leaf";
    // Zed comes before Ant because x@Zed joined first, not by alphabet, and z@zed joins the group
    // that already goes by the name Zed.
    QTest::addRow("bots the order lacks come after, first come first")
        << "order:Hub +x@Zed +y@Ant +a@Hub +z@zed"
        << "Hub (1): a@Hub | Zed (2): x@Zed z@zed | Ant (1): y@Ant";
    QTest::addRow("a leave amid a group keeps the others' order") << "+a@Hub +c@Leaf +b@Hub +d@Hub -b@Hub"
                                                                  << "Hub (2): a@Hub d@Hub | Leaf (1): c@Leaf";
    QTest::addRow("the last user of a bot takes its group along") << "order:Hub,Leaf +a@Hub +c@Leaf +b@Hub -c@Leaf"
                                                                  << "Hub (2): a@Hub b@Hub";
    // Leaf's group disappears with its only user and is then inserted again between Hub and Twig,
    // not added at the end.
    QTest::addRow("a bot comes back in its place") << "order:Hub,Leaf,Twig +a@Hub +t@Twig +c@Leaf -c@Leaf +c@Leaf"
                                                   << "Hub (1): a@Hub | Leaf (1): c@Leaf | Twig (1): t@Twig";
    QTest::addRow("a renamed user on the same bot stays in place") << "+a@Hub +b@Hub +c@Hub =b@Hub>bee@Hub"
                                                                   << "Hub (3): a@Hub bee@Hub c@Hub";
    QTest::addRow("a renamed user on another bot moves there") << "order:Hub,Leaf +a@Hub +b@Hub =a@Hub>a@Leaf"
                                                               << "Hub (1): b@Hub | Leaf (1): a@Leaf";
    QTest::addRow("a new order regroups") << "order:Hub,Leaf +a@Hub +c@Leaf order:Leaf,Hub"
                                          << "Leaf (1): c@Leaf | Hub (1): a@Hub";
    // Equal entries count separately and the first one goes: a, b, a becomes b, a.
    QTest::addRow("the same user twice, one leaves") << "+a@Hub +b@Hub +a@Hub -a@Hub"
                                                     << "Hub (2): b@Hub a@Hub";
    QTest::addRow("a cleared list has no groups") << "+a@Hub +c@Leaf clear"
                                                  << "";
    // Splitting at the first @ would give a bot called name@Leaf.
    QTest::addRow("an entry with @ in the nick goes by its last @") << "+odd@name@Leaf"
                                                                    << "Leaf (1): odd@name@Leaf";
}

// QAbstractItemModelTester checks every signal against what the model then reports.
void TestUsersByBotModel::groups()
{
    QFETCH(QString, steps);
    QFETCH(QString, expected);
    UserListModel users;
    UsersByBotModel grouped;
    grouped.setSourceModel(&users);
    // Attached before the steps are played, so that it sees every change they cause.
    QAbstractItemModelTester tester(&grouped, QAbstractItemModelTester::FailureReportingMode::QtTest);
    play(steps, users, grouped);
    QCOMPARE(shown(grouped), expected);

    // What a model built from the final list at once shows is the same.
    UsersByBotModel fresh;
    // Both get the same order, as the steps may have left another one or none and the two trees
    // could then differ rightly.
    fresh.setBotOrder({"Hub", "Leaf", "Twig"});
    grouped.setBotOrder({"Hub", "Leaf", "Twig"});
    fresh.setSourceModel(&users);
    QCOMPARE(shown(grouped), shown(fresh));
    // Going from a source row to the tree and back has to end at the same row, even where two
    // entries have the same text.
    for (int row = 0; row < users.size(); ++row)
        QCOMPARE(grouped.sourceRow(grouped.indexOfSourceRow(row)), row);
}

// A join or leave elsewhere must not take the selection off the user chosen for a command.
void TestUsersByBotModel::selectionSurvivesOtherUsers()
{
    UserListModel users;
    UsersByBotModel grouped;
    grouped.setBotOrder({"Hub", "Leaf"});
    grouped.setSourceModel(&users);
    play("+a@Hub +b@Leaf +c@Hub +d@Leaf", users, grouped);
    // Row 3 is d@Leaf, second in the second group. A persistent index follows its entry only if
    // the model reports each insertion and removal properly; a model reset would invalidate it.
    const QPersistentModelIndex chosen = grouped.indexOfSourceRow(3);
    QCOMPARE(chosen.data().toString(), "d@Leaf");
    // Hub loses both its users and b@Leaf leaves, so d@Leaf moves up to the first place of the
    // first group, and from row 3 to row 0 of the source.
    play("-a@Hub +e@Leaf -b@Leaf +f@Twig -c@Hub", users, grouped);
    QVERIFY(chosen.isValid());
    QCOMPARE(chosen.data().toString(), "d@Leaf");
    QCOMPARE(users.at(grouped.sourceRow(chosen)), "d@Leaf");
}

// The list of one bot's users filtered out of all: turning the filter on and off regroups.
void TestUsersByBotModel::followsAFilteredList()
{
    UserListModel users;
    QSortFilterProxyModel filtered;
    filtered.setSourceModel(&users);
    UsersByBotModel grouped;
    grouped.setBotOrder({"Hub", "Leaf"});
    // The grouping sits on the filter, so its source rows are the filter's rows and not those of
    // `users`.
    grouped.setSourceModel(&filtered);
    QAbstractItemModelTester tester(&grouped, QAbstractItemModelTester::FailureReportingMode::QtTest);
    play("+a@Hub +c@Leaf +b@Hub", users, grouped);
    filtered.setFilterRegularExpression(QRegularExpression("@Leaf$"));
    QCOMPARE(shown(grouped), "Leaf (1): c@Leaf");
    // Both users reach the list, but the filter lets only d@Leaf through to the grouping.
    play("+d@Leaf +e@Hub", users, grouped);
    QCOMPARE(shown(grouped), "Leaf (2): c@Leaf d@Leaf");
    // An empty pattern matches everything, so e@Hub, who joined while hidden, appears now, and
    // Hub's group returns to its place ahead of Leaf.
    filtered.setFilterRegularExpression(QString());
    QCOMPARE(shown(grouped), "Hub (3): a@Hub b@Hub e@Hub | Leaf (2): c@Leaf d@Leaf");
    // Taking the source away has to leave an empty tree, with the tester still watching.
    grouped.setSourceModel(nullptr);
    QCOMPARE(grouped.rowCount(), 0);
}

// Only models are used here, so an application object without a GUI is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestUsersByBotModel)
#include "tst_usersbybotmodel.moc"
