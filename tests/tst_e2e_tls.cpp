/*
 * Starts a bot for each test, points the client at one of its ports and checks what the login
 * leaves behind: the recorded questions and errors, the stored pin, the status label and the bot's
 * own log. The bot comes first, because the client's profile needs its port numbers and often its
 * fingerprint. Most logins go through logsIn, and an answer to the trust question is set before
 * the connect that may raise it. Tests share no state beyond the small helpers. The expected
 * fingerprints come from openssl rather than from the client, so the two can be compared.
 */
#include "core/BotProfiles.h"
#include "core/SettingsFile.h"
#include "session/PartyLineSession.h"
#include "support/EggdropBot.h"
#include "support/ProgramFixture.h"
#include "support/TestCertificates.h"
#include "ui/LineView.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

// The client over TLS and IPv6 against a real Eggdrop (1.8.4 or 1.10) with a TLS telnet port and a
// throwaway self-signed certificate.
class TestE2eTls : public QObject
{
    Q_OBJECT

private slots:
    void trustAlwaysPinsTheCertificate();
    void changedCertificateIsRefusedBeforeAnyLogin();
    void certificateLoginSendsNoPassword();
    // Qt Test calls the _data slot first and then runs the slot of the same name once for each
    // row.
    void wrongKindOfPort_data();
    void wrongKindOfPort();
    void plainAndTlsOverIpv6_data();
    void plainAndTlsOverIpv6();

private:
    static bool logsIn(ProgramFixture& program);
};

namespace {
// Only the TLS port is switched on here; callers add the rest to their copy. The plain port stays
// available beside it, which wrongKindOfPort relies on.
EggdropBot::Setup withTlsPort()
{
    EggdropBot::Setup setup;
    setup.tlsPort = true;
    return setup;
}

// Returns the text after the equals sign: "SHA1 Fingerprint=AB:CD" has it at index 16, so "AB:CD"
// is left. An openssl that does not start or finish within ten seconds gives an empty array, which
// the caller checks for.
QByteArray opensslSha1(const QString& certificateFile)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                   QStringLiteral("-sha1"), QStringLiteral("-in"), certificateFile});
    if (!openssl.waitForFinished(10000))
        return {};
    const QByteArray output = openssl.readAllStandardOutput().trimmed();
    return output.mid(output.indexOf('=') + 1);
}

// Port 0 lets the system pick a free port, so the attempt depends on the address ::1 and not on a
// port being taken. The socket closes on return.
bool hasIpv6Loopback()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHostIPv6, 0);
}
} // namespace

// The spy has to exist before the connect, or an early signal would be missed. It watches the
// session the program has at the time of the call, so after a restart call this again. False means
// that no loginFinished came within 20 seconds.
bool TestE2eTls::logsIn(ProgramFixture& program)
{
    QSignalSpy finished(program.botSession().partyLineSession(), &PartyLineSession::loginFinished);
    program.mainWindow()->connectToBot();
    return finished.wait(20000);
}

void TestE2eTls::trustAlwaysPinsTheCertificate()
{
    EggdropBot bot(QStringLiteral("Hub"), withTlsPort());
    QVERIFY2(bot.isRunning(), qPrintable(bot.errorText()));
    const QByteArray fingerprint = TestCertificates::opensslSha256(bot.certificateFile());
    QVERIFY(!fingerprint.isEmpty());

    ProgramFixture program(bot.tlsPort(), "MyUserName", "USETLS=TRUE\n", "ChangeMe");
    program.prompts.answerTrust(Prompts::TrustAnswer::Always);
    QVERIFY(logsIn(program));
    const QList<CertificateFacts> questions = program.prompts.certificateQuestions();
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.first().sha256.toUtf8(), fingerprint);
    QVERIFY2(questions.first().subject.contains("CN=Hub"), qPrintable(questions.first().subject));
    QCOMPARE(program.settings.file().readString("PELLIX", "TLSPIN", {}), fingerprint);
    QCOMPARE(program.control<QLabel>("statusValue")->text(), QString("OnLine"));

    // The next run of the program knows the certificate: no question.
    program.restart();
    QVERIFY(logsIn(program));
    // The list of questions carries over the restart: the one counted here is still that of the
    // first run.
    QCOMPARE(program.prompts.certificateQuestions().size(), 1);
    QVERIFY(program.prompts.errors().isEmpty());
}

void TestE2eTls::changedCertificateIsRefusedBeforeAnyLogin()
{
    EggdropBot bot(QStringLiteral("Hub"), withTlsPort());
    QVERIFY2(bot.isRunning(), qPrintable(bot.errorText()));
    const QByteArray pinned = TestCertificates::opensslSha256(bot.certificateFile());
    ProgramFixture program(bot.tlsPort(), "MyUserName", "USETLS=TRUE\nTLSPIN=" + pinned + "\n", "ChangeMe");
    QVERIFY(logsIn(program));
    QVERIFY(program.prompts.certificateQuestions().isEmpty());

    // The bot comes back with a new certificate.
    program.restart();
    bot.stop();
    QVERIFY2(bot.startAgain(), qPrintable(bot.errorText()));
    const QByteArray changed = TestCertificates::opensslSha256(bot.certificateFile());
    // With the same certificate again, the refusal below would not be tested at all.
    QVERIFY(changed != pinned);
    // The first login may have left the user name in the log, so only text after this mark counts.
    const qsizetype logBefore = bot.log().size();

    // The connection is looked up by object name as a plain QObject, hence the string form of the
    // signal, which is resolved at run time.
    QSignalSpy failed(program.mainWindow()->findChild<QObject*>("botConnection"), SIGNAL(failed()));
    program.mainWindow()->connectToBot();
    QVERIFY(failed.wait(20000));
    QCOMPARE(program.prompts.errors().size(), 1);
    const QString message = program.prompts.errors().first();
    QVERIFY2(message.contains(QString::fromUtf8(changed)) && message.contains(QString::fromUtf8(pinned)),
             qPrintable(message));
    QVERIFY(program.prompts.certificateQuestions().isEmpty());
    QCOMPARE(program.control<QLabel>("statusValue")->text(), QString("Disconnected"));
    // Nothing reached the bot: no user name in its log since the restart.
    QTest::qWait(500);
    const QByteArray logAfter = bot.log().mid(logBefore);
    QVERIFY2(!logAfter.contains("MyUserName"), logAfter.constData());
    // A refused certificate must not replace the stored pin.
    QCOMPARE(program.settings.file().readString("PELLIX", "TLSPIN", {}), pinned);
}

void TestE2eTls::certificateLoginSendsNoPassword()
{
    TestCertificates certificates;
    const TestCertificates::Files client = certificates.selfSigned("client", "MyUserName");
    QVERIFY2(client.isValid(), qPrintable(certificates.lastError()));
    QFile::setPermissions(client.key, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray sha1 = opensslSha1(client.certificate);
    QVERIFY(!sha1.isEmpty());

    // The bot logs in by certificate the user whose fingerprint it knows.
    EggdropBot::Setup setup = withTlsPort();
    // Once the user file is loaded, a one-second timer stores the client's fingerprint with the
    // user and saves. The fingerprint goes into the script unquoted, which works because it is
    // only hex digits and colons.
    setup.extraTcl = "set ssl-cert-auth 1\n"
                     "proc pellix_set_fingerprint {type} {\n"
                     "    utimer 1 {setuser MyUserName FPRINT " +
                     sha1 +
                     "; save}\n"
                     "}\n"
                     "bind evnt - userfile-loaded pellix_set_fingerprint\n";
    EggdropBot bot(QStringLiteral("Hub"), setup);
    QVERIFY2(bot.isRunning(), qPrintable(bot.errorText()));
    // Longer than the script's one-second timer, so that the fingerprint is set before the client
    // connects.
    QTest::qWait(1500);

    // A wrong password in the profile: sent, it would end the login.
    const QByteArray pin = TestCertificates::opensslSha256(bot.certificateFile());
    ProgramFixture program(bot.tlsPort(), "MyUserName",
                           "USETLS=TRUE\nTLSPIN=" + pin + "\nCERTFILE=" + client.certificate.toUtf8() +
                               "\nKEYFILE=" + client.key.toUtf8() + "\n",
                           "not-the-password");
    QVERIFY(logsIn(program));
    const QString notices = program.control<LineView>("noticePane")->toPlainText();
    QVERIFY2(notices.contains("Used your fingerprint for automatic authentication."), qPrintable(notices));
    QVERIFY(!notices.contains("Negative on that"));
    QVERIFY(program.botSession().profile().target.valid);
    QVERIFY2(!bot.log().contains("not-the-password"), bot.log().constData());
    QVERIFY(program.botSession().partyLineSession()->loggedIn());
}

void TestE2eTls::wrongKindOfPort_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("expected");
    QTest::addRow("TLS on the plain port") << true << "It may be a plain telnet port";
    QTest::addRow("plain on the TLS port") << false << "write its port as +";
}

// Each mistake ends in a message that names it, and then the right port logs in.
void TestE2eTls::wrongKindOfPort()
{
    QFETCH(bool, tls);
    QFETCH(QString, expected);
    EggdropBot bot(QStringLiteral("Hub"), withTlsPort());
    QVERIFY2(bot.isRunning(), qPrintable(bot.errorText()));

    // The port is the opposite of what the profile speaks: with tls true the client tries TLS on
    // bot.port(), with false plain telnet on bot.tlsPort().
    ProgramFixture program(tls ? bot.port() : bot.tlsPort(), "MyUserName", tls ? "USETLS=TRUE\n" : "", "ChangeMe");
    // A TLS server waits for the client to speak first, so a plain client hears nothing from it;
    // one second keeps that wait well within the 20 seconds below.
    program.botSession().setFirstTextTimeoutMs(1000);
    program.mainWindow()->connectToBot();
    QTRY_COMPARE_WITH_TIMEOUT(program.prompts.errors().size(), 1, 20000);
    QVERIFY2(program.prompts.errors().first().contains(expected), qPrintable(program.prompts.errors().first()));
    QCOMPARE(program.control<QLabel>("statusValue")->text(), QString("Disconnected"));

    // Only the port changes sides, USETLS stays as it was. In the plain row the trust answer set
    // below goes unused.
    program.setOption("PORT", QByteArray::number(tls ? bot.tlsPort() : bot.port()));
    program.restart();
    program.prompts.answerTrust(Prompts::TrustAnswer::Once);
    QVERIFY(logsIn(program));
}

void TestE2eTls::plainAndTlsOverIpv6_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QByteArray>("host");
    QTest::addRow("plain, ::1") << false << QByteArray("::1");
    // The bare and the bracketed spelling have to reach the same bot.
    QTest::addRow("plain, [::1]") << false << QByteArray("[::1]");
    QTest::addRow("TLS, ::1") << true << QByteArray("::1");
    QTest::addRow("TLS, [::1]") << true << QByteArray("[::1]");
}

void TestE2eTls::plainAndTlsOverIpv6()
{
    QFETCH(bool, tls);
    QFETCH(QByteArray, host);
    if (!hasIpv6Loopback())
        QSKIP("no IPv6 loopback on this machine");

    EggdropBot::Setup setup = withTlsPort();
    setup.listenAddress = QStringLiteral("::1");
    EggdropBot bot(QStringLiteral("Six"), setup);
    QVERIFY2(bot.isRunning(), qPrintable(bot.errorText()));

    ProgramFixture program(tls ? bot.tlsPort() : bot.port(), "MyUserName", tls ? "USETLS=TRUE\n" : "", "ChangeMe");
    program.setOption("IP", host);
    program.restart();
    program.prompts.answerTrust(Prompts::TrustAnswer::Once);
    QVERIFY(logsIn(program));
    // The name shows that the session learned it from this bot.
    QCOMPARE(program.botSession().model().botName(), QByteArray("Six"));
    QCOMPARE(program.prompts.certificateQuestions().size(), tls ? 1 : 0);
    // Trusting once logs in but stores no pin, unlike Always; the plain rows have none to store.
    QVERIFY(program.settings.file().readString("PELLIX", "TLSPIN", {}).isEmpty());
}

QTEST_MAIN(TestE2eTls)
#include "tst_e2e_tls.moc"
