#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

struct TlsOptions;

// The certificate and private key the client presents to the bot, read from PEM files.
struct ClientIdentity
{
    QSslCertificate certificate;
    QSslKey key;
    // Why they cannot be used, for the user; empty when they can (or when none is set).
    QString problem;

    bool isSet() const { return !certificate.isNull(); }

    // Refuses a key file that other users can read, since the key is stored unencrypted.
    static ClientIdentity load(const TlsOptions& options);
};
