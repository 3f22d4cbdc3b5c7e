/*
 * Keeps one secret per profile in the desktop keyring through asynchronous QtKeychain jobs, with a
 * copy in memory as the fallback. store() fills m_memory first and drops the copy once the keyring
 * confirms; fetchLater() looks there before it starts a read. start() reduces each job to a single
 * Outcome, taken from its end or its timeout. While m_unavailable or stillHung() is true no new
 * job starts, and callbacks then run before the called method returns.
 */
#include "core/SecretStore.h"

#include "core/SecretServiceLock.h"

#include <QCoreApplication>
#include <QTimer>
#include <qt6keychain/keychain.h>
#include <utility>

namespace {
const QString ServiceName = QStringLiteral("PellixTelnet");
const QString SettingsFileName = QStringLiteral("pellixtel.ini");
QString noAnswer()
{
    return QCoreApplication::translate("SecretStore", "the secret store did not answer");
}

} // namespace

SecretStore::SecretStore() : SecretStore(std::make_unique<SecretServiceLock>())
{
}

SecretStore::SecretStore(std::unique_ptr<KeyringLock> lock) : m_lock(std::move(lock))
{
}

SecretStore::~SecretStore() = default;

// Reads, writes and removals must agree on this key: "Bob" and "BOB" both give
// "pellixtel.ini/bob".
QString SecretStore::keyFor(const QByteArray& profileName)
{
    // The settings file folds ASCII letters only, and so does QByteArray::toLower.
    return SettingsFileName + QLatin1Char('/') + QString::fromUtf8(profileName.toLower());
}

// Each job takes its timeout when it starts, so new values do not affect jobs already running.
void SecretStore::setTimeouts(int fetchMs, int writeMs)
{
    m_fetchTimeoutMs = fetchMs;
    m_writeTimeoutMs = writeMs;
}

// QtKeychain over libsecret reports a locked keyring as AccessDenied on a write, and as
// EntryNotFound on a read; a missing session bus or secret service is OtherError or
// NoBackendAvailable.
void SecretStore::start(QKeychain::Job* job, int timeoutMs, Answer answer)
{
    // The job deletes itself after it finishes, and the timer goes with it as its child.
    job->setAutoDelete(true);
    // Without a keyring the job has to fail rather than put the secret in plain-text settings.
    job->setInsecureFallback(false);
    // Whichever comes first, the job's end or the timeout, takes the answer; the job may outlive
    // the store when the keyring hangs, and then touches nothing of it.
    auto pending = std::make_shared<Answer>(std::move(answer));
    // Expires with the store, which tells a late callback that `this` must not be used.
    const std::weak_ptr<int> alive = m_alive;
    auto* timeout = new QTimer(job);
    timeout->setSingleShot(true);
    QObject::connect(job, &QKeychain::Job::finished, job, [this, alive, pending, timeout](QKeychain::Job* done) {
        timeout->stop();
        if (!*pending || alive.expired())
            return;
        // Leaves *pending empty, which makes the later of the two paths return early, so the
        // answer is given once.
        const Answer reply = std::exchange(*pending, {});
        QByteArray data;
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            data = read->binaryData();
        switch (done->error()) {
        case QKeychain::NoError:
            return reply(Outcome::Done, data, {});
        case QKeychain::EntryNotFound:
            return reply(Outcome::NotFound, {}, done->errorString());
        case QKeychain::AccessDenied:
        case QKeychain::AccessDeniedByUser:
            return reply(Outcome::Denied, {}, done->errorString());
        default:
            // Set before the reply, so a callback that turns to the store again starts no further
            // job.
            m_unavailable = true;
            return reply(Outcome::NoService, {}, done->errorString());
        }
    });
    QObject::connect(timeout, &QTimer::timeout, job, [this, alive, pending, job] {
        if (!*pending || alive.expired())
            return;
        const Answer reply = std::exchange(*pending, {});
        waitForLateAnswer(job);
        reply(Outcome::TimedOut, {}, noAnswer());
    });
    timeout->start(timeoutMs);
    job->start();
}

// A timeout does not cancel the job, so it stays counted until it ends. The lambda captures the
// counter and not the store, which may be gone by then.
void SecretStore::waitForLateAnswer(QKeychain::Job* job)
{
    ++*m_lateJobs;
    QObject::connect(job, &QKeychain::Job::finished, job, [lateJobs = m_lateJobs] { --*lateJobs; });
}

void SecretStore::tellKeptInMemory(const QString& reason)
{
    if (m_told)
        return;
    // Set before the notice runs, so a failure reported meanwhile does not bring up a second one.
    m_told = true;
    if (m_notice)
        m_notice(QCoreApplication::translate("SecretStore", "Passwords cannot be saved on this desktop (%1). "
                                                            "They are kept in memory for this run only.")
                     .arg(reason));
}

// When the write fails the copy stays in m_memory, and fetchLater keeps finding the secret during
// this run.
void SecretStore::store(const QByteArray& profileName, const QByteArray& secret, Written done)
{
    const QString key = keyFor(profileName);
    m_memory.insert(key, secret);
    // Two quick stores get generations 1 and 2. When the first write succeeds, 1 no longer matches
    // 2, so the newer secret stays in memory until its own write succeeds.
    const int generation = ++m_generations[key];
    storeInKeyring(profileName, secret,
                   [this, key, generation, done = std::move(done)](bool stored, const QString& reason) {
                       if (!stored)
                           tellKeptInMemory(reason);
                       else if (m_generations.value(key) == generation)
                           m_memory.remove(key);
                       if (done)
                           done(stored, reason);
                   });
}

void SecretStore::storeInKeyring(const QByteArray& profileName, const QByteArray& secret, Written done)
{
    if (m_unavailable || stillHung())
        return done(false, m_unavailable
                               ? QCoreApplication::translate("SecretStore", "the desktop has no secret service")
                               : noAnswer());
    auto* job = new QKeychain::WritePasswordJob(ServiceName);
    job->setKey(keyFor(profileName));
    job->setBinaryData(secret);
    // Only started jobs are counted; the early return above reports its failure without touching
    // the count.
    ++m_writesOut;
    start(job, m_writeTimeoutMs,
          [this, done = std::move(done)](Outcome outcome, const QByteArray&, const QString& reason) {
              // The result is applied before the count drops, so whenWritten callbacks find it
              // settled, and a new write started from done keeps them waiting.
              done(outcome == Outcome::Done, reason);
              writeAnswered();
          });
}

void SecretStore::writeAnswered()
{
    if (--m_writesOut > 0)
        return;
    // The list is emptied before the loop, so a callback that calls whenWritten again does not
    // alter the list being walked.
    for (const auto& done : std::exchange(m_whenWritten, {}))
        done();
}

// Runs done at once when nothing is out; a write that timed out counts as answered.
void SecretStore::whenWritten(std::function<void()> done)
{
    if (m_writesOut == 0)
        return done();
    m_whenWritten.push_back(std::move(done));
}

void SecretStore::fetchLater(const QByteArray& profileName, std::function<void(const SecretRead&)> done)
{
    const QString key = keyFor(profileName);
    // Memory comes first because it can be newer than the keyring: its write may still be out or
    // have failed.
    if (m_memory.contains(key))
        return done({SecretState::Found, m_memory.value(key)});
    if (m_unavailable)
        return done({SecretState::NoKeyring, {}});
    if (stillHung())
        return done({SecretState::NotAnswering, {}});
    auto* job = new QKeychain::ReadPasswordJob(ServiceName);
    job->setKey(key);
    start(job, m_fetchTimeoutMs,
          [this, key, done = std::move(done)](Outcome outcome, const QByteArray& data, const QString& reason) {
              done(readResult(outcome, data, reason, key));
          });
}

SecretRead SecretStore::readResult(Outcome outcome, const QByteArray& data, const QString& reason, const QString& key)
{
    switch (outcome) {
    case Outcome::Done:
        return {SecretState::Found, data};
    case Outcome::NotFound:
        // Missing is reported only after m_lock has said no; with SecretServiceLock this blocks,
        // on top of the time the read took.
        return {m_lock->locked(ServiceName, key) ? SecretState::Locked : SecretState::Missing, {}};
    case Outcome::Denied:
        return {SecretState::Locked, {}};
    case Outcome::TimedOut:
        tellKeptInMemory(reason);
        return {SecretState::NotAnswering, {}};
    case Outcome::NoService:
        tellKeptInMemory(reason);
        return {SecretState::NoKeyring, {}};
    }
    return {SecretState::NotAnswering, {}};
}

// done carries no result: it also runs when the keyring was skipped or the removal failed.
void SecretStore::remove(const QByteArray& profileName, std::function<void()> done)
{
    const QString key = keyFor(profileName);
    m_memory.remove(key);
    // A write still out for this profile no longer matches and leaves m_memory alone when it
    // succeeds.
    ++m_generations[key];
    if (m_unavailable || stillHung()) {
        if (done)
            done();
        return;
    }
    auto* job = new QKeychain::DeletePasswordJob(ServiceName);
    job->setKey(key);
    // Removals count as writes, so whenWritten waits for them too.
    ++m_writesOut;
    start(job, m_writeTimeoutMs,
          [this, done = std::move(done)](Outcome outcome, const QByteArray&, const QString& reason) {
              // An entry that was not there counts as removed and needs no notice.
              if (outcome != Outcome::Done && outcome != Outcome::NotFound)
                  tellKeptInMemory(reason);
              if (done)
                  done();
              writeAnswered();
          });
}
