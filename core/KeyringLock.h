#pragma once

#include <QString>

// Asks the desktop's keyring whether it is locked, for a read that found nothing: a locked
// keyring answers such a read as if it held no entry.
class KeyringLock
{
public:
    virtual ~KeyringLock() = default;
    // Whether the entry of `service` and `key` lies in a locked collection, or the default
    // collection, where a new entry would go, is locked.
    virtual bool locked(const QString& service, const QString& key) = 0;
};
