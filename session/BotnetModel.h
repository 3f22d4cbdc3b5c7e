#pragma once

#include "session/BotnetTree.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>

class UserListModel;

// The linked bots as a tree for a view, the connected bot at the root, each with the number of
// party-line users on it as the user list counts them ("nick@bot"; bot names ignore case).
// Column 0 is the bot's name, column 1 its number of users. A new tree resets the model; a
// change of the user list only changes the counts that changed.
class BotnetModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, UsersColumn, ColumnCount };

    explicit BotnetModel(const UserListModel& users, QObject* parent = nullptr);

    void setTree(const BotnetTree& tree);
    const BotnetTree& tree() const { return m_tree; }
    // The bot an index stands for; empty for an invalid index.
    QByteArray botAt(const QModelIndex& index) const;
    // The users on the bot at `botIndex` of tree().bots().
    int usersOn(int botIndex) const { return m_counts.value(botIndex); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void layOut();
    int botOf(const QByteArray& key) const;
    void countRows(int first, int last, int delta);
    void recount();
    void announce(const QList<int>& counts);
    void announceCount(int bot);
    QModelIndex indexOfBot(int botIndex, int column) const;

    const UserListModel& m_users;
    BotnetTree m_tree;
    // Per bot of the tree: the bots below it, its row below its parent and its users.
    QList<QList<int>> m_children;
    QList<int> m_rows;
    QList<int> m_counts;
    // Bot names in lower case, to their index in the tree.
    QHash<QByteArray, int> m_botByName;
    // The bot name botOf() read last, as spelt in the entry, and its index.
    mutable QByteArray m_lastBotName;
    mutable int m_lastBot = -1;
};
