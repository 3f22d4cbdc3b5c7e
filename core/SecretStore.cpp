#include "core/SecretStore.h"

#include "core/Prompts.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace {
const QString ServiceName = QStringLiteral("PellixTelnet");
const QString SettingsFileName = QStringLiteral("pellixtel.ini");

struct JobResult
{
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorText;
    QByteArray data;
};
} // namespace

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

SecretStore::Outcome SecretStore::run(QKeychain::Job* job, int timeoutMs, QByteArray* data)
{
    // The job may outlive this call when the keyring hangs: it deletes itself when it ends,
    // and writes only into the shared result.
    auto result = std::make_shared<JobResult>();
    QEventLoop loop;
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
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
        becomeUnavailable(QStringLiteral("the secret store did not answer"));
        return Outcome::Unavailable;
    }
    switch (result->error) {
    case QKeychain::NoError:
        if (data)
            *data = result->data;
        return Outcome::Done;
    case QKeychain::EntryNotFound:
        return Outcome::NotFound;
    default:
        becomeUnavailable(result->errorText);
        return Outcome::Unavailable;
    }
}

void SecretStore::becomeUnavailable(const QString& reason)
{
    m_unavailable = true;
    if (m_told)
        return;
    m_told = true;
    Prompts::showMessage(QStringLiteral("Passwords cannot be saved on this desktop (%1). "
                                        "They are kept in memory for this run only.")
                             .arg(reason));
}

void SecretStore::store(const QByteArray& profileName, const QByteArray& secret)
{
    const QString key = keyFor(profileName);
    if (!m_unavailable) {
        auto* job = new QKeychain::WritePasswordJob(ServiceName);
        job->setKey(key);
        job->setBinaryData(secret);
        if (run(job, m_writeTimeoutMs, nullptr) == Outcome::Done) {
            m_memory.remove(key);
            return;
        }
    }
    m_memory.insert(key, secret);
}

std::optional<QByteArray> SecretStore::fetch(const QByteArray& profileName)
{
    const QString key = keyFor(profileName);
    if (m_memory.contains(key))
        return m_memory.value(key);
    if (m_unavailable)
        return std::nullopt;
    auto* job = new QKeychain::ReadPasswordJob(ServiceName);
    job->setKey(key);
    QByteArray data;
    if (run(job, m_fetchTimeoutMs, &data) == Outcome::Done)
        return data;
    return std::nullopt;
}

void SecretStore::remove(const QByteArray& profileName)
{
    const QString key = keyFor(profileName);
    m_memory.remove(key);
    if (m_unavailable)
        return;
    auto* job = new QKeychain::DeletePasswordJob(ServiceName);
    job->setKey(key);
    run(job, m_writeTimeoutMs, nullptr);
}
