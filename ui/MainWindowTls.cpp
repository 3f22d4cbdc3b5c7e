// The main window's side of TLS connections: what to ask of the connection for the current
// profile, and the user's answer when the bot's certificate is not trusted.

#include "core/BotAddress.h"
#include "core/BotProfiles.h"
#include "core/Prompts.h"
#include "net/BotConnection.h"
#include "net/PeerCertificate.h"
#include "net/TlsOptions.h"
#include "ui/MainWindow.h"

#include <QLocale>

namespace {
QString readableTime(const QDateTime& time)
{
    return QLocale().toString(time.toLocalTime(), QLocale::LongFormat);
}

CertificateFacts factsOf(const PeerCertificate& certificate, const ConnectionTarget& target)
{
    CertificateFacts facts;
    facts.address = QString::fromUtf8(addressText(target.host, target.port));
    facts.subject = certificate.subject;
    facts.issuer = certificate.issuer;
    facts.validFrom = readableTime(certificate.validFrom);
    facts.validUntil = readableTime(certificate.validUntil);
    facts.sha256 = QString::fromUtf8(certificate.sha256);
    facts.problems = certificate.problems;
    return facts;
}
} // namespace

void MainWindow::connectToTarget(const ConnectionTarget& target)
{
    TlsOptions tls;
    tls.enabled = target.tls;
    tls.pinnedSha256 = target.pinnedCertificate;
    tls.clientCertificateFile = QString::fromUtf8(target.clientCertificateFile);
    tls.clientKeyFile = QString::fromUtf8(target.clientKeyFile);
    m_connection->connectTo(QString::fromUtf8(target.host), target.port, tls);
}

// The handshake waits while the user decides; "Trust always" pins the certificate in the
// profile that the connection was made for.
void MainWindow::onCertificateNeedsTrust(const PeerCertificate& certificate)
{
    const ConnectionTarget target = m_profiles.connectionTarget();
    setStatus(QStringLiteral("Checking certificate"));
    const Prompts::TrustAnswer answer = Prompts::askCertificateTrust(factsOf(certificate, target));
    if (answer == Prompts::TrustAnswer::Always)
        Prompts::reportPlatformErrors(
            [this, &target, &certificate] { m_profiles.pinCertificate(target.profileName, certificate.sha256); });
    m_connection->answerTrust(answer != Prompts::TrustAnswer::Cancel);
}
