#pragma once

#include "core/KeyringLock.h"

// KeyringLock over the Secret Service D-Bus interface (gnome-keyring, KWallet, KeePassXC). Each
// question waits a bounded time; no answer counts as not locked.
class SecretServiceLock : public KeyringLock
{
public:
    explicit SecretServiceLock(int timeoutMs = 600) : m_timeoutMs(timeoutMs) {}
    bool locked(const QString& service, const QString& key) override;

private:
    bool entryLocked(const QString& service, const QString& key) const;
    bool defaultCollectionLocked() const;

    int m_timeoutMs;
};
