#pragma once

#include <QString>
#include <QStringList>

// What the user is shown of a bot's TLS certificate that the system does not trust, to decide
// whether to trust it.
struct CertificateFacts
{
    QString address; // HOST:PORT of the bot
    QString subject;
    QString issuer;
    QString validFrom;
    QString validUntil;
    QString sha256; // "AB:01:..." as pinned in the profile
    QStringList problems;
};
