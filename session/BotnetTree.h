#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>

// The bots of a botnet as the bot we are connected to draws them: that bot is the root, every
// other bot hangs below the bot it is linked through. Bots are kept in the order the bot lists
// them, each after its parent, so a model can show them as they came.
class BotnetTree
{
public:
    // More bots than this are not kept; a real botnet has a few dozen.
    static constexpr qsizetype Capacity = 1000;

    struct Bot
    {
        QByteArray name;
        // The version ".vbottree" shows ("1.10.0.0"); empty after ".bottree".
        QByteArray version;
        // Index of the parent in bots(); -1 for the root.
        int parent = -1;
    };

    // Places the root, the bot that drew the tree; false, and nothing placed, when there is a
    // root already or the name cannot be added (see add).
    bool setRoot(const QByteArray& name, const QByteArray& version = {});
    // Adds a bot below the bot at index `parent`; false, and nothing added, when the parent is
    // not in the tree, the name is empty or already there (bot names ignore case), or the tree
    // is full.
    bool add(const QByteArray& name, int parent, const QByteArray& version = {});
    // A bot the bot knows of but could not place ("No trace info for: Name"); false when full.
    bool addUnplaced(const QByteArray& name);

    bool isEmpty() const { return m_bots.isEmpty(); }
    // The bots placed in the tree, root first.
    const QList<Bot>& bots() const { return m_bots; }
    const QList<QByteArray>& unplaced() const { return m_unplaced; }
    // Placed and unplaced bots together, as the bot counts them.
    qsizetype botCount() const { return m_bots.size() + m_unplaced.size(); }
    // Index of the bot of that name (ignoring case) in bots(), or -1.
    int indexOf(const QByteArray& name) const;
    // Indexes of the bots directly below the bot at `index`, in their order.
    QList<int> childrenOf(int index) const;

    friend bool operator==(const BotnetTree& a, const BotnetTree& b);

private:
    bool takeName(const QByteArray& name);

    QList<Bot> m_bots;
    QList<QByteArray> m_unplaced;
    // Every name held, in lower case.
    QSet<QByteArray> m_names;
};

bool operator==(const BotnetTree::Bot& a, const BotnetTree::Bot& b);
