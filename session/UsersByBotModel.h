#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

// The user list grouped by bot, for a tree view: one top-level row for each bot with users on
// it ("Hub (3)"), that bot's users below it in the list's own order. The source is a flat list
// whose display text is the user entry "nick@bot"; bot names ignore case. Groups come in the
// order setBotOrder gives (the botnet tree's); a bot it does not name comes after those, in the
// order its first user came. A join or a leave inserts or removes its own rows, so that a view
// keeps its selection and which groups are collapsed.
class UsersByBotModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit UsersByBotModel(QObject* parent = nullptr);
    ~UsersByBotModel() override;

    // Null lets go of the source: the model is then empty and costs nothing.
    void setSourceModel(const QAbstractItemModel* source);
    // Bot names, the group of the first one first; groups of these bots show them as given here.
    void setBotOrder(const QList<QByteArray>& bots);

    // The source row of a user's row; -1 for a bot's row or an invalid index.
    int sourceRow(const QModelIndex& index) const;
    // The row of the user at a source row, or an invalid index.
    QModelIndex indexOfSourceRow(int row) const;
    // The name of a bot's row as the order or else its first user wrote it; empty for a user's row.
    QString botAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Group;

    void rebuild();
    void place(int sourceRow, bool announce);
    void unplace(int sourceRow);
    Group* groupFor(const QString& entry, bool announce);
    void followChangedRows(int first, int last);
    void takeInsertedRows(int first, int last);
    void dropRows(int first, int last);
    void closeRemovedRows(int first, int last);
    int groupRow(const Group* group) const;
    QModelIndex indexOfGroup(const Group* group) const;

    QPointer<const QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_sourceConnections;
    // Groups in the order shown; each keeps its users' source rows in ascending order.
    std::vector<std::unique_ptr<Group>> m_groups;
    // The group of every source row.
    std::vector<Group*> m_groupOfRow;
    // Bot names in lower case to their place in the order setBotOrder gave.
    QHash<QString, int> m_rankOfBot;
    QStringList m_orderedNames;
    int m_nextUnorderedRank = 0;
};
