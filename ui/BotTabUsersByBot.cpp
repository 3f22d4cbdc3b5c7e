// The user list grouped by bot: the tab's "By bot" button shows, in place of the flat list, a
// tree with a row for each bot ("Hub (3)") and its users below it; a group closed by the user
// stays closed while the list changes. The bot chosen in the botnet panel filters both lists;
// the user menu, double-click and the keys work on either, and the selected user stays selected
// when the lists swap.

#include "session/UsersByBotModel.h"
#include "ui/BotTab.h"
#include "ui/UsersByBotDelegate.h"
#include "ui/ViewModel.h"
#include "ui_BotTab.h"

#include <QSortFilterProxyModel>

void BotTab::setUpUsersByBot()
{
    m_usersByBot = new UsersByBotModel(this);
    QTreeView* view = ui->usersByBotList;
    view->setModel(m_usersByBot);
    view->setItemDelegate(new UsersByBotDelegate(m_model, view));
    BotnetModel& botnet = m_botSession->botnet();
    // The groups come in the order of the botnet tree.
    const auto followTree = [this, &botnet] {
        QList<QByteArray> bots;
        for (const BotnetTree::Bot& bot : botnet.tree().bots())
            bots.append(bot.name);
        m_usersByBot->setBotOrder(bots);
    };
    followTree();
    connect(&botnet, &QAbstractItemModel::modelReset, this, followTree);
    connect(m_usersByBot, &QAbstractItemModel::modelReset, this, &BotTab::keepGroupsOpen);
    connect(m_usersByBot, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            keepGroupsOpen();
    });
    connect(view, &QTreeView::collapsed, this,
            [this](const QModelIndex& group) { m_closedBots.insert(m_usersByBot->botAt(group).toLower()); });
    connect(view, &QTreeView::expanded, this,
            [this](const QModelIndex& group) { m_closedBots.remove(m_usersByBot->botAt(group).toLower()); });
    connect(ui->usersByBotButton, &QToolButton::toggled, this, &BotTab::groupUsersByBot);
}

// Opens every group but those the user closed.
void BotTab::keepGroupsOpen()
{
    for (int row = 0; row < m_usersByBot->rowCount(); ++row) {
        const QModelIndex group = m_usersByBot->index(row, 0);
        if (!m_closedBots.contains(m_usersByBot->botAt(group).toLower()))
            ui->usersByBotList->expand(group);
    }
}

bool BotTab::usersGroupedByBot() const
{
    return ui->userListStack->currentWidget() == ui->usersByBotList;
}

// The grouped list follows the users only while it is shown: a login's thousands of users
// cost it nothing otherwise.
void BotTab::groupUsersByBot(bool grouped)
{
    ui->usersByBotButton->setChecked(grouped);
    if (grouped == usersGroupedByBot())
        return;
    const int selected = selectedUserRow();
    if (grouped) {
        m_usersByBot->setSourceModel(ui->userList->model());
        ui->userListStack->setCurrentWidget(ui->usersByBotList);
    } else {
        ui->userListStack->setCurrentWidget(ui->userList);
        m_usersByBot->setSourceModel(nullptr);
    }
    if (selected >= 0)
        selectShownUserRow(selected);
}

// The flat list, and the grouped list when shown, show these users.
void BotTab::showUsersFrom(QAbstractItemModel& users)
{
    if (ui->userList->model() == &users)
        return;
    setViewModel(*ui->userList, &users);
    if (usersGroupedByBot())
        m_usersByBot->setSourceModel(&users);
}

// Row counts in the flat list's model, which the grouped list also reads.
void BotTab::selectShownUserRow(int row)
{
    if (usersGroupedByBot())
        ui->usersByBotList->setCurrentIndex(m_usersByBot->indexOfSourceRow(row));
    else
        ui->userList->setCurrentIndex(ui->userList->model()->index(row, 0));
}

QAbstractItemView* BotTab::shownUserList() const
{
    return usersGroupedByBot() ? static_cast<QAbstractItemView*>(ui->usersByBotList) : ui->userList;
}

int BotTab::selectedUserRow() const
{
    const QModelIndexList selected = shownUserList()->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return -1;
    return usersGroupedByBot() ? m_usersByBot->sourceRow(selected.first()) : selected.first().row();
}
