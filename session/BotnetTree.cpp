/*
 * Builds a bot tree as a flat list in which each entry names its parent by index. setRoot() has to
 * succeed first, since add() accepts only an index already in the list, which keeps every parent
 * ahead of its children. takeName() is the gate for placed and unplaced bots alike: their names
 * share one capacity and must differ.
 */
#include "session/BotnetTree.h"

bool BotnetTree::setRoot(const QByteArray& name, const QByteArray& version)
{
    if (!m_bots.isEmpty() || !takeName(name))
        return false;
    m_bots.append({name, version, -1});
    return true;
}

bool BotnetTree::add(const QByteArray& name, int parent, const QByteArray& version)
{
    // takeName() is tested last because it records the name: a bot refused for its parent must not
    // leave its name taken.
    if (parent < 0 || parent >= m_bots.size() || !takeName(name))
        return false;
    m_bots.append({name, version, parent});
    return true;
}

bool BotnetTree::addUnplaced(const QByteArray& name)
{
    if (!takeName(name))
        return false;
    m_unplaced.append(name);
    return true;
}

int BotnetTree::indexOf(const QByteArray& name) const
{
    const QByteArray key = name.toLower();
    for (int i = 0; i < m_bots.size(); ++i) {
        if (m_bots.at(i).name.toLower() == key)
            return i;
    }
    return -1;
}

QList<int> BotnetTree::childrenOf(int index) const
{
    QList<int> children;
    // Children come after their parent, so the search can start behind it.
    for (int i = index + 1; i < m_bots.size(); ++i) {
        if (m_bots.at(i).parent == index)
            children.append(i);
    }
    return children;
}

bool BotnetTree::takeName(const QByteArray& name)
{
    if (name.isEmpty() || botCount() >= Capacity)
        return false;
    const QByteArray key = name.toLower();
    if (m_names.contains(key))
        return false;
    m_names.insert(key);
    return true;
}

bool operator==(const BotnetTree& a, const BotnetTree& b)
{
    return a.m_bots == b.m_bots && a.m_unplaced == b.m_unplaced;
}

bool operator==(const BotnetTree::Bot& a, const BotnetTree::Bot& b)
{
    return a.name == b.name && a.version == b.version && a.parent == b.parent;
}
