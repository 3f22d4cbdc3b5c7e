#include "core/SecretStore.h"

#include "core/Prompts.h"
#include "core/SecretServiceLock.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
const QString ServiceName = QStringLiteral("PellixTelnet");
const QString SettingsFileName = QStringLiteral("pellixtel.ini");
const QString NoAnswer = QStringLiteral("the secret store did not answer");

struct JobResult
{
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorText;
    QByteArray data;
};
} // namespace

SecretStore::SecretStore() : SecretStore(std::make_unique<SecretServiceLock>())
{
}

SecretStore::SecretStore(std::unique_ptr<KeyringLock> lock) : m_lock(std::move(lock))
{
}

SecretStore::~SecretStore() = default;

QString SecretStore::keyFor(const QByteArray& profileName)
{
    // The settings file folds ASCII letters only, and so does QByteArray::toLower.
    return SettingsFileName + QLatin1Char('/') + QString::fromUtf8(profileName.toLower());
}

void SecretStore::setTimeouts(int fetchMs, int writeMs)
{
    m_fetchTimeoutMs = fetchMs;
    m_writeTimeoutMs = writeMs;
}

// QtKeychain over libsecret reports a locked keyring as AccessDenied on a write, and as
// EntryNotFound on a read; a missing session bus or secret service is OtherError or
// NoBackendAvailable.
SecretStore::Outcome SecretStore::run(QKeychain::Job* job, int timeoutMs, QByteArray* data, QString* reason)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // The job may outlive this call when the keyring hangs: it deletes itself when it ends,
    // and writes only into the shared result.
    auto result = std::make_shared<JobResult>();
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, job, [result, &loop](QKeychain::Job* done) {
        result->finished = true;
        result->error = done->error();
        result->errorText = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            result->data = read->binaryData();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!result->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // From here on the job must not touch the finished loop.
    QObject::disconnect(job, &QKeychain::Job::finished, nullptr, nullptr);

    if (!result->finished) {
        waitForLateAnswer(job);
        *reason = NoAnswer;
        return Outcome::TimedOut;
    }
    *reason = result->errorText;
    switch (result->error) {
    case QKeychain::NoError:
        if (data)
            *data = result->data;
        return Outcome::Done;
    case QKeychain::EntryNotFound:
        return Outcome::NotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return Outcome::Denied;
    default:
        m_unavailable = true;
        return Outcome::NoService;
    }
}

void SecretStore::waitForLateAnswer(QKeychain::Job* job)
{
    ++*m_lateJobs;
    QObject::connect(job, &QKeychain::Job::finished, job, [lateJobs = m_lateJobs] { --*lateJobs; });
}

void SecretStore::tellKeptInMemory(const QString& reason)
{
    if (m_told)
        return;
    m_told = true;
    Prompts::showMessage(QStringLiteral("Passwords cannot be saved on this desktop (%1). "
                                        "They are kept in memory for this run only.")
                             .arg(reason));
}

void SecretStore::store(const QByteArray& profileName, const QByteArray& secret)
{
    QString reason;
    if (storeInKeyring(profileName, secret, reason))
        return;
    tellKeptInMemory(reason);
    m_memory.insert(keyFor(profileName), secret);
}

bool SecretStore::storeInKeyring(const QByteArray& profileName, const QByteArray& secret, QString& reason)
{
    if (m_unavailable || stillHung()) {
        reason = m_unavailable ? QStringLiteral("the desktop has no secret service") : NoAnswer;
        return false;
    }
    const QString key = keyFor(profileName);
    auto* job = new QKeychain::WritePasswordJob(ServiceName);
    job->setKey(key);
    job->setBinaryData(secret);
    if (run(job, m_writeTimeoutMs, nullptr, &reason) != Outcome::Done)
        return false;
    m_memory.remove(key);
    return true;
}

SecretRead SecretStore::fetch(const QByteArray& profileName)
{
    const QString key = keyFor(profileName);
    if (m_memory.contains(key))
        return {SecretState::Found, m_memory.value(key)};
    if (m_unavailable)
        return {SecretState::NoKeyring, {}};
    if (stillHung())
        return {SecretState::NotAnswering, {}};
    auto* job = new QKeychain::ReadPasswordJob(ServiceName);
    job->setKey(key);
    QByteArray data;
    QString reason;
    switch (run(job, m_fetchTimeoutMs, &data, &reason)) {
    case Outcome::Done:
        return {SecretState::Found, data};
    case Outcome::NotFound:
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

void SecretStore::remove(const QByteArray& profileName)
{
    const QString key = keyFor(profileName);
    m_memory.remove(key);
    if (m_unavailable || stillHung())
        return;
    auto* job = new QKeychain::DeletePasswordJob(ServiceName);
    job->setKey(key);
    QString reason;
    const Outcome outcome = run(job, m_writeTimeoutMs, nullptr, &reason);
    if (outcome != Outcome::Done && outcome != Outcome::NotFound)
        tellKeptInMemory(reason);
}
