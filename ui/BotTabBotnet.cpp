// The botnet panel of a bot tab: the tree of the linked bots, each with its number of users,
// above the user list, shown or hidden with the tab's "Bots" button.

#include "session/BotSession.h"
#include "ui/BotTab.h"
#include "ui_BotTab.h"

#include <QHeaderView>

void BotTab::setUpBotnetPanel()
{
    QTreeView* view = ui->botnetView;
    view->setModel(&m_botSession->botnet());
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(BotnetModel::NameColumn, QHeaderView::Stretch);
    view->header()->setSectionResizeMode(BotnetModel::UsersColumn, QHeaderView::ResizeToContents);
    connect(&m_botSession->botnet(), &QAbstractItemModel::modelReset, view, &QTreeView::expandAll);
    // Room the window gains or loses goes to the user list; the panel keeps its height.
    ui->userSplitter->setStretchFactor(0, 0);
    ui->userSplitter->setStretchFactor(1, 1);
    connect(ui->botnetButton, &QToolButton::toggled, view, &QWidget::setVisible);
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
