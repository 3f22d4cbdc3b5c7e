/*
 * Keeps a flat list of keys and wraps each change in the notifications Qt's views and proxies rely
 * on. Equal keys may stand side by side: removal and replacement take the first match, and without
 * one they return false and signal nothing.
 */
#include "session/UserListModel.h"

int UserListModel::rowCount(const QModelIndex& parent) const
{
    // Entries have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_keys.size());
}

QVariant UserListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_keys.size())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(m_keys.at(index.row()));
    return {};
}

void UserListModel::append(const QByteArray& key)
{
    const int row = int(m_keys.size());
    beginInsertRows({}, row, row);
    m_keys.append(key);
    endInsertRows();
}

bool UserListModel::removeFirst(const QByteArray& key)
{
    const qsizetype row = m_keys.indexOf(key);
    if (row < 0)
        return false;
    beginRemoveRows({}, int(row), int(row));
    m_keys.removeAt(row);
    endRemoveRows();
    return true;
}

bool UserListModel::replaceFirst(const QByteArray& oldKey, const QByteArray& newKey)
{
    const qsizetype row = m_keys.indexOf(oldKey);
    if (row < 0)
        return false;
    m_keys[row] = newKey;
    const QModelIndex changed = index(int(row));
    emit dataChanged(changed, changed);
    return true;
}

void UserListModel::clear()
{
    if (m_keys.isEmpty())
        return;
    beginResetModel();
    m_keys.clear();
    endResetModel();
}

void UserListModel::repaintAll()
{
    // An empty list has no first or last index to name in the signal.
    if (!m_keys.isEmpty())
        emit dataChanged(index(0), index(int(m_keys.size()) - 1));
}
