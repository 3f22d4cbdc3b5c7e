/*
 * Shows a flat source list as a tree of two levels: bots at the top, their users below. Users are
 * not copied: each group holds source row numbers, and m_groupOfRow leads back from a source row
 * to its group. The source's signals keep both in step, either by moving single rows or by a full
 * rebuild. A top-level index carries a null internal pointer and a user's index carries its group,
 * which is how the methods tell the two levels apart.
 */
#include "session/UsersByBotModel.h"

#include <algorithm>
#include <climits>

namespace {
// A bot the order does not name ranks after every bot it names.
constexpr int FirstUnorderedRank = INT_MAX / 2;

// The last '@' counts, so "a@b@Hub" gives "Hub". Entries without one give an empty name and so
// share one group.
QString botOfEntry(const QString& entry)
{
    const qsizetype at = entry.lastIndexOf(QLatin1Char('@'));
    return at < 0 ? QString() : entry.mid(at + 1);
}
} // namespace

// Each group lives on the heap behind a unique_ptr, so its address holds while m_groups shifts.
// User indexes and m_groupOfRow keep that address.
struct UsersByBotModel::Group
{
    QString key; // the bot's name in lower case
    QString name;
    // Differs from group to group and sorts m_groups.
    int rank = 0;
    // Source rows in ascending order, which the binary searches need; a user's row in the tree is
    // its position here.
    std::vector<int> rows;
};

UsersByBotModel::UsersByBotModel(QObject* parent) : QAbstractItemModel(parent)
{
}

// Defined here because deleting the groups needs the complete Group type.
UsersByBotModel::~UsersByBotModel() = default;

void UsersByBotModel::setSourceModel(const QAbstractItemModel* source)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_source = source;
    if (source) {
        // Removal takes two steps: users leave their groups while the source still has the rows,
        // and the remaining rows are renumbered once they are gone.
        m_sourceConnections = {
            connect(source, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex&, int first, int last) { takeInsertedRows(first, last); }),
            connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex&, int first, int last) { dropRows(first, last); }),
            connect(source, &QAbstractItemModel::rowsRemoved, this,
                    [this](const QModelIndex&, int first, int last) { closeRemovedRows(first, last); }),
            connect(source, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                        followChangedRows(topLeft.row(), bottomRight.row());
                    }),
            connect(source, &QAbstractItemModel::modelReset, this, &UsersByBotModel::rebuild),
            connect(source, &QAbstractItemModel::layoutChanged, this, &UsersByBotModel::rebuild),
            connect(source, &QAbstractItemModel::rowsMoved, this, &UsersByBotModel::rebuild),
        };
    }
    // Also empties the tree when the source is null.
    rebuild();
}

void UsersByBotModel::setBotOrder(const QList<QByteArray>& bots)
{
    QHash<QString, int> ranks;
    QStringList names;
    for (const QByteArray& bot : bots) {
        const QString name = QString::fromUtf8(bot);
        const QString key = name.toLower();
        // Names differing only in case count once and the first spelling wins: "Hub", "hub",
        // "Leaf" give Hub rank 0 and Leaf rank 1. A rank is thus also the position in
        // m_orderedNames.
        if (ranks.contains(key))
            continue;
        ranks.insert(key, int(names.size()));
        names.append(name);
    }
    // The comparison heeds case, so a mere change of spelling still rebuilds and shows the new
    // name.
    if (names == m_orderedNames)
        return;
    m_rankOfBot = ranks;
    m_orderedNames = names;
    rebuild();
}

int UsersByBotModel::sourceRow(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.internalPointer() == nullptr)
        return -1;
    const auto* group = static_cast<const Group*>(index.internalPointer());
    return group->rows.at(size_t(index.row()));
}

QModelIndex UsersByBotModel::indexOfSourceRow(int row) const
{
    if (row < 0 || size_t(row) >= m_groupOfRow.size())
        return {};
    Group* group = m_groupOfRow.at(size_t(row));
    // With group rows {2, 5, 9}, source row 5 is found at position 1, the user's row under its
    // bot.
    const auto at = std::lower_bound(group->rows.begin(), group->rows.end(), row);
    return createIndex(int(at - group->rows.begin()), 0, group);
}

QString UsersByBotModel::botAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.internalPointer() != nullptr)
        return {};
    return m_groups.at(size_t(index.row()))->name;
}

QModelIndex UsersByBotModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return size_t(row) < m_groups.size() ? createIndex(row, 0, nullptr) : QModelIndex();
    if (parent.internalPointer() != nullptr || size_t(parent.row()) >= m_groups.size())
        return {};
    Group* group = m_groups.at(size_t(parent.row())).get();
    return size_t(row) < group->rows.size() ? createIndex(row, 0, group) : QModelIndex();
}

QModelIndex UsersByBotModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalPointer() == nullptr)
        return {};
    // The bot's row is looked up afresh, as groups may have come or gone since the child index was
    // made.
    return indexOfGroup(static_cast<const Group*>(child.internalPointer()));
}

int UsersByBotModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    if (parent.internalPointer() != nullptr || size_t(parent.row()) >= m_groups.size())
        return 0;
    return int(m_groups.at(size_t(parent.row()))->rows.size());
}

int UsersByBotModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant UsersByBotModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_source)
        return {};
    // Every role of a user's row is answered by the source.
    if (index.internalPointer() != nullptr)
        return m_source->index(sourceRow(index), 0).data(role);
    if (role != Qt::DisplayRole)
        return {};
    const Group& group = *m_groups.at(size_t(index.row()));
    //: A bot in the user list grouped by bot: its name and how many of the users are on it.
    return tr("%1 (%2)").arg(group.name).arg(group.rows.size());
}

void UsersByBotModel::rebuild()
{
    beginResetModel();
    m_groups.clear();
    m_groupOfRow.clear();
    m_nextUnorderedRank = 0;
    const int rows = m_source ? m_source->rowCount() : 0;
    m_groupOfRow.resize(size_t(rows), nullptr);
    // Nothing is announced per row, since the enclosing reset already covers all of them.
    for (int row = 0; row < rows; ++row)
        place(row, false);
    endResetModel();
}

// Adds the user at a source row to its bot's group; m_groupOfRow already has a slot for it.
void UsersByBotModel::place(int sourceRow, bool announce)
{
    const QString entry = m_source->index(sourceRow, 0).data().toString();
    Group* group = groupFor(entry, announce);
    const auto at = std::lower_bound(group->rows.begin(), group->rows.end(), sourceRow);
    const int row = int(at - group->rows.begin());
    if (announce)
        beginInsertRows(indexOfGroup(group), row, row);
    group->rows.insert(at, sourceRow);
    m_groupOfRow[size_t(sourceRow)] = group;
    if (announce) {
        endInsertRows();
        const QModelIndex groupIndex = indexOfGroup(group);
        // The bot's label shows the number of its users, so it must be redrawn.
        emit dataChanged(groupIndex, groupIndex);
    }
}

// Takes the user at a source row out of its group, and the group out when it empties.
void UsersByBotModel::unplace(int sourceRow)
{
    Group* group = m_groupOfRow.at(size_t(sourceRow));
    const auto at = std::lower_bound(group->rows.begin(), group->rows.end(), sourceRow);
    const QModelIndex groupIndex = indexOfGroup(group);
    const int row = int(at - group->rows.begin());
    beginRemoveRows(groupIndex, row, row);
    group->rows.erase(at);
    m_groupOfRow[size_t(sourceRow)] = nullptr;
    endRemoveRows();
    if (!group->rows.empty()) {
        emit dataChanged(groupIndex, groupIndex);
        return;
    }
    // The group goes only after the user's removal has ended, because the two removals have
    // different parents and must not be nested. Its row is still right, as no group has moved
    // since groupIndex was made.
    const int groupAt = groupIndex.row();
    beginRemoveRows({}, groupAt, groupAt);
    m_groups.erase(m_groups.begin() + groupAt);
    endRemoveRows();
}

// Finds the bot's group without regard to case, or adds one at the place its rank gives. A bot
// outside the order ranks after the named ones, in the order first met, and keeps the spelling of
// that first entry.
UsersByBotModel::Group* UsersByBotModel::groupFor(const QString& entry, bool announce)
{
    const QString name = botOfEntry(entry);
    const QString key = name.toLower();
    for (const std::unique_ptr<Group>& group : m_groups) {
        if (group->key == key)
            return group.get();
    }
    auto group = std::make_unique<Group>();
    group->key = key;
    const auto ranked = m_rankOfBot.constFind(key);
    if (ranked != m_rankOfBot.cend()) {
        group->rank = *ranked;
        group->name = m_orderedNames.at(*ranked);
    } else {
        group->rank = FirstUnorderedRank + m_nextUnorderedRank++;
        group->name = name;
    }
    const auto at = std::upper_bound(m_groups.begin(), m_groups.end(), group->rank,
                                     [](int rank, const std::unique_ptr<Group>& other) { return rank < other->rank; });
    const int row = int(at - m_groups.begin());
    if (announce)
        beginInsertRows({}, row, row);
    // The pointer stays valid after later insertions, since only the unique_ptrs move.
    Group* added = m_groups.insert(at, std::move(group))->get();
    if (announce)
        endInsertRows();
    return added;
}

// A renamed entry may have moved to another bot; otherwise only its row is drawn again.
void UsersByBotModel::followChangedRows(int first, int last)
{
    for (int sourceRow = first; sourceRow <= last && size_t(sourceRow) < m_groupOfRow.size(); ++sourceRow) {
        const QString entry = m_source->index(sourceRow, 0).data().toString();
        // A new nick on the same bot leaves the grouping as it is.
        if (m_groupOfRow.at(size_t(sourceRow))->key == botOfEntry(entry).toLower()) {
            const QModelIndex changed = indexOfSourceRow(sourceRow);
            emit dataChanged(changed, changed);
        } else {
            unplace(sourceRow);
            place(sourceRow, true);
        }
    }
}

void UsersByBotModel::takeInsertedRows(int first, int last)
{
    const int count = last - first + 1;
    // Rows inserted amid the list push the later ones down; the list itself only appends.
    if (size_t(first) < m_groupOfRow.size()) {
        // Two rows inserted at 2 turn group rows {0, 3} into {0, 5}; the order within a group is
        // kept.
        for (const std::unique_ptr<Group>& group : m_groups) {
            for (int& row : group->rows) {
                if (row >= first)
                    row += count;
            }
        }
    }
    // The empty slots must exist before place() fills them.
    m_groupOfRow.insert(m_groupOfRow.begin() + first, size_t(count), nullptr);
    for (int row = first; row <= last; ++row)
        place(row, true);
}

// Leaving users go before the source drops them, while every other row still reads right.
void UsersByBotModel::dropRows(int first, int last)
{
    // The other rows keep their old numbers until closeRemovedRows() runs.
    for (int row = last; row >= first; --row)
        unplace(row);
}

void UsersByBotModel::closeRemovedRows(int first, int last)
{
    const int count = last - first + 1;
    // The removed rows have already left their groups, so only those after them change: with rows
    // 2 to 3 gone, row 5 becomes 3.
    for (const std::unique_ptr<Group>& group : m_groups) {
        for (int& row : group->rows) {
            if (row > last)
                row -= count;
        }
    }
    m_groupOfRow.erase(m_groupOfRow.begin() + first, m_groupOfRow.begin() + last + 1);
}

int UsersByBotModel::groupRow(const Group* group) const
{
    // No two groups share a rank, so the first one not below it is the group itself.
    const auto at = std::lower_bound(m_groups.begin(), m_groups.end(), group->rank,
                                     [](const std::unique_ptr<Group>& other, int rank) { return other->rank < rank; });
    return int(at - m_groups.begin());
}

QModelIndex UsersByBotModel::indexOfGroup(const Group* group) const
{
    return createIndex(groupRow(group), 0, nullptr);
}
