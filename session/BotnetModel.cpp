#include "session/BotnetModel.h"

#include "session/UserListModel.h"

#include <QVarLengthArray>

BotnetModel::BotnetModel(const UserListModel& users, QObject* parent) : QAbstractItemModel(parent), m_users(users)
{
    // A join or a leave counts its own entries; a reset or a renamed entry counts all again.
    connect(&users, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { countRows(first, last, 1); });
    // Counted before the rows go, because countRows() reads their keys from the user list by row
    // number.
    connect(&users, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { countRows(first, last, -1); });
    connect(&users, &QAbstractItemModel::modelReset, this, &BotnetModel::recount);
    // A changed entry no longer shows its old key, so the bot that loses a user cannot be told and
    // all are counted.
    connect(&users, &QAbstractItemModel::dataChanged, this, &BotnetModel::recount);
}

void BotnetModel::setTree(const BotnetTree& tree)
{
    beginResetModel();
    m_tree = tree;
    layOut();
    endResetModel();
    // Counting waits until the reset is over, since announce() emits dataChanged for indexes of
    // the new tree. layOut() has set the counts to zero, so only bots with users are announced.
    recount();
}

QByteArray BotnetModel::botAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    return m_tree.bots().at(int(index.internalId())).name;
}

QModelIndex BotnetModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 && !m_tree.isEmpty() ? createIndex(0, column, quintptr(0)) : QModelIndex();
    // The id is a bot's position in the tree, not its row: for bots Hub, A, B with both below Hub,
    // row 1 below Hub gives id 2.
    const QList<int>& children = m_children.at(int(parent.internalId()));
    return row < children.size() ? createIndex(row, column, quintptr(children.at(row))) : QModelIndex();
}

QModelIndex BotnetModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    // The root's parent is -1, which indexOfBot() turns into the invalid index Qt expects for a
    // top-level item.
    return indexOfBot(m_tree.bots().at(int(child.internalId())).parent, NameColumn);
}

int BotnetModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_tree.isEmpty() ? 0 : 1;
    return parent.column() == NameColumn ? int(m_children.at(int(parent.internalId())).size()) : 0;
}

int BotnetModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant BotnetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
        return {};
    const int bot = int(index.internalId());
    if (index.column() == UsersColumn)
        return role == Qt::DisplayRole ? QVariant(m_counts.at(bot)) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return role == Qt::DisplayRole ? QVariant(QString::fromUtf8(m_tree.bots().at(bot).name)) : QVariant();
}

QVariant BotnetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == NameColumn ? tr("Bot") : tr("Users");
}

void BotnetModel::layOut()
{
    const QList<BotnetTree::Bot>& bots = m_tree.bots();
    m_children = QList<QList<int>>(bots.size());
    m_rows = QList<int>(bots.size(), 0);
    m_counts = QList<int>(bots.size(), 0);
    m_botByName.clear();
    m_lastBotName.clear();
    m_lastBot = -1;
    for (int bot = 0; bot < bots.size(); ++bot) {
        m_botByName.insert(bots.at(bot).name.toLower(), bot);
        const int parentBot = bots.at(bot).parent;
        if (parentBot < 0)
            continue;
        m_rows[bot] = int(m_children.at(parentBot).size());
        m_children[parentBot].append(bot);
    }
}

// The bot of a user entry "nick@bot" in the tree, or -1.
int BotnetModel::botOf(const QByteArray& key) const
{
    const qsizetype at = key.lastIndexOf('@');
    if (at < 0)
        return -1;
    // Joins and parts mostly name the bot the last one named, spelt alike: that one is kept.
    const QByteArrayView bot = QByteArrayView(key).sliced(at + 1);
    if (bot != QByteArrayView(m_lastBotName)) {
        m_lastBotName = bot.toByteArray();
        m_lastBot = m_botByName.value(m_lastBotName.toLower(), -1);
    }
    return m_lastBot;
}

// Adds `delta` to the bots of the user entries first..last. Without a tree there is nothing to
// count: the login's reply of thousands of users passes here one entry at a time.
void BotnetModel::countRows(int first, int last, int delta)
{
    if (m_tree.isEmpty())
        return;
    // Every entry moves its bot's count the same way: each bot met has a new count.
    QVarLengthArray<int, 8> changed;
    for (int row = first; row <= last && row < m_users.size(); ++row) {
        const int bot = botOf(m_users.at(row));
        if (bot < 0)
            continue;
        m_counts[bot] += delta;
        if (!changed.contains(bot))
            changed.append(bot);
    }
    for (const int bot : changed)
        announceCount(bot);
}

// Counts the users of every bot again (a thousand keys take microseconds).
void BotnetModel::recount()
{
    if (m_tree.isEmpty())
        return;
    QList<int> counts(m_counts.size(), 0);
    for (const QByteArray& key : m_users.keys()) {
        const int bot = botOf(key);
        if (bot >= 0)
            ++counts[bot];
    }
    announce(counts);
}

// Takes the new counts and tells the views only of those that changed.
void BotnetModel::announce(const QList<int>& counts)
{
    for (int bot = 0; bot < counts.size(); ++bot) {
        if (counts.at(bot) == m_counts.at(bot))
            continue;
        m_counts[bot] = counts.at(bot);
        announceCount(bot);
    }
}

void BotnetModel::announceCount(int bot)
{
    static const QList<int> roles{Qt::DisplayRole};
    const QModelIndex changed = indexOfBot(bot, UsersColumn);
    emit dataChanged(changed, changed, roles);
}

QModelIndex BotnetModel::indexOfBot(int botIndex, int column) const
{
    if (botIndex < 0)
        return {};
    return createIndex(m_rows.at(botIndex), column, quintptr(botIndex));
}
