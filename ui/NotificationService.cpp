/*
 * Shows one desktop notification per source and reports when the user picks it. show puts the text
 * into the source's state; it is sent once the server's capabilities are known and no earlier call
 * of that source is under way. The answer brings the server's id, and that id leads from later
 * D-Bus signals back to the source. The states in m_sources are shared by all these steps, which
 * run from the event loop.
 */
#include "ui/NotificationService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <algorithm>

namespace {
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
// The installed icon and desktop entry, by which the server names and groups our notifications.
const QString ProgramName = QStringLiteral("pellixtelnet");
// Choosing the notification itself invokes the action of this key.
const QString DefaultAction = QStringLiteral("default");
} // namespace

// SLOT names the slots as text, so renaming one or changing its arguments still compiles but
// breaks the connection at run time.
NotificationService::NotificationService(QObject* parent, const QString& serviceName)
    : QObject(parent), m_serviceName(serviceName)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(m_serviceName, Path, Interface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(m_serviceName, Path, Interface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
}

bool NotificationService::available() const
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a connection interface() gives null, so this test has to come first.
    if (!bus.isConnected())
        return false;
    const QDBusConnectionInterface* daemon = bus.interface();
    // A server that is not running counts as well if the bus can start it. Both questions wait for
    // the bus to reply.
    return daemon->isServiceRegistered(m_serviceName).value() ||
           daemon->activatableServiceNames().value().contains(m_serviceName);
}

void NotificationService::show(QObject* source, const QString& title, const QString& body)
{
    // Must precede the operator[] below, which creates the entry; this way each source is
    // connected once. Without the removal, m_sources would keep pointers to destroyed objects.
    if (!m_sources.contains(source))
        connect(source, &QObject::destroyed, this, [this, source] { m_sources.remove(source); });
    SourceState& state = m_sources[source];
    // Overwrites a text that is still waiting: of three texts given while a call is under way,
    // only the third is sent afterwards.
    state.waiting = Notification{title, body};
    if (!m_capabilitiesKnown) {
        askCapabilities();
        return;
    }
    if (!state.sending)
        sendWaiting(source);
}

// Whether the server renders markup in the body decides whether the body is escaped; until it
// answers, nothing is sent.
void NotificationService::askCapabilities()
{
    // Every show before the answer comes here, but the question goes out once.
    if (m_capabilitiesAsked)
        return;
    m_capabilitiesAsked = true;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(m_serviceName, Path, Interface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answered) {
        answered->deleteLater();
        // On an error the body is escaped: "a<b" then goes out with an entity in place of the "<".
        const QDBusPendingReply<QStringList> reply = *answered;
        // A server that does not answer is asked nothing more; the notifications fail below.
        m_escapesBody = reply.isError() || reply.value().contains(QStringLiteral("body-markup"));
        m_capabilitiesKnown = true;
        // sendWaiting looks up a key that exists, so it inserts nothing and the iterator stays
        // valid.
        for (auto it = m_sources.begin(); it != m_sources.end(); ++it) {
            if (it->waiting && !it->sending)
                sendWaiting(it.key());
        }
    });
}

// The source must have a waiting text, since an empty optional may not be dereferenced; callers
// set or test it first.
void NotificationService::sendWaiting(QObject* source)
{
    SourceState& state = m_sources[source];
    const Notification notification = *state.waiting;
    state.waiting.reset();
    state.sending = true;
    QDBusMessage call = QDBusMessage::createMethodCall(m_serviceName, Path, Interface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), ProgramName},
                            {QStringLiteral("category"), QStringLiteral("im.received")}};
    // A shownId of 0 asks for a new notification, any other id replaces that one. The -1 leaves
    // the display time to the server.
    call << QStringLiteral("Pellix Telnet") << state.shownId << ProgramName << notification.title
         << (m_escapesBody ? notification.body.toHtmlEscaped() : notification.body)
         << QStringList{DefaultAction, tr("Show")} << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    // The lambda holds its own copy of the text, so that failed can report it even after a newer
    // one has come in.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, source, notification](QDBusPendingCallWatcher* answered) {
                onNotifyReturned(source, notification, answered);
            });
}

void NotificationService::onNotifyReturned(QObject* source, const Notification& sent, QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    // find is used because operator[] would create a fresh entry for a destroyed source.
    const auto it = m_sources.find(source);
    if (it == m_sources.end())
        return; // the source is gone
    it->sending = false;
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
        it->shownId = 0;
        emit failed(source, sent.title, sent.body);
    } else {
        it->shownId = reply.value();
        // Example: the choice of notification 7 is handled before the answer that says 7.
        // onActionInvoked finds no source and keeps 7; here it is taken out and activated follows.
        if (m_chosenEarly.remove(it->shownId))
            emit activated(source);
    }
    if (it->waiting)
        sendWaiting(source);
}

// Returns null for an id that no source shows. 0 is excluded because it marks sources with nothing
// on screen.
QObject* NotificationService::sourceOf(uint id) const
{
    for (auto it = m_sources.cbegin(); it != m_sources.cend(); ++it) {
        if (id != 0 && it->shownId == id)
            return it.key();
    }
    return nullptr;
}

void NotificationService::onActionInvoked(uint id, const QString& actionKey)
{
    if (actionKey != DefaultAction)
        return;
    // An unknown id can turn out to be ours only while a call is under way; otherwise it is
    // ignored.
    if (QObject* source = sourceOf(id))
        emit activated(source);
    else if (std::any_of(m_sources.cbegin(), m_sources.cend(), [](const SourceState& state) { return state.sending; }))
        m_chosenEarly.insert(id);
}

// With the id back at 0, the next text of this source opens a new notification.
void NotificationService::onNotificationClosed(uint id, uint)
{
    if (QObject* source = sourceOf(id))
        m_sources[source].shownId = 0;
}
