#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>

// The entries of the user list: user keys ("nick@bot") in the order added, never sorted,
// compared whole and exactly. The list box of the main window shows this model.
class UserListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QList<QByteArray>& keys() const { return m_keys; }
    qsizetype size() const { return m_keys.size(); }
    const QByteArray& at(qsizetype row) const { return m_keys.at(row); }

    void append(const QByteArray& key);
    // The first entry equal to key; false when there is none.
    bool removeFirst(const QByteArray& key);
    bool replaceFirst(const QByteArray& oldKey, const QByteArray& newKey);
    void clear();
    // Every entry is drawn again (the away and ignore colours changed).
    void repaintAll();

private:
    QList<QByteArray> m_keys;
};
