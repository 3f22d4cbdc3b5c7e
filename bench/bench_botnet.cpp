// The botnet panel with 50 linked bots and 1,000 party-line users: a new tree, and a user
// joining or leaving (each recounts the users per bot), with the panel's view showing the model,
// a list showing the users of one bot through a filter, and the list of all users grouped by
// bot, as the bot tab does.
#include "session/BotnetModel.h"
#include "session/PartyLineModel.h"
#include "session/UserListModel.h"
#include "session/UsersByBotModel.h"
#include "ui/UsersByBotDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <algorithm>
#include <cstdio>

namespace {
double percentile(QList<qint64> ns, double share)
{
    std::sort(ns.begin(), ns.end());
    return ns.at(qMin(ns.size() - 1, qsizetype(share * double(ns.size())))) / 1e6;
}

void report(const char* what, const QList<qint64>& ns)
{
    std::printf("%-32s median %.3f ms, p99 %.3f ms, most %.3f ms\n", what, percentile(ns, 0.5), percentile(ns, 0.99),
                percentile(ns, 1.0));
}
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int botCount = argc > 1 ? atoi(argv[1]) : 50;
    const int userCount = argc > 2 ? atoi(argv[2]) : 1000;

    // A hub with ten leaves, each further bot below one of them.
    BotnetTree tree;
    tree.setRoot("Hub");
    for (int bot = 1; bot < botCount; ++bot)
        tree.add("Bot" + QByteArray::number(bot), bot <= 10 ? 0 : 1 + bot % 10);
    PartyLineModel partyLine;
    UserListModel& users = partyLine.users();
    for (int user = 0; user < userCount; ++user)
        users.append("user" + QByteArray::number(user) + "@Bot" + QByteArray::number(user % botCount));
    BotnetModel model(users);
    QTreeView view;
    view.setModel(&model);
    view.resize(300, 600);
    view.show();
    QSortFilterProxyModel usersOfBot;
    usersOfBot.setSourceModel(&users);
    usersOfBot.setFilterRegularExpression(QRegularExpression("@Bot7$", QRegularExpression::CaseInsensitiveOption));
    QListView list;
    list.setModel(&usersOfBot);
    list.resize(300, 600);
    list.show();
    QSortFilterProxyModel allUsers;
    allUsers.setSourceModel(&users);
    UsersByBotModel grouped;
    grouped.setSourceModel(&allUsers);
    QTreeView groupedView;
    groupedView.setModel(&grouped);
    groupedView.setItemDelegate(new UsersByBotDelegate(partyLine, &groupedView));
    groupedView.setUniformRowHeights(true);
    groupedView.setHeaderHidden(true);
    groupedView.resize(300, 600);
    groupedView.show();

    QList<qint64> trees;
    QList<qint64> joins;
    QList<qint64> paints;
    QElapsedTimer timer;
    for (int round = 0; round < 200; ++round) {
        timer.start();
        model.setTree(tree);
        view.expandAll();
        QList<QByteArray> order;
        // Every other round the groups come in another order, as after a relink elsewhere.
        for (const BotnetTree::Bot& bot : tree.bots())
            order.append(bot.name);
        if (round % 2)
            std::reverse(order.begin(), order.end());
        grouped.setBotOrder(order);
        groupedView.expandAll();
        trees.append(timer.nsecsElapsed());
        for (int user = 0; user < 10; ++user) {
            const QByteArray key =
                "joiner" + QByteArray::number(user) + "@Bot" + QByteArray::number(user * 7 % botCount);
            timer.start();
            users.append(key);
            joins.append(timer.nsecsElapsed());
            timer.start();
            users.removeFirst(key);
            joins.append(timer.nsecsElapsed());
        }
        timer.start();
        QApplication::processEvents();
        paints.append(timer.nsecsElapsed());
    }
    std::printf("%d bots, %d users\n", botCount, userCount);
    report("new tree, views expanded", trees);
    report("a user joins or leaves", joins);
    report("the views painted after a round", paints);
    return 0;
}
