/*
 * Drives a MessageLog through connections against real files and compares the exact bytes,
 * permissions and failure signals it leaves. Each test takes its log from makeLog(), which ties
 * the log's clock to m_now, so the time stamps are known in advance. The usual path is
 * connectionOpened(), which writes a header line, then addLine(), which only buffers, then flush()
 * or connectionClosed(), which bring the buffered lines to the file. Tests share one temporary
 * folder and the log appends, so they use file names of their own and remove a file that several
 * data rows reuse.
 */
#include "session/LogFileSharing.h"
#include "session/MessageLog.h"
#include "support/DiskFaults.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

// The message log writes what it is given, stamped with the time of its clock, and reports a
// file it cannot write once per connection.
namespace {
// The frozen starting time; expected stamps are written out from it as literal text, so changing
// it means changing the expected lines too.
const QDateTime Start(QDate(2026, 12, 15), QTime(10, 0, 0));

// The placeholder makes a missing file differ from an empty one, so a comparison fails with a
// readable reason.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// Replaces earlier content. The file is closed when the function returns, so the bytes are in
// place before a log opens it. QVERIFY here leaves only this helper; the calling test goes on,
// though it is marked as failed.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

enum class Fault { ReadOnlyFolder, DeviceFull };

// Points XDG_DATA_HOME at a temporary folder for the object's lifetime.
class TemporaryDataHome
{
public:
    // The old value is saved in the initializer list, before the body overwrites the variable. A
    // variable that was unset comes back as an empty one, which the XDG rules treat the same way.
    TemporaryDataHome() : m_old(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit()); }
    ~TemporaryDataHome() { qputenv("XDG_DATA_HOME", m_old); }
    QString path() const { return m_dir.path(); }

private:
    // Declared first and so destroyed last: the destructor body has put the variable back before
    // the folder is deleted.
    QTemporaryDir m_dir;
    QByteArray m_old;
};
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name without the suffix, which then runs once per row.
class TestMessageLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void linesInFileOut_data();
    void linesInFileOut();
    void eachLineHasTheTimeItWasAdded();
    void linesReachTheFileAtFlush();
    void appendsToAnExistingFile();
    void unwritableFileIsReportedOncePerConnection_data();
    void unwritableFileIsReportedOncePerConnection();
    void fullDiskDuringAConnection();
    void relativeNamesGoToTheDataFolder_data();
    void relativeNamesGoToTheDataFolder();
    void botLinesCannotPassForOwnLinesOrControlTheTerminal_data();
    void botLinesCannotPassForOwnLinesOrControlTheTerminal();
    void onlyTheOwnerReadsTheLog_data();
    void onlyTheOwnerReadsTheLog();
    void aFileOfSeveralBotsNamesTheBotOnEachLine();

private:
    std::unique_ptr<MessageLog> makeLog();

    // Lives as long as the test object, so files written by one test or row are still there for
    // the next.
    QTemporaryDir m_dir;
    QDateTime m_now;
};

// Qt Test calls this before every test function and every data row, which undoes the clock changes
// of eachLineHasTheTimeItWasAdded().
void TestMessageLog::init()
{
    m_now = Start;
}

// The clock reads m_now at each call instead of copying it, so a test moves the time by assigning
// m_now. It captures this, so a log must not be used after the test object is gone.
std::unique_ptr<MessageLog> TestMessageLog::makeLog()
{
    auto log = std::make_unique<MessageLog>();
    log->setClock([this] { return m_now; });
    return log;
}

void TestMessageLog::linesInFileOut_data()
{
    // "logged" holds only what the lines themselves produce; the test adds the connect and
    // disconnect lines around it.
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("logged");

    QTest::addRow("a chat line") << QList<QByteArray>{"<alice> hello"}
                                 << QByteArray("[2026-12-15 10:00:00] <alice> hello\n");
    QTest::addRow("the final carriage return is not written")
        << QList<QByteArray>{"*** bob joined the party line.\r"}
        << QByteArray("[2026-12-15 10:00:00] *** bob joined the party line.\n");
    QTest::addRow("UTF-8 as it is") << QList<QByteArray>{"<ana> ça va ? 日本語 🙂"}
                                    << QByteArray("[2026-12-15 10:00:00] <ana> ça va ? 日本語 🙂\n");
    // The space that separates stamp and text stays even with no text after it.
    QTest::addRow("an empty line keeps its time") << QList<QByteArray>{""} << QByteArray("[2026-12-15 10:00:00] \n");
    // Each inner break becomes one space and the last carriage return is dropped:
    // "one\rtwo\nthree\r" gives "one two three". Otherwise the tail of a line would stand in the
    // file without a stamp.
    QTest::addRow("breaks inside a line keep it one line")
        << QList<QByteArray>{"one\rtwo\nthree\r"} << QByteArray("[2026-12-15 10:00:00] one two three\n");
    QTest::addRow("lines in the order given")
        << QList<QByteArray>{"> hi", "<bob> hi", "*** alice left the party line."}
        << QByteArray("[2026-12-15 10:00:00] > hi\n[2026-12-15 10:00:00] <bob> hi\n"
                      "[2026-12-15 10:00:00] *** alice left the party line.\n");
}

void TestMessageLog::linesInFileOut()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, logged);

    const QString path = m_dir.filePath(QStringLiteral("table.txt"));
    // Rows share this name and the log appends, so leftovers of the previous row would break the
    // comparison.
    QFile::remove(path);
    auto log = makeLog();
    QSignalSpy failures(log.get(), &MessageLog::failed);
    log->connectionOpened(path, "PELLIX");
    for (const QByteArray& line : lines)
        log->addLine(line);
    log->flush();
    log->connectionClosed();
    // \xC2\xBB is the UTF-8 form of », the mark that starts the program's own lines.
    QCOMPARE(fileContent(path), "[2026-12-15 10:00:00] \xC2\xBB connected to PELLIX\n" + logged +
                                    "[2026-12-15 10:00:00] \xC2\xBB disconnected from PELLIX\n");
    QCOMPARE(failures.count(), 0);
}

// Stamps belong to addLine(), not to the write. 65 seconds after 10:00:00 gives 10:01:05, and a
// day plus 3600 seconds gives 11:00:00 on the 16th. The clock stands at the 17th during flush(),
// and that date must appear nowhere.
void TestMessageLog::eachLineHasTheTimeItWasAdded()
{
    const QString path = m_dir.filePath(QStringLiteral("times.txt"));
    auto log = makeLog();
    log->connectionOpened(path, "PELLIX");
    m_now = Start.addSecs(65);
    log->addLine("first");
    m_now = Start.addDays(1).addSecs(3600);
    log->addLine("second");
    m_now = Start.addDays(2);
    log->flush();
    QCOMPARE(fileContent(path), QByteArray("[2026-12-15 10:00:00] \xC2\xBB connected to PELLIX\n"
                                           "[2026-12-15 10:01:05] first\n"
                                           "[2026-12-16 11:00:00] second\n"));
}

void TestMessageLog::linesReachTheFileAtFlush()
{
    const QString path = m_dir.filePath(QStringLiteral("batches.txt"));
    auto log = makeLog();
    log->connectionOpened(path, "BOT");
    const QByteArray header = "[2026-12-15 10:00:00] \xC2\xBB connected to BOT\n";
    // The header is on disk as soon as the connection opens, without a flush; the same check after
    // two addLine() calls shows that those are still held back.
    QCOMPARE(fileContent(path), header);
    log->addLine("<a> 1");
    log->addLine("<a> 2");
    QCOMPARE(fileContent(path), header);
    log->flush();
    QCOMPARE(fileContent(path), header + "[2026-12-15 10:00:00] <a> 1\n[2026-12-15 10:00:00] <a> 2\n");
}

void TestMessageLog::appendsToAnExistingFile()
{
    const QString path = m_dir.filePath(QStringLiteral("existing.txt"));
    writeFile(path, "an earlier run\n");
    auto log = makeLog();
    // One log object serves two connections in turn. There is no flush() here, so
    // connectionClosed() has to write the pending line before its own closing line.
    for (const QByteArray& profile : {QByteArray("ONE"), QByteArray("TWO")}) {
        log->connectionOpened(path, profile);
        log->addLine("<x> " + profile);
        log->connectionClosed();
    }
    QCOMPARE(fileContent(path), QByteArray("an earlier run\n"
                                           "[2026-12-15 10:00:00] \xC2\xBB connected to ONE\n"
                                           "[2026-12-15 10:00:00] <x> ONE\n"
                                           "[2026-12-15 10:00:00] \xC2\xBB disconnected from ONE\n"
                                           "[2026-12-15 10:00:00] \xC2\xBB connected to TWO\n"
                                           "[2026-12-15 10:00:00] <x> TWO\n"
                                           "[2026-12-15 10:00:00] \xC2\xBB disconnected from TWO\n"));
}

void TestMessageLog::unwritableFileIsReportedOncePerConnection_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addRow("read-only folder") << Fault::ReadOnlyFolder;
    QTest::addRow("device full") << Fault::DeviceFull;
}

void TestMessageLog::unwritableFileIsReportedOncePerConnection()
{
    QFETCH(Fault, fault);
    QTemporaryDir folder;
    // On Linux /dev/full opens normally and fails each write with "no space left", so this row
    // covers a failing write and the other row a failing open.
    const QString path =
        fault == Fault::DeviceFull ? QStringLiteral("/dev/full") : folder.filePath(QStringLiteral("log.txt"));
    // Held by pointer so that the folder can be made writable again in the middle of the test.
    auto readOnly = std::make_unique<ReadOnlyFolder>(folder.path());
    QVERIFY(readOnly->active());

    auto log = makeLog();
    QSignalSpy failures(log.get(), &MessageLog::failed);
    log->connectionOpened(path, "PELLIX");
    // The report comes from connectionOpened() itself, since the header is written there; no line
    // has to be added first.
    QCOMPARE(failures.count(), 1);
    const QByteArray report = failures.first().first().toByteArray();
    QVERIFY2(report.contains(path.toUtf8()) && report.contains("cannot be written ("), report.constData());
    QVERIFY(!log->isOpen());
    // Lines for a log that could not open are dropped quietly: neither these rounds nor the
    // closing may raise the count above one.
    for (int i = 0; i < 3; ++i) {
        log->addLine("<alice> still here");
        log->flush();
    }
    log->connectionClosed();
    QCOMPARE(failures.count(), 1);

    // The next connection tries again.
    readOnly.reset();
    log->connectionOpened(path, "PELLIX");
    // The device is still full, so the new connection reports again and the count becomes 2: the
    // limit holds per connection, not per log object.
    if (fault == Fault::DeviceFull) {
        QCOMPARE(failures.count(), 2);
    } else {
        QCOMPARE(failures.count(), 1);
        QVERIFY(log->isOpen());
        // Only the new header is there; the three lines added during the failed connection are not
        // written later.
        QCOMPARE(fileContent(path), QByteArray("[2026-12-15 10:00:00] \xC2\xBB connected to PELLIX\n"));
    }
}

void TestMessageLog::fullDiskDuringAConnection()
{
    QTemporaryDir folder;
    FullDisk disk(folder.path());
    if (!disk.active())
        QSKIP("mounting a small filesystem needs root");
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    auto log = makeLog();
    QSignalSpy failures(log.get(), &MessageLog::failed);
    log->connectionOpened(path, "PELLIX");
    QVERIFY(log->isOpen());
    // Filled only after the log has opened and written its header, so that the failure falls in
    // the middle of a connection.
    disk.fill();
    // Long on purpose: with 4 KiB blocks, a short line could still fit in the block that the
    // header already occupies, and the write would succeed on a full disk.
    log->addLine("<alice> " + QByteArray(8000, 'x'));
    log->flush();
    QCOMPARE(failures.count(), 1);
    QVERIFY(failures.first().first().toByteArray().contains(path.toUtf8()));
    // A failed write closes the log, which is why the later line, flush and closing add no second
    // report.
    QVERIFY(!log->isOpen());
    log->addLine("<alice> more");
    log->flush();
    log->connectionClosed();
    QCOMPARE(failures.count(), 1);
}

void TestMessageLog::relativeNamesGoToTheDataFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("underDataHome");
    QTest::addRow("bare name") << "logging.txt"
                               << "PellixTelnet/logging.txt";
    QTest::addRow("name with a folder, created") << "logs/2026/bot.txt"
                                                 << "PellixTelnet/logs/2026/bot.txt";
    // The empty name is a marker: the test replaces it with an absolute path inside m_dir.
    QTest::addRow("absolute name as it is") << ""
                                            << "";
}

void TestMessageLog::relativeNamesGoToTheDataFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, underDataHome);

    // Must exist before resolvePath() and connectionOpened() run, because both have to see the
    // temporary data folder.
    TemporaryDataHome dataHome;
    QString expected = QDir(dataHome.path()).filePath(underDataHome);
    if (name.isEmpty()) {
        // Nothing here creates the folder "absolute", so the log must create missing folders for
        // absolute names as well.
        name = m_dir.filePath(QStringLiteral("absolute/log.txt"));
        expected = name;
    }
    QCOMPARE(MessageLog::resolvePath(name), expected);

    auto log = makeLog();
    QSignalSpy failures(log.get(), &MessageLog::failed);
    // Gets the name as given, not the resolved path, to show that opening resolves it the same way
    // as resolvePath().
    log->connectionOpened(name, "PELLIX");
    log->connectionClosed();
    QCOMPARE(failures.count(), 0);
    QCOMPARE(fileContent(expected), QByteArray("[2026-12-15 10:00:00] \xC2\xBB connected to PELLIX\n"
                                               "[2026-12-15 10:00:00] \xC2\xBB disconnected from PELLIX\n"));
}

// What a hostile bot may send: escape sequences for the terminal that shows the file, and lines
// that copy the program's own header lines.
void TestMessageLog::botLinesCannotPassForOwnLinesOrControlTheTerminal_data()
{
    // "line" is the raw input, "own" tells whether the program itself is the speaker, and "logged"
    // is the expected text after the stamp.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QByteArray>("logged");

    // Only the escape byte is replaced, by the four visible characters \x1B; the rest of the
    // sequence is printable and stays as harmless text.
    QTest::addRow("ANSI colour and clear screen")
        << QByteArray("<eve> \x1b[2J\x1b[31mred\x1b[0m") << false << QByteArray("<eve> \\x1B[2J\\x1B[31mred\\x1B[0m");
    // \xC2\x9B is U+009B, a single character that some terminals take for ESC [. The literal is
    // split because a following "2" would be read as part of the hex escape.
    QTest::addRow("C1 control sequence introducer and next line") << QByteArray("<eve> \xC2\x9B"
                                                                                "2J \xC2\x85 end")
                                                                  << false << QByteArray("<eve> \\u009B2J \\u0085 end");
    // The length 8 is needed because the text contains a NUL, at which a plain C string would end.
    QTest::addRow("NUL, bell, backspace, DEL") << QByteArray("a\0b\x07"
                                                             "c\x08"
                                                             "d\x7F",
                                                             8)
                                               << false << QByteArray("a\\x00b\\x07c\\x08d\\x7F");
    // \xC2\xA0 is U+00A0, the first character after the C1 range U+0080 to U+009F, so it marks the
    // upper edge of what is escaped.
    QTest::addRow("a tab stays, letters beyond C1 stay")
        << QByteArray("<ana>\tça \xC2\xA0é") << false << QByteArray("<ana>\tça \xC2\xA0é");
    QTest::addRow("a bot line copying the header")
        << QByteArray("\xC2\xBB disconnected from PELLIX") << false << QByteArray("\\u00BB disconnected from PELLIX");
    // The two breaks become two spaces, so the forged stamp stays behind the real one on the same
    // line. The » is kept here because it does not start the line.
    QTest::addRow("a bot line copying a log line")
        << QByteArray("\r\n[2026-12-15 10:00:01] \xC2\xBB connected to EVIL") << false
        << QByteArray("  [2026-12-15 10:00:01] \xC2\xBB connected to EVIL");
    QTest::addRow("the program's own line keeps its mark")
        << QByteArray("\xC2\xBB Revenge mode is off") << true << QByteArray("\xC2\xBB Revenge mode is off");
    QTest::addRow("an own line is escaped after its mark")
        << QByteArray("\xC2\xBB log \x1b]0;x") << true << QByteArray("\xC2\xBB log \\x1B]0;x");
}

void TestMessageLog::botLinesCannotPassForOwnLinesOrControlTheTerminal()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, own);
    QFETCH(QByteArray, logged);

    const QString path = m_dir.filePath(QStringLiteral("escaped.txt"));
    QFile::remove(path);
    auto log = makeLog();
    log->connectionOpened(path, "PELLIX");
    log->addLine(line, own);
    log->connectionClosed();
    const QList<QByteArray> written = fileContent(path).split('\n');
    // A line break that got through would make this 5 or more.
    QCOMPARE(written.size(), 4); // header, the line, header, and the end of the file
    QCOMPARE(written.at(1), "[2026-12-15 10:00:00] " + logged);
    // Only the program's own lines start with the mark.
    const QByteArray ownStart = "[2026-12-15 10:00:00] \xC2\xBB";
    QCOMPARE(written.at(1).startsWith(ownStart), own);
    QVERIFY(written.at(0).startsWith(ownStart) && written.at(2).startsWith(ownStart));
}

void TestMessageLog::onlyTheOwnerReadsTheLog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("earlierVersion"); // the folder and the file exist, readable by all
    // "folderNarrowed" is the topmost folder, relative to the data home, at which the upward
    // permission check still applies.
    QTest::addColumn<QString>("folderNarrowed");

    QTest::addRow("first log, program folder") << "logging.txt" << false << "PellixTelnet";
    QTest::addRow("log of an earlier version") << "logging.txt" << true << "PellixTelnet";
    QTest::addRow("new folders under the program folder") << "logs/2026/bot.txt" << false << "PellixTelnet/logs";
}

void TestMessageLog::onlyTheOwnerReadsTheLog()
{
    QFETCH(QString, name);
    QFETCH(bool, earlierVersion);
    QFETCH(QString, folderNarrowed);

    TemporaryDataHome dataHome;
    const QString path = MessageLog::resolvePath(name);
    const QFileDevice::Permissions readableByAll =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (earlierVersion) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // Folder 0755 and file 0644 are set explicitly, whatever the umask, so the log has to
        // narrow what already exists and not just create new files with tight permissions.
        QVERIFY(QFile::setPermissions(QFileInfo(path).path(), readableByAll | QFileDevice::ExeOwner |
                                                                  QFileDevice::ExeGroup | QFileDevice::ExeOther));
        writeFile(path, "[2026-12-14 09:00:00] <old> line\n");
        QVERIFY(QFile::setPermissions(path, readableByAll));
    }
    auto log = makeLog();
    log->connectionOpened(name, "PELLIX");
    log->addLine("<alice> my password is not here");
    log->connectionClosed();

    // Gives the permission bits without the file type, or -1 if the file cannot be examined, which
    // matches no expected mode.
    const auto mode = [](const QString& file) {
        struct stat status
        {
        };
        return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
    };
    QCOMPARE(mode(path), 0600);
    // Climbs from the log's folder while the path still starts with the narrowed one. For
    // logs/2026/bot.txt it checks logs/2026, then logs, and stops at PellixTelnet, which the line
    // after the loop checks.
    for (QString folder = QFileInfo(path).path(); folder.startsWith(QDir(dataHome.path()).filePath(folderNarrowed));
         folder = QFileInfo(folder).path())
        QCOMPARE(mode(folder), 0700);
    QCOMPARE(mode(QDir(dataHome.path()).filePath(QStringLiteral("PellixTelnet"))), 0700);
    // Narrowing must not cost the old content: the earlier line still comes first.
    if (earlierVersion)
        QVERIFY(fileContent(path).startsWith("[2026-12-14 09:00:00] <old> line\n"));
}

// Two connections logging to one file (once through a link to it): while both write it, each
// line says whose it is; alone again, the lines are plain; a log that ends without closing
// leaves the file to the other.
void TestMessageLog::aFileOfSeveralBotsNamesTheBotOnEachLine()
{
    const QString path = m_dir.filePath(QStringLiteral("shared.txt"));
    const QString link = m_dir.filePath(QStringLiteral("shared-link.txt"));
    QFile::remove(path);
    QFile::remove(link);
    // The link is made before its target exists; the file appears when the first log opens.
    QVERIFY(QFile::link(path, link));
    // Both logs must hold the same sharing object, set before they open, to learn of each other.
    auto sharing = std::make_shared<LogFileSharing>();
    auto hub = makeLog();
    auto leaf = makeLog();
    hub->setSharing(sharing);
    leaf->setSharing(sharing);

    hub->connectionOpened(path, "HUB");
    hub->addLine("<alice> alone");
    // Each log buffers its own lines, so flushing after every line is what fixes their order in
    // the common file.
    hub->flush();
    // Opened through the link, yet its header already carries {LEAF}: the two names are recognised
    // as one file.
    leaf->connectionOpened(link, "LEAF");
    hub->addLine("<alice> on the hub");
    hub->flush();
    leaf->addLine("<bob> on the leaf");
    leaf->flush();
    // The closing line is still tagged, as the leaf counts as a writer until it is written; the
    // hub's next line is plain again.
    leaf->connectionClosed();
    hub->addLine("<alice> alone again");
    hub->flush();
    leaf->connectionOpened(path, "LEAF");
    // Destroyed without connectionClosed(): no disconnect line is written for this second leaf
    // connection, but its claim on the file ends, so the hub's last lines are plain.
    leaf.reset();
    hub->addLine("<alice> the leaf is gone");
    hub->connectionClosed();

    QCOMPARE(fileContent(path), QByteArray("[2026-12-15 10:00:00] \xC2\xBB connected to HUB\n"
                                           "[2026-12-15 10:00:00] <alice> alone\n"
                                           "[2026-12-15 10:00:00] {LEAF} \xC2\xBB connected to LEAF\n"
                                           "[2026-12-15 10:00:00] {HUB} <alice> on the hub\n"
                                           "[2026-12-15 10:00:00] {LEAF} <bob> on the leaf\n"
                                           "[2026-12-15 10:00:00] {LEAF} \xC2\xBB disconnected from LEAF\n"
                                           "[2026-12-15 10:00:00] <alice> alone again\n"
                                           "[2026-12-15 10:00:00] {LEAF} \xC2\xBB connected to LEAF\n"
                                           "[2026-12-15 10:00:00] <alice> the leaf is gone\n"
                                           "[2026-12-15 10:00:00] \xC2\xBB disconnected from HUB\n"));
}

// Supplies main() with a core application only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestMessageLog)
#include "tst_messagelog.moc"
