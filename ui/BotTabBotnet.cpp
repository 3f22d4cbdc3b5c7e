// The botnet panel of a bot tab: the tree of the linked bots, each with its number of users,
// above the user list, shown or hidden with the tab's "Bots" button. Choosing a bot in the tree
// shows only its users in the list; Ctrl+click on the chosen bot, or hiding the panel, shows
// everyone again. A new tree from the bot keeps the choice while the bot is still in it.

#include "session/BotSession.h"
#include "ui/BotTab.h"
#include "ui/ViewModel.h"
#include "ui_BotTab.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

void BotTab::setUpBotnetPanel()
{
    BotnetModel& botnet = m_botSession->botnet();
    // Room the window gains or loses goes to the user list; the panel keeps its height.
    ui->userSplitter->setStretchFactor(0, 0);
    ui->userSplitter->setStretchFactor(1, 1);

    connect(ui->botnetButton, &QToolButton::toggled, this, [this](bool shown) {
        if (!shown) {
            ui->botnetView->clearSelection();
            followBotnet(false);
            ui->botnetView->setVisible(false);
            return;
        }
        followBotnet(true);
        ui->botnetView->setVisible(true);
        // Shown for the first time, the panel has no height yet: it takes a third of the list's.
        const QList<int> sizes = ui->userSplitter->sizes();
        if (sizes.value(0) == 0) {
            const int total = sizes.value(0) + sizes.value(1);
            ui->userSplitter->setSizes({total / 3, total - total / 3});
        }
    });
    connect(&botnet, &QAbstractItemModel::modelReset, this, [this, &botnet] {
        ui->botnetView->expandAll();
        if (m_chosenBot.isEmpty())
            return;
        const QByteArray kept = m_chosenBot;
        const QModelIndexList found =
            botnet.match(botnet.index(0, BotnetModel::NameColumn), Qt::DisplayRole, QString::fromUtf8(kept), 1,
                         Qt::MatchFixedString | Qt::MatchRecursive);
        if (found.isEmpty())
            chooseBot({});
        else
            ui->botnetView->selectionModel()->select(found.first(),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

// The panel's tree follows the botnet only while it is shown: a hidden tree would still work
// out the size of the root's row for every join and leave of a flood.
void BotTab::followBotnet(bool follow)
{
    QTreeView* view = ui->botnetView;
    BotnetModel& botnet = m_botSession->botnet();
    setViewModel(*view, follow ? &botnet : nullptr);
    if (!follow)
        return;
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(BotnetModel::NameColumn, QHeaderView::Stretch);
    view->header()->setSectionResizeMode(BotnetModel::UsersColumn, QHeaderView::ResizeToContents);
    view->expandAll();
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, &botnet] {
        const QModelIndexList chosen = ui->botnetView->selectionModel()->selectedRows(BotnetModel::NameColumn);
        chooseBot(chosen.isEmpty() ? QByteArray() : botnet.botAt(chosen.first()));
    });
}

// Users are "nick@bot": the list keeps the entries that end in the bot's name, in any case.
// Without a chosen bot the lists show the user list itself: a filter letting everyone through
// would still cost every join and part of a flood its own bookkeeping. The selected user stays
// selected while the list shows them.
void BotTab::chooseBot(const QByteArray& bot)
{
    const QByteArray selected = selectedEntry();
    m_chosenBot = bot;
    if (bot.isEmpty()) {
        showUsersFrom(m_model.users());
        m_usersOfBot->setSourceModel(nullptr);
        m_usersOfBot->setFilterRegularExpression(QString());
    } else {
        m_usersOfBot->setSourceModel(&m_model.users());
        m_usersOfBot->setFilterRegularExpression(QRegularExpression(
            '@' + QRegularExpression::escape(QString::fromUtf8(bot)) + '$', QRegularExpression::CaseInsensitiveOption));
        showUsersFrom(*m_usersOfBot);
    }
    if (selected.isEmpty() || selectedEntry() == selected)
        return;
    for (int row = 0; row < ui->userList->model()->rowCount(); ++row)
        if (entryOfShownRow(row) == selected) {
            selectShownUserRow(row);
            return;
        }
}

int BotTab::botnetPanelHeight() const
{
    return ui->botnetView->isHidden() ? 0 : qMax(1, ui->userSplitter->sizes().value(0));
}

void BotTab::showBotnetPanel(int height)
{
    ui->botnetButton->setChecked(height > 0);
    if (height <= 0)
        return;
    QList<int> sizes = ui->userSplitter->sizes();
    const int total = qMax(sizes.value(0) + sizes.value(1), height + 1);
    ui->userSplitter->setSizes({height, total - height});
}
