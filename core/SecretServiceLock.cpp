/*
 * Asks the Secret Service on the session bus whether an entry, or the collection for new entries,
 * is locked. locked() searches for the entry first and asks about the default collection only when
 * no locked match turns up. The calls block the calling thread, and an error reply or a timeout
 * counts as not locked.
 */
#include "core/SecretServiceLock.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>

namespace {
const QString SecretsName = QStringLiteral("org.freedesktop.secrets");
const QString SecretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString ServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
using Attributes = QMap<QString, QString>;

QDBusMessage call(QDBusMessage message, int timeoutMs)
{
    return QDBusConnection::sessionBus().call(message, QDBus::Block, timeoutMs);
}
} // namespace

bool SecretServiceLock::locked(const QString& service, const QString& key)
{
    // Up to three calls run one after another, so with 600 ms each the caller can wait about 1.8
    // s.
    return entryLocked(service, key) || defaultCollectionLocked();
}

// QtKeychain files its entries under the attributes "server" (the service) and "user" (the key).
// SearchItems answers with the matching items of unlocked collections, then of locked ones.
bool SecretServiceLock::entryLocked(const QString& service, const QString& key) const
{
    // QtDBus can send this map type only after it is registered; registering it again has no
    // further effect.
    qDBusRegisterMetaType<Attributes>();
    QDBusMessage search =
        QDBusMessage::createMethodCall(SecretsName, SecretsPath, ServiceInterface, QStringLiteral("SearchItems"));
    search << QVariant::fromValue(Attributes{{QStringLiteral("server"), service}, {QStringLiteral("user"), key}});
    const QDBusMessage reply = call(search, m_timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return false;
    // Matches in the first list, the unlocked items, do not count here; one path in the second is
    // enough.
    return !qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(1)).isEmpty();
}

bool SecretServiceLock::defaultCollectionLocked() const
{
    QDBusMessage alias =
        QDBusMessage::createMethodCall(SecretsName, SecretsPath, ServiceInterface, QStringLiteral("ReadAlias"));
    alias << QStringLiteral("default");
    const QDBusMessage aliasReply = call(alias, m_timeoutMs);
    if (aliasReply.type() != QDBusMessage::ReplyMessage || aliasReply.arguments().isEmpty())
        return false;
    const QString collection = qdbus_cast<QDBusObjectPath>(aliasReply.arguments().first()).path();
    // The service answers "/" when no collection bears the alias, so there is no object to ask for
    // a property.
    if (collection.isEmpty() || collection == QLatin1String("/"))
        return false;
    QDBusMessage property = QDBusMessage::createMethodCall(
        SecretsName, collection, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    property << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusMessage propertyReply = call(property, m_timeoutMs);
    if (propertyReply.type() != QDBusMessage::ReplyMessage || propertyReply.arguments().isEmpty())
        return false;
    // Properties.Get wraps its result in a D-Bus variant, so the value is unwrapped before it is
    // read as a boolean.
    return propertyReply.arguments().first().value<QDBusVariant>().variant().toBool();
}
