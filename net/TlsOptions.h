#pragma once

#include <QByteArray>
#include <QString>

// How a connection to the bot is encrypted, if at all.
struct TlsOptions
{
    bool enabled = false;
    // The trusted certificate's SHA-256 as fingerprintText() writes it; empty: none trusted yet.
    QByteArray pinnedSha256;
    // PEM files presented to the bot; both empty: no client certificate. The key is unencrypted.
    QString clientCertificateFile;
    QString clientKeyFile;
};
