/*
 * Drives a BotConnection over loopback against TlsTestServer instances and checks both ends: the
 * client's signals, state and failure text, and the bytes, connections and client certificate the
 * server saw. initTestCase adds a test authority to the process-wide default QSslConfiguration,
 * and cleanupTestCase puts the saved one back, so the tests in between can tell a certificate the
 * system vouches for from one it does not. A test makes its files through serverFiles, starts a
 * server, attaches an Attempt to the connection and then calls connectTo. Tests with a _data slot
 * run once per row of it.
 */
#include "net/BotConnection.h"
#include "support/FakeBot.h"
#include "support/TestCertificates.h"
#include "support/TlsTestServer.h"

#include <QFile>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>

// The encrypted connection against loopback TLS servers with certificates made for the test:
// which certificates are accepted, refused or put to the user, that nothing is sent before
// the certificate is accepted, broken handshakes, client certificates and IPv6.
namespace {
// Every signal of one attempt.
struct Attempt
{
    // Build it before connectTo, so that early signals are counted too. The spies go on counting
    // when the same connection makes a second attempt.
    explicit Attempt(BotConnection& tcp)
        : connected(&tcp, &BotConnection::connected), failed(&tcp, &BotConnection::failed),
          asked(&tcp, &BotConnection::certificateNeedsTrust)
    {
    }

    // Reads the first recorded certificateNeedsTrust, so wait for asked before calling it: first()
    // must not be used on an empty list.
    PeerCertificate question() const { return asked.first().first().value<PeerCertificate>(); }

    QSignalSpy connected;
    QSignalSpy failed;
    QSignalSpy asked;
};

// An empty sha256 means that nothing is pinned, which leaves the decision to the system's check
// and, where that fails, to the user.
TlsOptions tlsPinnedTo(const QByteArray& sha256)
{
    TlsOptions tls;
    tls.enabled = true;
    tls.pinnedSha256 = sha256;
    return tls;
}

// Returns false when the mode could not be changed; callers wrap it in QVERIFY so that a test does
// not go on with the wrong mode.
bool setMode(const QString& path, QFile::Permissions permissions)
{
    return QFile::setPermissions(path, permissions);
}

// Mode 0600, which the connection accepts for a client key file.
const QFile::Permissions Private = QFile::ReadOwner | QFile::WriteOwner;
// 0600 plus read for group and others gives 0644, which makes the connection refuse the key file.
const QFile::Permissions Shared = Private | QFile::ReadGroup | QFile::ReadOther;
} // namespace

// The test functions share just the certificate maker and the saved SSL configuration. Servers and
// connections are local to a test, so no attempt carries over into the next one.
class TestTlsConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void certificateDecision_data();
    void certificateDecision();
    void trustedAfterAskingDataFlowsBothWays();
    void closeWhileAskingIsSilent();
    void brokenHandshakeIsReportedAndTheNextAttemptWorks_data();
    void brokenHandshakeIsReportedAndTheNextAttemptWorks();
    void handshakeThatHangsTimesOut();
    void clientCertificateIsPresented();
    void clientKeyOfAnotherCertificateIsReported();
    void unusableClientCertificateIsRefusedBeforeConnecting_data();
    void unusableClientCertificateIsRefusedBeforeConnecting();
    void ipv6Loopback_data();
    void ipv6Loopback();

private:
    TestCertificates::Files serverFiles(const QString& kind);

    // One maker for the whole run: the authority put on the system's list and the one that signs
    // "authority-signed" must be the same, or the rows that expect system trust would end in a
    // question.
    TestCertificates m_certificates;
    // The default configuration as it was before the test authority was added.
    QSslConfiguration m_systemConfiguration;
};

// The system trusts the test authority for as long as these tests run.
void TestTlsConnection::initTestCase()
{
    // A skip in initTestCase skips all the tests of the class, not just this slot.
    if (!QSslSocket::supportsSsl())
        QSKIP("No TLS library");
    const TestCertificates::Files authority = m_certificates.authority("authority");
    QVERIFY2(authority.isValid(), qPrintable(m_certificates.lastError()));
    m_systemConfiguration = QSslConfiguration::defaultConfiguration();
    QSslConfiguration configuration = m_systemConfiguration;
    configuration.addCaCertificates(authority.certificate);
    // Works on a copy, as QSslConfiguration is a value. The new default applies to sockets created
    // from here on, so it has to be set before the first BotConnection connects.
    QSslConfiguration::setDefaultConfiguration(configuration);
    // Makes the five kinds the tests use once up front. If one cannot be made, the run stops here
    // with the maker's own error instead of failing later in a test that seems to be about
    // something else.
    for (const char* kind : {"self-signed", "elsewhere", "authority-signed", "expired", "client"})
        QVERIFY2(serverFiles(kind).isValid(), qPrintable(QString::fromUtf8(kind) + ": " + m_certificates.lastError()));
}

void TestTlsConnection::cleanupTestCase()
{
    QSslConfiguration::setDefaultConfiguration(m_systemConfiguration);
}

// The kind chooses how the certificate is made and is also passed on to the maker. Kinds without a
// branch, such as "self-signed" and "client", end at the plain self-signed line, and so would a
// misspelt one, without any error.
TestCertificates::Files TestTlsConnection::serverFiles(const QString& kind)
{
    // Made out to a host that no test connects to, so the name check cannot succeed.
    if (kind == "elsewhere")
        return m_certificates.selfSigned(kind, "bot.elsewhere.example");
    // The authority that initTestCase added to the system's list signs this one, so the chain
    // holds and just the host name can still be in doubt.
    if (kind == "authority-signed")
        return m_certificates.signedBy(m_certificates.authority("authority"), kind);
    if (kind == "expired")
        return m_certificates.expired(kind);
    return m_certificates.selfSigned(kind);
}

// Texts may name "%where" (host:port), "%seen" (the server's fingerprint) and "%pinned".
void TestTlsConnection::certificateDecision_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("host");
    // "same" pins the server's own fingerprint and "other" that of a different certificate; any
    // other word, here "none", pins nothing.
    QTest::addColumn<QString>("pin");
    // "connected" and "asked" have branches of their own in certificateDecision; whatever else
    // stands here is checked as a refusal.
    QTest::addColumn<QString>("outcome");
    // Pieces that the failure text must contain. They are compared for refused rows alone, so the
    // other rows leave the list empty.
    QTest::addColumn<QStringList>("textParts");
    const QStringList changed{"%where", "has changed", "%seen", "%pinned", "Nothing was sent"};
    // Differs from the text for a changed certificate, so a row also shows which of the two checks
    // decided.
    const QStringList expired{"%where", "expired on 2021-01-01", "2020-01-01", "Nothing was sent"};
    QTest::addRow("pinned self-signed") << "self-signed"
                                        << "127.0.0.1"
                                        << "same"
                                        << "connected" << QStringList();
    // A matching pin replaces the name check as well: the certificate is for another host and
    // still connects without a question.
    QTest::addRow("pinned, other name") << "elsewhere"
                                        << "127.0.0.1"
                                        << "same"
                                        << "connected" << QStringList();
    QTest::addRow("pinned, system-trusted") << "authority-signed"
                                            << "localhost"
                                            << "same"
                                            << "connected" << QStringList();
    QTest::addRow("system-trusted") << "authority-signed"
                                    << "localhost"
                                    << "none"
                                    << "connected" << QStringList();
    // A differing pin is refused without asking. With no pin, the same certificate and host lead
    // to a question instead.
    QTest::addRow("pin differs") << "self-signed"
                                 << "127.0.0.1"
                                 << "other"
                                 << "refused" << changed;
    // The pin outranks the system: this certificate and host connect when nothing is pinned.
    QTest::addRow("pin differs, system-trusted") << "authority-signed"
                                                 << "localhost"
                                                 << "other"
                                                 << "refused" << changed;
    QTest::addRow("self-signed") << "self-signed"
                                 << "127.0.0.1"
                                 << "none"
                                 << "asked" << QStringList();
    QTest::addRow("name differs") << "elsewhere"
                                  << "127.0.0.1"
                                  << "none"
                                  << "asked" << QStringList();
    QTest::addRow("system-trusted for another name") << "authority-signed"
                                                     << "127.0.0.1"
                                                     << "none"
                                                     << "asked" << QStringList();
    // Expiry is not put to the user, unlike a self-signed certificate or a wrong name.
    QTest::addRow("expired") << "expired"
                             << "127.0.0.1"
                             << "none"
                             << "refused" << expired;
    // A matching pin does not make up for expiry.
    QTest::addRow("expired, pinned") << "expired"
                                     << "127.0.0.1"
                                     << "same"
                                     << "refused" << expired;
    // With both faults present the pin is reported first, hence the text about the change and not
    // the one about expiry.
    QTest::addRow("expired, pin differs") << "expired"
                                          << "127.0.0.1"
                                          << "other"
                                          << "refused" << changed;
}

// Runs one row. The three branches check what is particular to an outcome; the block at the end
// checks what a question answered with no and a refusal have in common.
void TestTlsConnection::certificateDecision()
{
    QFETCH(QString, certificate);
    QFETCH(QString, host);
    QFETCH(QString, pin);
    QFETCH(QString, outcome);
    QFETCH(QStringList, textParts);
    const TestCertificates::Files files = serverFiles(certificate);
    TlsTestServer server(files.certificate, files.key);
    QVERIFY(server.isReady());
    // The expected fingerprint is taken from the certificate file, not from the connection under
    // test, so the two can be compared.
    const QByteArray seen = TestCertificates::opensslSha256(files.certificate);
    // Serves merely as a fingerprint that differs from the server's; no client certificate is
    // presented in this test.
    const QByteArray other = TestCertificates::opensslSha256(serverFiles("client").certificate);
    // An empty fingerprint would count as no pin, and the "same" and "other" rows would then
    // quietly test the "none" case.
    QVERIFY(!seen.isEmpty() && !other.isEmpty());

    BotConnection tcp;
    Attempt attempt(tcp);
    tcp.connectTo(host, server.port(), tlsPinnedTo(pin == "same" ? seen : pin == "other" ? other : QByteArray()));
    if (outcome == "connected") {
        // wait() sees just the signals emitted after it starts, so this relies on connectTo
        // returning before connected is emitted.
        QVERIFY(attempt.connected.wait());
        // The two ends do not finish the handshake at the same moment, so the server is waited for
        // separately.
        QVERIFY(server.waitForEncrypted());
        QCOMPARE(server.received(), QByteArray());
        tcp.send("bob\r\n");
        QVERIFY(server.waitForReceived("bob\r\n"));
        // Compares everything received, so stray bytes before or after the line would show.
        QCOMPARE(server.received(), QByteArray("bob\r\n"));
    } else if (outcome == "asked") {
        QVERIFY(attempt.asked.wait());
        QCOMPARE(attempt.asked.count(), 1);
        const PeerCertificate question = attempt.question();
        QCOMPARE(question.sha256, seen);
        QVERIFY(!question.problems.isEmpty());
        // An open question keeps the attempt in Connecting until answerTrust settles it. The cast
        // gives both sides of QCOMPARE the same type.
        QCOMPARE(tcp.state(), qint16(BotConnection::Connecting));
        tcp.answerTrust(false);
        // Counted with no event loop in between: answerTrust(false) has to emit failed before it
        // returns.
        QCOMPARE(attempt.failed.count(), 1);
        QCOMPARE(tcp.lastFailure(), BotConnection::Failure::Refused);
        // The user's own refusal carries no text, whereas the refusals in the next branch have to
        // explain themselves.
        QCOMPARE(tcp.lastFailureText(), QString());
    } else {
        QVERIFY(attempt.failed.wait(10000));
        QCOMPARE(tcp.lastFailure(), BotConnection::Failure::Tls);
        const QString where = host + ':' + QString::number(server.port());
        for (QString part : textParts) {
            part.replace("%where", where)
                .replace("%seen", QString::fromUtf8(seen))
                .replace("%pinned", QString::fromUtf8(other));
            QVERIFY2(tcp.lastFailureText().contains(part), qPrintable(tcp.lastFailureText() + " lacks " + part));
        }
    }
    if (outcome != "connected") {
        // Leaves 200 ms for a late signal. wait() reports just what comes during that time; the
        // count on the next line covers what came before.
        QVERIFY(!attempt.connected.wait(200));
        QCOMPARE(attempt.connected.count(), 0);
        QCOMPARE(attempt.failed.count(), 1);
        QCOMPARE(tcp.state(), qint16(BotConnection::Closed));
        QCOMPARE(server.received(), QByteArray());
    }
}

// The question may stay open longer than the connect timeout; once trusted, the handshake goes
// on and bytes pass both ways.
void TestTlsConnection::trustedAfterAskingDataFlowsBothWays()
{
    const TestCertificates::Files files = serverFiles("self-signed");
    TlsTestServer server(files.certificate, files.key);
    QVERIFY(server.isReady());
    BotConnection tcp;
    tcp.setConnectTimeoutMs(300);
    Attempt attempt(tcp);
    tcp.connectTo("127.0.0.1", server.port(), tlsPinnedTo({}));
    QVERIFY(attempt.asked.wait());
    const PeerCertificate question = attempt.question();
    QVERIFY(question.subject.contains("CN=localhost"));
    QVERIFY(question.subject.contains("O=Pellix Test"));
    // In a self-signed certificate the issuer is the subject itself.
    QCOMPARE(question.issuer, question.subject);
    QVERIFY(question.validFrom < QDateTime::currentDateTimeUtc());
    QVERIFY(question.validUntil > QDateTime::currentDateTimeUtc());
    // Three times the 300 ms connect timeout passes with the question open, and no failure may
    // come of it.
    QVERIFY(!attempt.failed.wait(900));
    QCOMPARE(server.received(), QByteArray());

    tcp.answerTrust(true);
    // Polls the count instead of using wait(), so it also passes when connected was already
    // emitted inside answerTrust.
    QTRY_COMPARE(attempt.connected.count(), 1);
    QCOMPARE(tcp.state(), qint16(BotConnection::Connected));
    QByteArray got;
    // The signal tells how many bytes can be read. The line may arrive in several pieces, so they
    // are appended and the whole is compared.
    connect(&tcp, &BotConnection::dataArrived, &tcp, [&](qint64 total) { got += tcp.read(total); });
    QVERIFY(server.waitForEncrypted());
    server.send("Please enter your nickname.\r\n");
    QTRY_COMPARE(got, QByteArray("Please enter your nickname.\r\n"));
    QCOMPARE(server.received(), QByteArray());
    tcp.send("bob\r\n");
    QVERIFY(server.waitForReceived("bob\r\n"));
    QCOMPARE(server.received(), QByteArray("bob\r\n"));
    // A second answer has nothing left to decide.
    tcp.answerTrust(false);
    QCOMPARE(tcp.state(), qint16(BotConnection::Connected));
    QCOMPARE(attempt.failed.count(), 0);
}

// The user gave up connecting while the question was open: the late answer changes nothing.
void TestTlsConnection::closeWhileAskingIsSilent()
{
    const TestCertificates::Files files = serverFiles("self-signed");
    TlsTestServer server(files.certificate, files.key);
    QVERIFY(server.isReady());
    BotConnection tcp;
    tcp.setConnectTimeoutMs(300);
    Attempt attempt(tcp);
    tcp.connectTo("127.0.0.1", server.port(), tlsPinnedTo({}));
    QVERIFY(attempt.asked.wait());
    tcp.close();
    // close() takes effect at once, without a turn of the event loop.
    QCOMPARE(tcp.state(), qint16(BotConnection::Closed));
    // Answers yes because that is the answer that could bring the closed attempt back to life.
    tcp.answerTrust(true);
    // 800 ms is longer than the 300 ms timeout, so a timer still running after close() would show
    // up as a failure.
    QVERIFY(!attempt.connected.wait(800));
    QCOMPARE(attempt.connected.count(), 0);
    QCOMPARE(attempt.failed.count(), 0);
    QCOMPARE(server.received(), QByteArray());
}

void TestTlsConnection::brokenHandshakeIsReportedAndTheNextAttemptWorks_data()
{
    QTest::addColumn<TlsTestServer::Behaviour>("behaviour");
    QTest::addColumn<QString>("textPart");
    // A port that speaks plain telnet gets a text of its own, which tells the user that the port
    // is wrong; the other two rows share the general one.
    QTest::addRow("plain telnet port") << TlsTestServer::Behaviour::PlainBanner << "plain telnet port";
    QTest::addRow("garbage") << TlsTestServer::Behaviour::Garbage << "TLS handshake";
    QTest::addRow("closed during the handshake") << TlsTestServer::Behaviour::CloseAtHello << "TLS handshake";
}

// Uses one BotConnection for a broken server and then a good one, so anything left over from the
// failed handshake would spoil the second attempt.
void TestTlsConnection::brokenHandshakeIsReportedAndTheNextAttemptWorks()
{
    QFETCH(TlsTestServer::Behaviour, behaviour);
    QFETCH(QString, textPart);
    const TestCertificates::Files files = serverFiles("self-signed");
    TlsTestServer broken(files.certificate, files.key);
    QVERIFY(broken.isReady());
    broken.setBehaviour(behaviour);
    BotConnection tcp;
    Attempt attempt(tcp);
    tcp.connectTo("127.0.0.1", broken.port(), tlsPinnedTo({}));
    QVERIFY(attempt.failed.wait(10000));
    QCOMPARE(tcp.lastFailure(), BotConnection::Failure::Tls);
    const QString text = tcp.lastFailureText();
    QVERIFY2(text.contains("127.0.0.1:" + QString::number(broken.port())), qPrintable(text));
    QVERIFY2(text.contains(textPart), qPrintable(text));
    QCOMPARE(tcp.state(), qint16(BotConnection::Closed));
    // A broken handshake can bring both a socket error and a disconnect; the pause shows that they
    // are reported as a single failure.
    QVERIFY(!attempt.failed.wait(200));
    QCOMPARE(attempt.failed.count(), 1);
    QCOMPARE(attempt.connected.count(), 0);

    TlsTestServer good(files.certificate, files.key);
    QVERIFY(good.isReady());
    // Pinned this time, so that the self-signed certificate connects without a question.
    tcp.connectTo("127.0.0.1", good.port(), tlsPinnedTo(TestCertificates::opensslSha256(files.certificate)));
    QVERIFY(attempt.connected.wait());
    // The text of the earlier failure must be gone once a new attempt succeeds.
    QCOMPARE(tcp.lastFailureText(), QString());
}

void TestTlsConnection::handshakeThatHangsTimesOut()
{
    const TestCertificates::Files files = serverFiles("self-signed");
    TlsTestServer silent(files.certificate, files.key);
    QVERIFY(silent.isReady());
    silent.setBehaviour(TlsTestServer::Behaviour::Silent);
    BotConnection tcp;
    tcp.setConnectTimeoutMs(500);
    Attempt attempt(tcp);
    tcp.connectTo("127.0.0.1", silent.port(), tlsPinnedTo({}));
    QVERIFY(attempt.failed.wait(10000));
    // The TCP connection was made, so the timeout that ended the attempt covers the handshake too
    // and not just the connect.
    QCOMPARE(silent.connectionCount(), 1);
    QCOMPARE(tcp.lastFailure(), BotConnection::Failure::TimedOut);
    QCOMPARE(tcp.lastFailureText(), QString());
}

void TestTlsConnection::clientCertificateIsPresented()
{
    const TestCertificates::Files files = serverFiles("self-signed");
    const TestCertificates::Files client = serverFiles("client");
    // A key that others can read is refused before connecting, so the mode is set first.
    QVERIFY(setMode(client.key, Private));
    TlsTestServer server(files.certificate, files.key);
    QVERIFY(server.isReady());
    BotConnection tcp;
    Attempt attempt(tcp);
    TlsOptions tls = tlsPinnedTo(TestCertificates::opensslSha256(files.certificate));
    tls.clientCertificateFile = client.certificate;
    tls.clientKeyFile = client.key;
    tcp.connectTo("127.0.0.1", server.port(), tls);
    QVERIFY(attempt.connected.wait());
    QVERIFY(server.waitForEncrypted());
    QCOMPARE(server.clientCertificateSha256(), TestCertificates::opensslSha256(client.certificate));
}

// Both files are readable and well formed; it is the pairing that is wrong, a client certificate
// with the server's key.
void TestTlsConnection::clientKeyOfAnotherCertificateIsReported()
{
    const TestCertificates::Files files = serverFiles("self-signed");
    const TestCertificates::Files client = serverFiles("client");
    // Rules out the refusal over file permissions, so that the failure can come from the mismatch.
    QVERIFY(setMode(files.key, Private));
    TlsTestServer server(files.certificate, files.key);
    QVERIFY(server.isReady());
    BotConnection tcp;
    Attempt attempt(tcp);
    TlsOptions tls = tlsPinnedTo(TestCertificates::opensslSha256(files.certificate));
    tls.clientCertificateFile = client.certificate;
    tls.clientKeyFile = files.key;
    tcp.connectTo("127.0.0.1", server.port(), tls);
    QVERIFY(attempt.failed.wait());
    QCOMPARE(tcp.lastFailure(), BotConnection::Failure::Tls);
    const QString text = tcp.lastFailureText();
    // The text has to name both files as well as the address, so the user can see which two do not
    // belong together.
    for (const QString& part : {client.certificate, files.key, "127.0.0.1:" + QString::number(server.port())})
        QVERIFY2(text.contains(part), qPrintable(text + " lacks " + part));
    QVERIFY(!attempt.connected.wait(200));
    QCOMPARE(attempt.connected.count(), 0);
    QCOMPARE(server.received(), QByteArray());
}

void TestTlsConnection::unusableClientCertificateIsRefusedBeforeConnecting_data()
{
    QTest::addColumn<QString>("certificateFile");
    QTest::addColumn<QString>("keyFile");
    // True gives the key file mode 0644 before the attempt, false 0600.
    QTest::addColumn<bool>("keyShared");
    QTest::addColumn<QStringList>("textParts");
    const TestCertificates::Files client = serverFiles("client");
    const QString missing = client.certificate + ".missing";
    QTest::addRow("key readable by others") << client.certificate << client.key << true
                                            << QStringList{client.key, "can be read by other users", "chmod 600"};
    QTest::addRow("certificate missing") << missing << client.key << false << QStringList{missing, "cannot be read"};
    QTest::addRow("key missing") << client.certificate << missing << false << QStringList{missing, "cannot be read"};
    // The key stands in for the certificate here and the certificate for the key in the next row:
    // files that can be read but hold the wrong thing.
    QTest::addRow("certificate is no certificate")
        << client.key << client.key << false << QStringList{client.key, "does not hold a PEM certificate"};
    QTest::addRow("key is no key") << client.certificate << client.certificate << false
                                   << QStringList{client.certificate, "does not hold"};
    // A certificate file without a key file is an error; leaving both empty, as tlsPinnedTo does,
    // means no client certificate.
    QTest::addRow("key file not given") << client.certificate << QString() << false
                                        << QStringList{"both a certificate file and a key file"};
}

void TestTlsConnection::unusableClientCertificateIsRefusedBeforeConnecting()
{
    QFETCH(QString, certificateFile);
    QFETCH(QString, keyFile);
    QFETCH(bool, keyShared);
    QFETCH(QStringList, textParts);
    // An empty or missing path has no mode to set, and without this check setMode would fail and
    // end those rows too early.
    if (QFile::exists(keyFile))
        QVERIFY(setMode(keyFile, keyShared ? Shared : Private));
    const TestCertificates::Files files = serverFiles("self-signed");
    TlsTestServer server(files.certificate, files.key);
    QVERIFY(server.isReady());
    BotConnection tcp;
    Attempt attempt(tcp);
    TlsOptions tls = tlsPinnedTo(TestCertificates::opensslSha256(files.certificate));
    tls.clientCertificateFile = certificateFile;
    tls.clientKeyFile = keyFile;
    tcp.connectTo("127.0.0.1", server.port(), tls);
    // The failure must not be emitted inside connectTo. It comes later from the event loop, where
    // the wait() below can still catch it.
    QCOMPARE(attempt.failed.count(), 0);
    QVERIFY(attempt.failed.wait());
    QCOMPARE(tcp.lastFailure(), BotConnection::Failure::Tls);
    const QString text = tcp.lastFailureText();
    QVERIFY2(text.contains("127.0.0.1:" + QString::number(server.port())), qPrintable(text));
    for (const QString& part : textParts)
        QVERIFY2(text.contains(part), qPrintable(text + " lacks " + part));
    QVERIFY(!attempt.connected.wait(200));
    QCOMPARE(attempt.connected.count(), 0);
    // The files are checked before a connection is opened. The 200 ms above gave a connection time
    // to show up at the server.
    QCOMPARE(server.connectionCount(), 0);
}

// The address bare and in brackets, as URLs write it, has to reach the same host, with TLS and
// without.
void TestTlsConnection::ipv6Loopback_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("tls");
    QTest::addRow("::1 plain") << "::1" << false;
    QTest::addRow("[::1] plain") << "[::1]" << false;
    QTest::addRow("::1 TLS") << "::1" << true;
    QTest::addRow("[::1] TLS") << "[::1]" << true;
}

void TestTlsConnection::ipv6Loopback()
{
    QFETCH(QString, host);
    QFETCH(bool, tls);
    QTcpServer probe;
    // Listening is the test for whether this machine has an IPv6 loopback; without one the row is
    // skipped, not failed.
    if (!probe.listen(QHostAddress::LocalHostIPv6))
        QSKIP("No IPv6 loopback");
    probe.close();
    BotConnection tcp;
    Attempt attempt(tcp);
    if (!tls) {
        FakeBot bot(QHostAddress::LocalHostIPv6);
        // Without TlsOptions the connection is a plain one.
        tcp.connectTo(host, bot.port());
        QVERIFY(attempt.connected.wait());
        tcp.send("bob\r\n");
        QVERIFY(bot.waitForReceived("bob\r\n"));
        return;
    }
    const TestCertificates::Files files = serverFiles("self-signed");
    TlsTestServer server(files.certificate, files.key, QHostAddress::LocalHostIPv6);
    QVERIFY(server.isReady());
    const QByteArray sha256 = TestCertificates::opensslSha256(files.certificate);
    tcp.connectTo(host, server.port(), tlsPinnedTo(sha256));
    QVERIFY(attempt.connected.wait());
    tcp.send("bob\r\n");
    QVERIFY(server.waitForReceived("bob\r\n"));

    // Failure texts write the address in brackets before the port.
    tcp.connectTo(host, server.port(), tlsPinnedTo(TestCertificates::opensslSha256(serverFiles("client").certificate)));
    // The pinned fingerprint belongs to another certificate, so this attempt fails on purpose. It
    // starts while the first connection is still open, which connectTo has to cope with.
    QVERIFY(attempt.failed.wait());
    const QString text = tcp.lastFailureText();
    // Both spellings must come out with one pair of brackets: doubled ones would put a second
    // bracket before the colon and not match.
    QVERIFY2(text.contains("[::1]:" + QString::number(server.port())), qPrintable(text));
}

// Needs an event loop for the sockets but no display.
QTEST_GUILESS_MAIN(TestTlsConnection)
#include "tst_tlsconnection.moc"
