#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Throwaway certificates and keys, made with the openssl command in a temporary folder that
// goes with the object. Each is made once per name; failures are reported by empty paths.
class TestCertificates
{
public:
    struct Files
    {
        QString certificate;
        QString key;
        bool isValid() const { return !certificate.isEmpty() && !key.isEmpty(); }
    };

    TestCertificates();

    // Valid from yesterday for a month, for "localhost", 127.0.0.1 and ::1, unless a common name
    // is given: then for that name alone.
    Files selfSigned(const QString& name, const QString& commonName = {});
    // Self-signed and valid only from 2020-01-01 until 2021-01-01.
    Files expired(const QString& name);
    // A certificate authority, and a certificate for "localhost" that it signed.
    Files authority(const QString& name);
    Files signedBy(const Files& authority, const QString& name);

    // What `openssl x509 -fingerprint -sha256` says of the certificate: "AB:01:...".
    static QByteArray opensslSha256(const QString& certificateFile);
    // The output of the last openssl command that failed.
    QString lastError() const { return m_lastError; }

private:
    bool openssl(const QStringList& arguments);
    QString path(const QString& file) const { return m_dir.filePath(file); }
    Files existing(const QString& name) const;

    QTemporaryDir m_dir;
    QString m_lastError;
};
