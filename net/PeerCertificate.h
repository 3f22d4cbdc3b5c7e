#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class QSslCertificate;
class QSslError;

// What the user is shown about the bot's certificate before trusting it.
struct PeerCertificate
{
    // Readable one-line forms such as "CN=bot.example.org, O=Example".
    QString subject, issuer;
    QDateTime validFrom, validUntil;
    // fingerprintText() of the certificate's SHA-256.
    QByteArray sha256;
    // Why the system does not trust it.
    QStringList problems;

    static PeerCertificate from(const QSslCertificate& certificate, const QList<QSslError>& errors);
};

Q_DECLARE_METATYPE(PeerCertificate)

// Upper-case hex pairs joined by ':' ("AB:01:...").
QByteArray fingerprintText(const QByteArray& digest);
// The same digest in any usual spelling (case, ':' or spaces) compares equal.
bool sameFingerprint(const QByteArray& a, const QByteArray& b);
