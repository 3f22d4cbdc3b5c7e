/*
 * Decides whether a bot's certificate is accepted, refused or put to the user, and words the
 * refusals. decide() keeps no state and takes the time as an argument, so its result depends on
 * its inputs alone. The order of its checks is the policy: missing certificate, changed pin,
 * dates, then pin or system trust. BotConnection calls it with the system's objections when there
 * are some, and with an empty list after a handshake that raised none.
 */
#include "net/TrustDecision.h"

#include "net/PeerCertificate.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSslCertificate>
#include <QSslError>

namespace {
// Converting first makes the literal 'UTC' in the format true for a time given in another zone.
QString dateText(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"));
}

// The peer's certificate, or one in its chain, that is outside its dates.
QSslCertificate outOfDate(const QSslCertificate& peer, const QList<QSslError>& errors, const QDateTime& now)
{
    // The peer's dates are compared directly, because the error list may be empty. Both end points
    // still count as valid. Other certificates in the chain are known here only through their
    // errors.
    if (now < peer.effectiveDate() || now > peer.expiryDate())
        return peer;
    for (const QSslError& error : errors) {
        if (error.error() == QSslError::CertificateExpired || error.error() == QSslError::CertificateNotYetValid)
            return error.certificate().isNull() ? peer : error.certificate();
    }
    // A null certificate tells decide() that nothing is out of date.
    return QSslCertificate();
}

QString outOfDateText(const QSslCertificate& certificate, const QSslCertificate& peer, const QString& where,
                      const QDateTime& now)
{
    // A certificate from the chain is named by its subject, so that the user does not blame the
    // bot's own.
    const QString whose = certificate == peer
                              ? QCoreApplication::translate("TrustDecision", "The certificate of %1").arg(where)
                              : QCoreApplication::translate("TrustDecision", "A certificate in the chain of %1 (%2)")
                                    .arg(where, PeerCertificate::from(certificate, {}).subject);
    const QString range = QCoreApplication::translate("TrustDecision", "valid from %1 until %2")
                              .arg(dateText(certificate.effectiveDate()), dateText(certificate.expiryDate()));
    const QString when = now < certificate.effectiveDate()
                             ? QCoreApplication::translate("TrustDecision", "is not valid yet (%1)").arg(range)
                             : QCoreApplication::translate("TrustDecision", "expired on %1 (%2)")
                                   .arg(dateText(certificate.expiryDate()), range);
    // One arg() call fills both places in a single pass, so a "%2" inside a certificate's subject
    // is not taken for a placeholder.
    return QCoreApplication::translate("TrustDecision", "%1 %2. Nothing was sent.").arg(whose, when);
}
} // namespace

TrustDecision TrustDecision::decide(const QSslCertificate& peer, const QList<QSslError>& errors,
                                    const QByteArray& pinnedSha256, const QString& where, const QDateTime& now)
{
    TrustDecision decision;
    // The refusing branches set only the text and leave the verdict at its initial value.
    if (peer.isNull()) {
        decision.refusal =
            QCoreApplication::translate("TrustDecision", "%1 sent no certificate. Nothing was sent.").arg(where);
        return decision;
    }
    // The pin decides first: a certificate other than the pinned one is reported as changed,
    // whatever else is wrong with it, and none of its text replaces that warning.
    const bool pinned = !pinnedSha256.isEmpty();
    if (pinned) {
        const QByteArray seen = fingerprintText(peer.digest(QCryptographicHash::Sha256));
        if (!sameFingerprint(seen, pinnedSha256)) {
            decision.refusal =
                QCoreApplication::translate("TrustDecision",
                                            "The certificate of %1 has changed: its SHA-256 fingerprint is %2, "
                                            "but the one trusted for this bot is %3. Nothing was sent. If the bot's "
                                            "owner has changed the certificate, use Forget beside the trusted "
                                            "certificate in the options, then connect again.")
                    .arg(where, QString::fromUtf8(seen), QString::fromUtf8(pinnedSha256));
            return decision;
        }
    }
    // This applies to a pinned certificate too: a matching pin does not excuse an expired one.
    const QSslCertificate stale = outOfDate(peer, errors, now);
    if (!stale.isNull()) {
        decision.refusal = outOfDateText(stale, peer, where, now);
        return decision;
    }
    // A matching pin outweighs the system's remaining objections, such as a self-signed
    // certificate, so the user is not asked again.
    if (pinned) {
        decision.verdict = Verdict::Accept;
        return decision;
    }
    // Without a pin the system's view counts: a self-signed certificate arrives with an error and
    // gives AskUser, one without objections is accepted.
    decision.verdict = errors.isEmpty() ? Verdict::Accept : Verdict::AskUser;
    return decision;
}
