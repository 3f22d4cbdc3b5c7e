#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace QKeychain {
class Job;
}

// The profiles' passwords, kept in the desktop's secret store (Secret Service through
// QtKeychain, never a plain-text fallback). Every call waits a bounded time: a hung or locked
// keyring would otherwise block the window for up to a minute. When no store answers, the
// passwords of this run stay in memory only, and the user is told so once.
class SecretStore
{
public:
    // Entry key: the settings file's name and the profile's name folded to lower case, since
    // the settings file treats profile names that differ in case as one section.
    static QString keyFor(const QByteArray& profileName);

    void store(const QByteArray& profileName, const QByteArray& secret);
    std::optional<QByteArray> fetch(const QByteArray& profileName);
    void remove(const QByteArray& profileName);

    bool available() const { return !m_unavailable; }
    void setTimeouts(int fetchMs, int writeMs);

private:
    enum class Outcome { Done, NotFound, Unavailable };
    Outcome run(QKeychain::Job* job, int timeoutMs, QByteArray* data);
    void becomeUnavailable(const QString& reason);

    QHash<QString, QByteArray> m_memory;
    bool m_unavailable = false;
    bool m_told = false;
    int m_fetchTimeoutMs = 600;
    int m_writeTimeoutMs = 3000;
};
