#pragma once

#include <QByteArray>
#include <QList>

// User keys ("nick@bot"), in the order added, compared whole and exactly.
using NameList = QList<QByteArray>;

// Removes the first entry equal to key; false when there is none.
inline bool removeFirstKey(NameList& list, const QByteArray& key)
{
    const qsizetype index = list.indexOf(key);
    if (index < 0)
        return false;
    list.removeAt(index);
    return true;
}
