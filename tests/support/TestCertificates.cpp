/*
 * Makes keys and certificates for TLS tests by running the openssl program in the object's own
 * folder. Each maker first looks for files of the given name and reuses them, so a key pair is
 * generated once per name. Otherwise it runs its steps in order, stops at the first that fails,
 * and returns paths only when both files exist. signedBy needs the files of an authority made
 * beforehand.
 */
#include "support/TestCertificates.h"

#include <QFile>
#include <QProcess>

namespace {
// Covers the host name and both loopback addresses; the last entry is "IP:" followed by "::1".
const QString LocalNames = QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1");

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // A short write counts as a failure. Empty text succeeds, as 0 bytes written equals size 0;
    // expired needs that for its index file.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
} // namespace

TestCertificates::TestCertificates() = default;

bool TestCertificates::openssl(const QStringList& arguments)
{
    QProcess process;
    // The makers pass bare file names such as name + ".key", which openssl resolves against this
    // folder.
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral("openssl"), arguments);
    // waitForFinished is also false when openssl could not be started or ran longer than 60
    // seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_lastError = QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

TestCertificates::Files TestCertificates::existing(const QString& name) const
{
    const Files files{path(name + ".pem"), path(name + ".key")};
    // Only presence is checked, not the kind: after selfSigned("a"), expired("a") returns the
    // self-signed pair. A lone certificate or key counts as nothing.
    return QFile::exists(files.certificate) && QFile::exists(files.key) ? files : Files{};
}

TestCertificates::Files TestCertificates::selfSigned(const QString& name, const QString& commonName)
{
    if (const Files made = existing(name); made.isValid())
        return made;
    // The list ends with "-subj", so the next argument added must be the subject. "-nodes" leaves
    // the key unencrypted, so no passphrase is asked for.
    QStringList arguments{"req", "-x509",   "-newkey",     "rsa:2048", "-nodes",      "-days",
                          "30",  "-keyout", name + ".key", "-out",     name + ".pem", "-subj"};
    // Without a common name the certificate is for localhost with its alternative names; a given
    // name becomes the whole subject and gets none.
    if (commonName.isEmpty())
        arguments << "/CN=localhost/O=Pellix Test"
                  << "-addext" << LocalNames;
    else
        arguments << "/CN=" + commonName;
    return openssl(arguments) ? existing(name) : Files{};
}

// openssl 3.0 sets a certificate's dates freely only through `openssl ca`, which wants a small
// database of its own.
TestCertificates::Files TestCertificates::expired(const QString& name)
{
    if (const Files made = existing(name); made.isValid())
        return made;
    const QString base = path(name);
    const QByteArray config = "[ca]\ndefault_ca = test\n[test]\ndatabase = " + base.toUtf8() +
                              ".index\nnew_certs_dir = " + m_dir.path().toUtf8() + "\nserial = " + base.toUtf8() +
                              ".serial\ndefault_md = sha256\npolicy = anything\n"
                              "[anything]\ncommonName = supplied\n";
    // `openssl ca` wants its database to exist, though it may be empty, and reads the next serial
    // number, here 01, from a file.
    if (!writeText(base + ".cnf", config) || !writeText(base + ".index", {}) || !writeText(base + ".serial", "01\n"))
        return {};
    if (!openssl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".csr",
                  "-subj", "/CN=localhost"}))
        return {};
    // "-selfsign" signs with the key that made the request, so the certificate is its own issuer.
    // Both dates lie in the past, and "-batch" keeps openssl from asking for confirmation.
    if (!openssl({"ca", "-batch", "-notext", "-selfsign", "-config", name + ".cnf", "-keyfile", name + ".key", "-in",
                  name + ".csr", "-out", name + ".pem", "-startdate", "20200101000000Z", "-enddate",
                  "20210101000000Z"}))
        return {};
    return existing(name);
}

TestCertificates::Files TestCertificates::authority(const QString& name)
{
    if (const Files made = existing(name); made.isValid())
        return made;
    // Verifiers accept a certificate as an issuer when it is marked as a CA and its key usage
    // allows signing certificates.
    const bool made =
        openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-keyout", name + ".key", "-out",
                 name + ".pem", "-subj", "/CN=Pellix Test Authority", "-addext", "basicConstraints=critical,CA:TRUE",
                 "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    return made ? existing(name) : Files{};
}

TestCertificates::Files TestCertificates::signedBy(const Files& authority, const QString& name)
{
    if (const Files made = existing(name); made.isValid())
        return made;
    if (!writeText(path(name + ".ext"), "subjectAltName=DNS:localhost\n"))
        return {};
    if (!openssl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".csr",
                  "-subj", "/CN=localhost"}))
        return {};
    // "-CAcreateserial" makes the authority's serial number file when there is none yet.
    if (!openssl({"x509", "-req", "-in", name + ".csr", "-CA", authority.certificate, "-CAkey", authority.key,
                  "-CAcreateserial", "-days", "30", "-extfile", name + ".ext", "-out", name + ".pem"}))
        return {};
    return existing(name);
}

QByteArray TestCertificates::opensslSha256(const QString& certificateFile)
{
    QProcess process;
    // No working folder is set, so a relative path is taken from the test's own current folder.
    process.start(QStringLiteral("openssl"), {"x509", "-in", certificateFile, "-noout", "-fingerprint", "-sha256"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // "sha256 Fingerprint=AB:01:..."
    const QByteArray line = process.readAllStandardOutput().trimmed();
    // Keeps what follows the equals sign, here "AB:01:..."; the colons stay in.
    return line.mid(line.indexOf('=') + 1);
}
