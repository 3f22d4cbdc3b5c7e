#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// One running program per user: the first start listens on a local socket in a folder of the
// user's runtime folder that only the user may enter; a later start hands its arguments to it
// and ends. A socket left behind by a program that crashed answers no one and is replaced.
//
// On the socket a start writes its arguments as one QDataStream QStringList; the running
// program answers one byte once it has taken them.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString& socketPath = defaultSocketPath(), QObject* parent = nullptr);

    // "pellixtelnet/instance" in the user's runtime folder ($XDG_RUNTIME_DIR).
    static QString defaultSocketPath();

    // Hands `arguments` to a running program; true when one took them.
    bool handOver(const QStringList& arguments);
    // Listens for later starts; false when another program listens already or the socket
    // cannot be made.
    bool listen();

signals:
    // A later start handed these over.
    void argumentsReceived(const QStringList& arguments);

private:
    void onNewConnection();

    QString m_socketPath;
    QLocalServer* m_server = nullptr;
};
