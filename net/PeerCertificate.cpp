/*
 * Condenses a certificate into the texts the user is shown before trusting it, and gives
 * fingerprints one spelling to display and compare. BotConnection calls from() while the handshake
 * waits for an answer; TrustDecision uses the two fingerprint functions to check the pin.
 */
#include "net/PeerCertificate.h"

#include <QCryptographicHash>
#include <QSslCertificate>
#include <QSslError>
#include <cctype>

namespace {
// "CN=..., O=..." in the order the certificate names them.
QString oneLine(const QSslCertificate& certificate, bool subject)
{
    QStringList parts;
    const QList<QByteArray> attributes =
        subject ? certificate.subjectInfoAttributes() : certificate.issuerInfoAttributes();
    for (const QByteArray& attribute : attributes) {
        const QStringList values = subject ? certificate.subjectInfo(attribute) : certificate.issuerInfo(attribute);
        // An attribute may occur several times; two OU values give "OU=a, OU=b".
        for (const QString& value : values)
            parts << QString::fromUtf8(attribute) + '=' + value;
    }
    return parts.join(QStringLiteral(", "));
}

QByteArray hexDigitsOnly(const QByteArray& text)
{
    QByteArray digits;
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return digits;
}
} // namespace

PeerCertificate PeerCertificate::from(const QSslCertificate& certificate, const QList<QSslError>& errors)
{
    PeerCertificate peer;
    peer.subject = oneLine(certificate, true);
    peer.issuer = oneLine(certificate, false);
    peer.validFrom = certificate.effectiveDate();
    peer.validUntil = certificate.expiryDate();
    peer.sha256 = fingerprintText(certificate.digest(QCryptographicHash::Sha256));
    for (const QSslError& error : errors)
        peer.problems << error.errorString();
    // Several certificates in a chain can raise the same objection, which is listed once.
    peer.problems.removeDuplicates();
    return peer;
}

QByteArray fingerprintText(const QByteArray& digest)
{
    return digest.toHex(':').toUpper();
}

bool sameFingerprint(const QByteArray& a, const QByteArray& b)
{
    // "ab:01" and "AB 01" both reduce to "AB01" and match. A text without hex digits matches
    // nothing, not even another such text.
    const QByteArray digitsA = hexDigitsOnly(a);
    return !digitsA.isEmpty() && digitsA == hexDigitsOnly(b);
}
