#pragma once

#include "core/KeyringLock.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

namespace QKeychain {
class Job;
}

// What a read of the secret store found. Only Found carries a secret; Missing means the keyring
// answered that it holds none; the others mean the keyring could not tell.
enum class SecretState {
    Found,
    Missing,
    Locked,       // the keyring, or the collection holding the entry, is locked
    NotAnswering, // the keyring did not answer in time and has not answered since
    NoKeyring,    // the desktop has no secret service
    NotRead,      // not asked yet: the keyring is read when the secret is first needed
};

struct SecretRead
{
    SecretState state = SecretState::Missing;
    QByteArray secret;

    bool found() const { return state == SecretState::Found; }
    // The keyring could not tell whether it holds a secret, nor which.
    bool unknown() const { return state != SecretState::Found && state != SecretState::Missing; }
};

// The profiles' passwords, kept in the desktop's secret store (Secret Service through
// QtKeychain, never a plain-text fallback). Every call waits a bounded time: a hung or locked
// keyring would otherwise block the window for up to a minute. A password that the keyring
// refuses stays in memory for this run, and the user is told so once. A desktop without a
// secret service is not asked again in this run; a locked or hung keyring is asked again at
// the next call, so that its passwords come back once it is unlocked or answers again.
class SecretStore
{
public:
    // Asks the Secret Service over D-Bus whether the keyring is locked.
    SecretStore();
    explicit SecretStore(std::unique_ptr<KeyringLock> lock);
    ~SecretStore();

    // Entry key: the settings file's name and the profile's name folded to lower case, since
    // the settings file treats profile names that differ in case as one section.
    static QString keyFor(const QByteArray& profileName);

    void store(const QByteArray& profileName, const QByteArray& secret);
    // The keyring alone, without the memory fallback and without a word to the user: true once
    // the keyring holds the secret; false, with the reason, when it cannot take it now.
    bool storeInKeyring(const QByteArray& profileName, const QByteArray& secret, QString& reason);
    SecretRead fetch(const QByteArray& profileName);
    void remove(const QByteArray& profileName);

    bool available() const { return !m_unavailable; }
    void setTimeouts(int fetchMs, int writeMs);

private:
    enum class Outcome { Done, NotFound, Denied, TimedOut, NoService };
    Outcome run(QKeychain::Job* job, int timeoutMs, QByteArray* data, QString* reason);
    void waitForLateAnswer(QKeychain::Job* job);
    bool stillHung() const { return *m_lateJobs > 0; }
    void tellKeptInMemory(const QString& reason);

    std::unique_ptr<KeyringLock> m_lock;
    QHash<QString, QByteArray> m_memory;
    // Jobs that timed out and have not ended yet: while one is out, the keyring is still hung.
    // Shared with those jobs, which may end after this store is gone.
    std::shared_ptr<int> m_lateJobs = std::make_shared<int>(0);
    bool m_unavailable = false;
    bool m_told = false;
    int m_fetchTimeoutMs = 600;
    int m_writeTimeoutMs = 3000;
};
