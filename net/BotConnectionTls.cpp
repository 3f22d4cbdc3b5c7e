// The encrypted side of BotConnection: the handshake, the decision on the bot's certificate
// and the texts for what can go wrong on the way.
#include "net/BotConnection.h"
#include "net/ClientIdentity.h"
#include "net/TrustDecision.h"

#include <QSslSocket>
#include <QTimer>

void BotConnection::startEncrypted(const QString& host, quint16 port, const TlsOptions& tls)
{
    if (!QSslSocket::supportsSsl()) {
        failLater(Failure::Tls, tr("Cannot connect to %1 with TLS: this system offers no TLS "
                                   "library (OpenSSL 3).")
                                    .arg(m_where));
        return;
    }
    const ClientIdentity identity = ClientIdentity::load(tls);
    if (!identity.problem.isEmpty()) {
        failLater(Failure::Tls, tr("Cannot connect to %1: %2").arg(m_where, identity.problem));
        return;
    }
    if (identity.isSet()) {
        m_sslSocket->setLocalCertificate(identity.certificate);
        m_sslSocket->setPrivateKey(identity.key);
    }
    // A certificate the system objects to holds the handshake until it is decided on.
    m_sslSocket->setPauseMode(QAbstractSocket::PauseOnSslErrors);
    connect(m_sslSocket, &QSslSocket::encrypted, this, &BotConnection::handleEncrypted);
    connect(m_sslSocket, &QSslSocket::sslErrors, this, &BotConnection::handleSslErrors);
    m_connectTimer->start(m_connectTimeoutMs);
    m_sslSocket->connectToHostEncrypted(host, port, host);
}

// The system's objections to the certificate. Accepting happens here; refusing and asking wait
// for the event loop, once the socket has paused the handshake.
void BotConnection::handleSslErrors(const QList<QSslError>& errors)
{
    const QSslCertificate peer = m_sslSocket->peerCertificate();
    const TrustDecision decision =
        TrustDecision::decide(peer, errors, m_tls.pinnedSha256, m_where, QDateTime::currentDateTimeUtc());
    if (decision.verdict == TrustDecision::Verdict::Accept) {
        m_trustSettled = true;
        m_sslSocket->ignoreSslErrors();
        return;
    }
    m_timeLeftMs = qMax(1, m_connectTimer->remainingTime());
    m_connectTimer->stop();
    const PeerCertificate shown = PeerCertificate::from(peer, errors);
    QTcpSocket* socket = m_socket;
    QMetaObject::invokeMethod(
        this,
        [this, socket, decision, shown] {
            if (m_socket != socket)
                return;
            if (decision.verdict == TrustDecision::Verdict::Refuse) {
                failNow(Failure::Tls, decision.refusal);
                return;
            }
            m_awaitingTrust = true;
            emit certificateNeedsTrust(shown);
        },
        Qt::QueuedConnection);
}

void BotConnection::answerTrust(bool trusted)
{
    if (!m_awaitingTrust || !m_sslSocket)
        return;
    m_awaitingTrust = false;
    if (!trusted) {
        failNow(Failure::Refused, {});
        return;
    }
    m_trustSettled = true;
    m_connectTimer->start(m_timeLeftMs);
    m_sslSocket->ignoreSslErrors();
    m_sslSocket->resume();
}

// The handshake has finished. A certificate the system trusted still has to match the pin.
void BotConnection::handleEncrypted()
{
    if (!m_trustSettled) {
        const TrustDecision decision = TrustDecision::decide(m_sslSocket->peerCertificate(), {}, m_tls.pinnedSha256,
                                                             m_where, QDateTime::currentDateTimeUtc());
        if (decision.verdict != TrustDecision::Verdict::Accept) {
            failNow(Failure::Tls, decision.refusal);
            return;
        }
    }
    handleConnected();
}

// Why an encrypted attempt failed; empty for failures before the bot answered at all (refused,
// unreachable, unknown host), which are plain network errors.
QString BotConnection::handshakeFailureText() const
{
    const QString detail = m_socket->errorString();
    switch (m_socket->error()) {
    case QAbstractSocket::SslInvalidUserDataError:
        return tr("The client certificate %1 and key %2 cannot be used for %3: %4.")
            .arg(m_tls.clientCertificateFile, m_tls.clientKeyFile, m_where, detail);
    case QAbstractSocket::SslInternalError:
        return tr("TLS could not be set up for %1: %2.").arg(m_where, detail);
    case QAbstractSocket::SslHandshakeFailedError:
        return tr("The TLS handshake with %1 failed (%2). It may be a plain telnet port rather "
                  "than a TLS one. Nothing was sent.")
            .arg(m_where, detail);
    default:
        break;
    }
    if (!m_tcpConnected)
        return {};
    return tr("%1 closed the connection during the TLS handshake; it may not offer TLS on this "
              "port. Nothing was sent.")
        .arg(m_where);
}
