#pragma once

#include "core/KeyringLock.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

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
// QtKeychain, never a plain-text fallback). No call waits for the keyring: reads answer later,
// writes and deletes are sent and answered later, each within a bounded time, since a hung or
// locked keyring would otherwise hold the window for up to a minute. A stored password is kept
// in memory until the keyring holds it, so that reads meanwhile find it; one that the keyring
// refuses stays in memory for this run, and the user is told so once. A desktop without a
// secret service is not asked again in this run; a locked or hung keyring is asked again at
// the next call, so that its passwords come back once it is unlocked or answers again.
class SecretStore
{
public:
    using Written = std::function<void(bool stored, const QString& reason)>;

    // Asks the Secret Service over D-Bus whether the keyring is locked.
    SecretStore();
    explicit SecretStore(std::unique_ptr<KeyringLock> lock);
    ~SecretStore();

    // Entry key: the settings file's name and the profile's name folded to lower case, since
    // the settings file treats profile names that differ in case as one section.
    static QString keyFor(const QByteArray& profileName);

    // Reads see the secret at once; `done`, when given, learns whether the keyring took it.
    void store(const QByteArray& profileName, const QByteArray& secret, Written done = {});
    // The keyring alone, without the memory fallback and without a word to the user: `done`
    // learns whether the keyring holds the secret now, and why not.
    void storeInKeyring(const QByteArray& profileName, const QByteArray& secret, Written done);
    // `done` gets what the keyring said once it answers, or once the fetch time has run out;
    // at once when there is nothing to ask.
    void fetchLater(const QByteArray& profileName, std::function<void(const SecretRead&)> done);
    // Reads no longer find the secret; `done`, when given, is called once the keyring answered.
    void remove(const QByteArray& profileName, std::function<void()> done = {});

    // Whether a write or delete has not been answered yet.
    bool writing() const { return m_writesOut > 0; }
    // `done` is called once every write and delete sent so far was answered; at once if none is out.
    void whenWritten(std::function<void()> done);

    bool available() const { return !m_unavailable; }
    // Where the store tells the user that passwords are kept in memory only (once a run).
    void setNoticeHandler(std::function<void(const QString&)> handler) { m_notice = std::move(handler); }
    void setTimeouts(int fetchMs, int writeMs);

private:
    enum class Outcome { Done, NotFound, Denied, TimedOut, NoService };
    using Answer = std::function<void(Outcome outcome, const QByteArray& data, const QString& reason)>;
    // Starts the job; `answer` is called once, when it ends or when `timeoutMs` has passed.
    void start(QKeychain::Job* job, int timeoutMs, Answer answer);
    SecretRead readResult(Outcome outcome, const QByteArray& data, const QString& reason, const QString& key);
    void waitForLateAnswer(QKeychain::Job* job);
    bool stillHung() const { return *m_lateJobs > 0; }
    void tellKeptInMemory(const QString& reason);
    void writeAnswered();

    std::unique_ptr<KeyringLock> m_lock;
    QHash<QString, QByteArray> m_memory;
    // Counts the stores and removals of each entry: a write that answers after a newer store or
    // a removal leaves the memory alone.
    QHash<QString, int> m_generations;
    // Jobs that timed out and have not ended yet: while one is out, the keyring is still hung.
    // Shared with those jobs, which may end after this store is gone.
    std::shared_ptr<int> m_lateJobs = std::make_shared<int>(0);
    // Expires with the store: a job that answers later leaves it alone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    int m_writesOut = 0;
    std::vector<std::function<void()>> m_whenWritten;
    bool m_unavailable = false;
    bool m_told = false;
    std::function<void(const QString&)> m_notice;
    int m_fetchTimeoutMs = 600;
    int m_writeTimeoutMs = 3000;
};
