/*
 * Locks, unlocks and queries the login keyring through blocking calls on the session bus. Locking
 * and the query take one call each; unlocking opens a session, sends the password in a struct
 * bound to that session, and closes the session again. Both lock() and unlock() end by reading the
 * Locked property back, so true means that the collection has reached the wanted state and not
 * just that a call was answered.
 */
#include "support/TestKeyring.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {
const QString SecretsName = QStringLiteral("org.freedesktop.secrets");
const QString SecretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString ServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString LoginCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");
const QByteArray KeyringPassword = QByteArrayLiteral("throwaway");

// The Secret Service's secret: session, algorithm parameters, value, content type.
struct Secret
{
    // The streaming operators must both go through these four members in this order, which gives
    // the D-Bus signature (oayays).
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Secret& secret)
{
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

// Only writing is used here, but registering the type with QtDBus needs both operators.
const QDBusArgument& operator>>(const QDBusArgument& argument, Secret& secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

QDBusMessage call(const QDBusMessage& message)
{
    // A timeout after 5 seconds comes back as an error message, so callers only have to test for
    // ReplyMessage.
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 5000);
}
} // namespace

Q_DECLARE_METATYPE(Secret)

namespace TestKeyring {

bool lock()
{
    QDBusMessage message = QDBusMessage::createMethodCall(SecretsName, SecretsPath, ServiceInterface, "Lock");
    message << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(LoginCollection)});
    return call(message).type() == QDBusMessage::ReplyMessage && isLocked();
}

// gnome-keyring takes the password over a "plain" session of this same connection.
bool unlock()
{
    // Has to come before a Secret is sent, since QtDBus cannot marshal a type it has no signature
    // for. Registering it again on a later call does no harm.
    qDBusRegisterMetaType<Secret>();
    QDBusMessage open = QDBusMessage::createMethodCall(SecretsName, SecretsPath, ServiceInterface, "OpenSession");
    open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
    const QDBusMessage opened = call(open);
    // The session path is the second value of the reply, after the algorithm's output, so at(1)
    // needs two arguments.
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2)
        return false;
    const auto session = qdbus_cast<QDBusObjectPath>(opened.arguments().at(1));
    QDBusMessage unlockCall = QDBusMessage::createMethodCall(
        SecretsName, SecretsPath, "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface",
        "UnlockWithMasterPassword");
    unlockCall << QVariant::fromValue(QDBusObjectPath(LoginCollection))
               << QVariant::fromValue(Secret{session, {}, KeyringPassword, QStringLiteral("text/plain")});
    // Kept in a variable instead of returned at once, so that the session is also closed after a
    // refused unlock.
    const bool unlocked = call(unlockCall).type() == QDBusMessage::ReplyMessage;
    QDBusMessage close =
        QDBusMessage::createMethodCall(SecretsName, session.path(), "org.freedesktop.Secret.Session", "Close");
    call(close);
    return unlocked && !isLocked();
}

bool isLocked()
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(SecretsName, LoginCollection, "org.freedesktop.DBus.Properties", "Get");
    message << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusMessage reply = call(message);
    // A failed call or an empty reply reads as "not locked", which is why unlock() asks for a good
    // reply to its own call as well.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

} // namespace TestKeyring
