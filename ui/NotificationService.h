#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

class QDBusPendingCallWatcher;

// The desktop's notification server: org.freedesktop.Notifications on the session bus.
// Notifications come from sources (a bot's view); a newer one of a source replaces the one
// before it instead of piling up. Calls are asynchronous, so a slow server never stalls the
// windows; what a source asks while its call is on the way is sent when the call returns,
// replacing the notification it made. The body is escaped where the server renders markup.
class NotificationService : public QObject
{
    Q_OBJECT

public:
    // `serviceName` is the server's bus name; tests name one that no server has.
    explicit NotificationService(QObject* parent = nullptr,
                                 const QString& serviceName = QStringLiteral("org.freedesktop.Notifications"));

    // Whether a server runs on the session bus or the bus can start one.
    bool available() const;
    // `source` identifies the notification to replace; it is forgotten when destroyed.
    void show(QObject* source, const QString& title, const QString& body);

signals:
    // The user chose the notification of `source`.
    void activated(QObject* source);
    // The server did not take the notification.
    void failed(QObject* source, const QString& title, const QString& body);

private slots:
    // D-Bus signals of the server: it reaches them only through string-based connections.
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Notification
    {
        QString title;
        QString body;
    };
    struct SourceState
    {
        uint shownId = 0;     // the server's id of the notification shown, 0 when none is
        bool sending = false; // a call is on the way
        std::optional<Notification> waiting;
    };

    void askCapabilities();
    void sendWaiting(QObject* source);
    void onNotifyReturned(QObject* source, const Notification& sent, QDBusPendingCallWatcher* call);
    QObject* sourceOf(uint id) const;

    QString m_serviceName;
    QHash<QObject*, SourceState> m_sources;
    // Chosen notifications whose ids were not known yet: the server's signal can be handled
    // before the answer that tells the id.
    QSet<uint> m_chosenEarly;
    bool m_capabilitiesAsked = false;
    bool m_capabilitiesKnown = false;
    bool m_escapesBody = true;
};
