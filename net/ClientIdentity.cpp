/*
 * Loads the client's certificate and private key from the two PEM files named in the options, or
 * produces one sentence for the user saying why that cannot be done. load() runs its checks in
 * order and returns at the first one that fails, with the reason in problem. The certificate and
 * key are filled in only after the last check, so isSet() stays false on a result that carries a
 * problem. BotConnection::startEncrypted relies on this: it looks at problem first, then gives
 * both parts to the socket before the handshake starts.
 */
#include "net/ClientIdentity.h"

#include "net/TlsOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
// One of these bits is enough for a refusal: mode 0640 sets ReadGroup and is refused, 0600 sets
// none of them and passes.
constexpr QFileDevice::Permissions OthersMayUse = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther;

// Returns why the file cannot be read; empty when it was.
QString readFile(const QString& path, QByteArray& contents)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    contents = file.readAll();
    return {};
}

// QSslKey has to be told the algorithm and comes out null when the PEM holds another kind, so the
// kinds are tried in turn. No passphrase is given, so an encrypted key also ends as null.
QSslKey readKey(const QByteArray& pem)
{
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        QSslKey key(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            return key;
    }
    return {};
}
} // namespace

ClientIdentity ClientIdentity::load(const TlsOptions& options)
{
    ClientIdentity identity;
    const QString& certificateFile = options.clientCertificateFile;
    const QString& keyFile = options.clientKeyFile;
    // Having neither file is a normal setup, not a problem: the empty identity makes the caller
    // connect without a client certificate.
    if (certificateFile.isEmpty() && keyFile.isEmpty())
        return identity;
    if (certificateFile.isEmpty() || keyFile.isEmpty()) {
        identity.problem = QCoreApplication::translate(
            "ClientIdentity", "A client certificate needs both a certificate file and a key file.");
        return identity;
    }

    QByteArray certificatePem;
    if (const QString why = readFile(certificateFile, certificatePem); !why.isEmpty()) {
        identity.problem =
            QCoreApplication::translate("ClientIdentity", "The client certificate file %1 cannot be read (%2).")
                .arg(certificateFile, why);
        return identity;
    }
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(certificatePem, QSsl::Pem);
    if (certificates.isEmpty() || certificates.first().isNull()) {
        identity.problem = QCoreApplication::translate(
                               "ClientIdentity", "The client certificate file %1 does not hold a PEM certificate.")
                               .arg(certificateFile);
        return identity;
    }

    // A missing key file passes this test on purpose, so that readFile() below reports it with the
    // system's own reason instead of a remark about permissions.
    const QFileInfo keyInfo(keyFile);
    if (keyInfo.exists() && (keyInfo.permissions() & OthersMayUse)) {
        identity.problem =
            QCoreApplication::translate("ClientIdentity", "The key file %1 can be read by other users; make it private "
                                                          "(chmod 600 %1) and connect again.")
                .arg(keyFile);
        return identity;
    }
    QByteArray keyPem;
    if (const QString why = readFile(keyFile, keyPem); !why.isEmpty()) {
        identity.problem =
            QCoreApplication::translate("ClientIdentity", "The key file %1 cannot be read (%2).").arg(keyFile, why);
        return identity;
    }
    const QSslKey key = readKey(keyPem);
    if (key.isNull()) {
        identity.problem = QCoreApplication::translate("ClientIdentity",
                                                       "The key file %1 does not hold an unencrypted PEM private key.")
                               .arg(keyFile);
        return identity;
    }
    // Only the first certificate in the file is used, so the client's own has to come first.
    identity.certificate = certificates.first();
    identity.key = key;
    return identity;
}
