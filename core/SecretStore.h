#pragma once

#include "core/KeyringLock.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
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
    // The same without waiting: `done` gets what the keyring said once it answers, or once the
    // fetch time has run out; at once when there is nothing to ask.
    void fetchLater(const QByteArray& profileName, std::function<void(const SecretRead&)> done);
    void remove(const QByteArray& profileName);

    bool available() const { return !m_unavailable; }
    // Where the store tells the user that passwords are kept in memory only (once a run).
    void setNoticeHandler(std::function<void(const QString&)> handler) { m_notice = std::move(handler); }
    void setTimeouts(int fetchMs, int writeMs);

private:
    enum class Outcome { Done, NotFound, Denied, TimedOut, NoService };
    using Answer = std::function<void(Outcome outcome, const QByteArray& data, const QString& reason)>;
    // Starts the job; `answer` is called once, when it ends or when `timeoutMs` has passed.
    void start(QKeychain::Job* job, int timeoutMs, Answer answer);
    // Starts the job and waits for its answer.
    Outcome run(QKeychain::Job* job, int timeoutMs, QByteArray* data, QString* reason);
    SecretRead readResult(Outcome outcome, const QByteArray& data, const QString& reason, const QString& key);
    void waitForLateAnswer(QKeychain::Job* job);
    bool stillHung() const { return *m_lateJobs > 0; }
    void tellKeptInMemory(const QString& reason);

    std::unique_ptr<KeyringLock> m_lock;
    QHash<QString, QByteArray> m_memory;
    // Jobs that timed out and have not ended yet: while one is out, the keyring is still hung.
    // Shared with those jobs, which may end after this store is gone.
    std::shared_ptr<int> m_lateJobs = std::make_shared<int>(0);
    // Expires with the store: a job that answers later leaves it alone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_unavailable = false;
    bool m_told = false;
    std::function<void(const QString&)> m_notice;
    int m_fetchTimeoutMs = 600;
    int m_writeTimeoutMs = 3000;
};
