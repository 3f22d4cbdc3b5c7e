#include "core/CoreDumps.h"
#include "core/SecretWipe.h"

#include <QTest>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// What is left of a password in memory and on disk: no core file of the program, and the
// buffers that carried a password zeroed once it was handed over.
class TestMemoryPrivacy : public QObject
{
    Q_OBJECT

private slots:
    void noCoreDumpsOnceForbidden();
    void passwordBuffersWiped_data();
    void passwordBuffersWiped();
};

// In a child process, so that the test process itself stays dumpable.
void TestMemoryPrivacy::noCoreDumpsOnceForbidden()
{
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const bool forbidden = forbidCoreDumps();
        rlimit limit{};
        const bool noCore = ::getrlimit(RLIMIT_CORE, &limit) == 0 && limit.rlim_cur == 0 && limit.rlim_max == 0;
        const bool notDumpable = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
        ::_exit(forbidden && noCore && notDumpable ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestMemoryPrivacy::passwordBuffersWiped_data()
{
    QTest::addColumn<bool>("shared");
    QTest::addRow("sole holder: zeroed") << false;
    QTest::addRow("a copy that another still holds: left to it") << true;
}

void TestMemoryPrivacy::passwordBuffersWiped()
{
    QFETCH(bool, shared);
    const QByteArray password = "SuPassw0rd\r";
    QByteArray secret = password;
    secret.detach();
    const QByteArray other = shared ? secret : QByteArray();
    const char* buffer = secret.constData();
    wipeSecret(secret);
    QVERIFY(secret.isEmpty());
    // The buffer is still allocated: an emptied secret keeps it, a shared one is the other's.
    QCOMPARE(QByteArray(buffer, password.size()) == QByteArray(password.size(), '\0'), !shared);
    if (shared)
        QCOMPARE(other, password);

    QString typed = QString::fromUtf8(password);
    typed.detach();
    const QString otherTyped = shared ? typed : QString();
    const QChar* characters = typed.constData();
    wipeSecret(typed);
    QVERIFY(typed.isEmpty());
    QCOMPARE(QString(characters, password.size()) == QString(password.size(), QChar()), !shared);
}

QTEST_GUILESS_MAIN(TestMemoryPrivacy)
#include "tst_memoryprivacy.moc"
