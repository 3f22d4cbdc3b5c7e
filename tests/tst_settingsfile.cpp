/*
 * Checks how SettingsFile reads and writes an INI file, byte for byte. Most tests create their own
 * TestSettings, put content there with writeFile() or through SettingsFile, then compare both what
 * SettingsFile reads back and the raw bytes from fileContent(). Reads that find nothing return the
 * caller's default, while failed writes throw PlatformError and must leave the old content in
 * place. The fault tests bring about a read-only folder, a full disk, an oversized file, a folder
 * at the file's path and a held lock. The last test applies the same changes to a file and to
 * MemorySettingsStorage and expects equal bytes after each one.
 */
#include "core/MemorySettingsStorage.h"
#include "core/PlatformError.h"
#include "core/SettingsFile.h"
#include "core/TextEncoding.h"
#include "support/DiskFaults.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTest>

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without that ending, so the two must be renamed together.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void fileLivesInTheConfigurationFolder();
    void readsWithDefaults_data();
    void readsWithDefaults();
    void keepsOrderAndReplacesInPlace();
    void namesMatchWithoutCase();
    void readsWhatOthersWrote();
    void longValueReadCutTo1023();
    void sectionListAndErase();
    void sectionListPassesAn8192ByteBuffer();
    void unknownLinesSurviveRewrites();
    void otherValuesReadTheSameAfterAWrite_data();
    void otherValuesReadTheSameAfterAWrite();
    void garbageFileReadsAsMissingKeys();
    void lineBreaksInValuesCannotSplitTheFile();
    void textInEveryScript();
    void latin1FileBecomesUtf8();
    void failedWriteNamesTheFileAndKeepsIt();
    void fullDiskKeepsTheOldFile();
    void fileNotReadWholeIsNeverReplaced_data();
    void fileNotReadWholeIsNeverReplaced();
    void memoryStorageKeepsWhatTheFileKeeps_data();
    void memoryStorageKeepsWhatTheFileKeeps();
};

void TestSettingsFile::fileLivesInTheConfigurationFolder()
{
    TestSettings settings;
    // Both sides go through cleanPath, so a doubled or trailing slash in XDG_CONFIG_HOME does not
    // fail the comparison.
    QCOMPARE(QDir::cleanPath(settings.iniPath()),
             QDir::cleanPath(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/pellixtel.ini"));
    settings.file().writeString("CONFIG", "DEFAULT", "PELLIX");
    QVERIFY(QFile::exists(settings.iniPath()));
    // A relative path would put the file in the working folder and could go unnoticed without this
    // check.
    QVERIFY(!QFile::exists(QDir::current().filePath("pellixtel.ini")));
}

void TestSettingsFile::readsWithDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");

    // K exists only in [B], so asking for it in [CONFIG] shows that a lookup stops at the end of
    // its section. EMPTY has a line but no value, which must read as empty and not as the default.
    const QByteArray file = "[CONFIG]\nDEFAULT=PELLIX\nEMPTY=\n  SPACED  =  value with spaces  \n[B]\nK=b\n";
    QTest::addRow("present") << file << QByteArray("CONFIG") << QByteArray("DEFAULT") << QByteArray("PELLIX");
    QTest::addRow("present empty gives empty") << file << QByteArray("CONFIG") << QByteArray("EMPTY") << QByteArray("");
    QTest::addRow("missing key gives default")
        << file << QByteArray("CONFIG") << QByteArray("NOPE") << QByteArray("dflt");
    QTest::addRow("missing section gives default") << file << QByteArray("ZZ") << QByteArray("K") << QByteArray("dflt");
    QTest::addRow("key of another section") << file << QByteArray("CONFIG") << QByteArray("K") << QByteArray("dflt");
    QTest::addRow("blanks around key and value")
        << file << QByteArray("CONFIG") << QByteArray("SPACED") << QByteArray("value with spaces");
    QTest::addRow("no file") << QByteArray() << QByteArray("CONFIG") << QByteArray("DEFAULT") << QByteArray("dflt");
    QTest::addRow("windows line ends") << QByteArray("[CONFIG]\r\nDEFAULT=X\r\n") << QByteArray("CONFIG")
                                       << QByteArray("DEFAULT") << QByteArray("X");
}

void TestSettingsFile::readsWithDefaults()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    TestSettings settings;
    // The "no file" row has empty content: nothing is written then, so the read meets a missing
    // file and not an empty one.
    if (!content.isEmpty())
        settings.writeFile(content);
    QCOMPARE(settings.file().readString(section, key, "dflt"), expected);
}

void TestSettingsFile::keepsOrderAndReplacesInPlace()
{
    TestSettings settings;
    settings.file().writeString("CONFIG", "DEFAULT", "PELLIX");
    settings.file().writeString("PELLIX", "NAME", "PELLIX");
    settings.file().writeString("PELLIX", "IP", "127.0.0.1");
    // LOGFILE is written when [PELLIX] already follows [CONFIG], so it has to be inserted at the
    // end of its own section and not at the end of the file.
    settings.file().writeString("CONFIG", "LOGFILE", "logging.txt");
    settings.file().writeString("PELLIX", "NAME", "renamed");
    QCOMPARE(settings.fileContent(), QByteArray("[CONFIG]\nDEFAULT=PELLIX\nLOGFILE=logging.txt\n"
                                                "[PELLIX]\nNAME=renamed\nIP=127.0.0.1\n"));
}

void TestSettingsFile::namesMatchWithoutCase()
{
    TestSettings settings;
    settings.file().writeString("PELLIX", "PORT", "1");
    settings.file().writeString("pellix", "port", "2");
    QCOMPARE(settings.file().readString("Pellix", "Port", ""), QByteArray("2"));
    // A match in another case replaces the line rather than adding a second one. The section
    // header keeps its first spelling, while the key takes the spelling of the latest write.
    QCOMPARE(settings.fileContent(), QByteArray("[PELLIX]\nport=2\n"));
    QList<QByteArray> sections;
    settings.file().readSections(sections);
    QCOMPARE(sections, QList<QByteArray>{"PELLIX"});
}

// Another program (or a second SettingsFile on the same file) may change the file between two
// reads: every read sees the content as it is now, even a change that keeps its length.
void TestSettingsFile::readsWhatOthersWrote()
{
    TestSettings settings;
    settings.writeFile("[PELLIX]\nPORT=1\n");
    QCOMPARE(settings.file().readString("PELLIX", "PORT", ""), QByteArray("1"));
    settings.writeFile("[PELLIX]\nPORT=2\n");
    QCOMPARE(settings.file().readString("PELLIX", "PORT", ""), QByteArray("2"));
    SettingsFile other(settings.iniPath());
    other.writeString("PELLIX", "IP", "127.0.0.1");
    QVERIFY(settings.file().hasKey("PELLIX", "IP"));
    other.eraseSection("PELLIX");
    QVERIFY(!settings.file().hasKey("PELLIX", "PORT"));
    // The leftover entry shows that readSections() replaces the list's content, even when there
    // are no sections to report.
    QList<QByteArray> sections{"stale"};
    settings.file().readSections(sections);
    QVERIFY(sections.isEmpty());
}

void TestSettingsFile::longValueReadCutTo1023()
{
    TestSettings settings;
    const QByteArray value(2000, 'x');
    settings.file().writeString("CONFIG", "LONG", value);
    QCOMPARE(settings.file().readString("CONFIG", "LONG", ""), value.left(1023));
    // The limit applies to reading only: all 2000 bytes are in the file, although readString()
    // returns the first 1023.
    QVERIFY(settings.fileContent().contains(value));
}

void TestSettingsFile::sectionListAndErase()
{
    TestSettings settings;
    settings.writeFile("[CONFIG]\nA=1\n[A]\nX=1\n[B]\nX=2\n[C]\nX=3\n");
    QList<QByteArray> sections{"stale"};
    settings.file().readSections(sections);
    QCOMPARE(sections, (QList<QByteArray>{"CONFIG", "A", "B", "C"}));
    settings.file().eraseSection("b");
    QCOMPARE(settings.fileContent(), QByteArray("[CONFIG]\nA=1\n[A]\nX=1\n[C]\nX=3\n"));
    // Erasing a section that is not there is no error and leaves the others readable. X has a
    // different value in each section, so 3 can only come from [C].
    settings.file().eraseSection("missing");
    QCOMPARE(settings.file().readString("C", "X", ""), QByteArray("3"));
}

void TestSettingsFile::sectionListPassesAn8192ByteBuffer()
{
    TestSettings settings;
    QByteArray content;
    QList<QByteArray> names;
    for (int i = 0; i < 100; ++i) {
        // 99 characters + the zero byte: 100 bytes each, so 81 names fit whole and the 82nd is cut.
        const QByteArray name = QByteArray::number(i).rightJustified(99, 'n');
        names.append(name);
        content += '[' + name + "]\nK=v\n";
    }
    settings.writeFile(content);
    QList<QByteArray> sections;
    settings.file().readSections(sections);
    QCOMPARE(sections.size(), 82);
    QCOMPARE(sections.mid(0, 81), names.mid(0, 81));
    // The 81 whole names take 81 * 100 = 8100 bytes, which leaves 92. The cut name gets 90 of
    // them, as the last two go to the zero that ends it and the zero that ends the list.
    QCOMPARE(sections.last(), names.at(81).left(90));
}

void TestSettingsFile::unknownLinesSurviveRewrites()
{
    TestSettings settings;
    settings.writeFile("; a comment\nstray line\n[CONFIG]\n# note\nDEFAULT=X\n\n[B]\nK=1\n");
    // NEW has to land after DEFAULT but before the blank line, so that the blank line still
    // separates the two sections.
    settings.file().writeString("CONFIG", "NEW", "v");
    settings.file().writeString("B", "K", "2");
    QCOMPARE(settings.fileContent(),
             QByteArray("; a comment\nstray line\n[CONFIG]\n# note\nDEFAULT=X\nNEW=v\n\n[B]\nK=2\n"));
}

void TestSettingsFile::otherValuesReadTheSameAfterAWrite_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("value");
    QTest::addRow("line feed ends") << QByteArray("[A]\nK=v\n") << QByteArray("v");
    QTest::addRow("windows line ends") << QByteArray("[A]\r\nK=v\r\n") << QByteArray("v");
    // Only one carriage return belongs to the line end; one before it is part of the value. A
    // rewrite that normalised line ends carelessly would turn "v\r" into "v".
    QTest::addRow("two carriage returns") << QByteArray("[A]\nK=v\r\r\n") << QByteArray("v\r");
    // A carriage return at the very end of the file counts as a line end even without a line feed,
    // so this reads as "v" and the next row, with two of them, as "v\r".
    QTest::addRow("last line without line feed") << QByteArray("[A]\nK=v\r") << QByteArray("v");
    QTest::addRow("two returns without line feed") << QByteArray("[A]\nK=v\r\r") << QByteArray("v\r");
}

void TestSettingsFile::otherValuesReadTheSameAfterAWrite()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, value);
    TestSettings settings;
    settings.writeFile(file);
    QCOMPARE(settings.file().readString("A", "K", "dflt"), value);
    // The first write adds another section, the second a key right after K. Both put text behind a
    // last line that may have had no line feed, which must neither join the lines nor change the
    // value of K.
    settings.file().writeString("B", "NEW", "x");
    QCOMPARE(settings.file().readString("A", "K", "dflt"), value);
    settings.file().writeString("A", "NEW", "y");
    QCOMPARE(settings.file().readString("A", "K", "dflt"), value);
}

void TestSettingsFile::garbageFileReadsAsMissingKeys()
{
    TestSettings settings;
    QByteArray garbage;
    for (int i = 0; i < 5000; ++i)
        garbage += char((i * 131 + 7) % 256);
    // Malformed lines: an empty header, a lone bracket, empty keys, and a header without its
    // closing bracket followed by a key without an equals sign. None of them may make DEFAULT
    // readable in [CONFIG].
    garbage += "\n[\n]\n=\n==\n[CONFIG\nDEFAULT";
    settings.writeFile(garbage);
    QCOMPARE(settings.file().readString("CONFIG", "DEFAULT", "NONE"), QByteArray("NONE"));
    QList<QByteArray> sections;
    settings.file().readSections(sections);
    settings.file().writeString("CONFIG", "DEFAULT", "PELLIX");
    QCOMPARE(settings.file().readString("CONFIG", "DEFAULT", "NONE"), QByteArray("PELLIX"));
    // Every line stays, as text: the lines that are not UTF-8 are stored as UTF-8 now.
    QList<QByteArray> garbageLines = garbage.left(5000).split('\n');
    for (QByteArray& line : garbageLines)
        line = asUtf8(line);
    QVERIFY(settings.fileContent().startsWith(garbageLines.join('\n')));
}

void TestSettingsFile::textInEveryScript()
{
    TestSettings settings;
    // The literal is split before the "e" because a hex escape takes every hex digit that follows:
    // "\x9fe" would be one escape, not a byte and a letter.
    const QByteArray value("Gr\xc3\xbc\xc3\x9f"
                           "e \xe2\x80\x94 \xd0\xbf\xd1\x80\xd0\xb8 \xe4\xbd\xa0 \xf0\x9f\x98\x80");
    settings.file().writeString("Caf\xc3\xa9", "AWAYMSG", value);
    // Only the ASCII letters differ in case from the name written; the bytes of the accented
    // letter are the same in both.
    QCOMPARE(settings.file().readString("CAF\xc3\xa9", "AWAYMSG", ""), value);
    QCOMPARE(settings.fileContent(), "[Caf\xc3\xa9]\nAWAYMSG=" + value + '\n');
    // A long value is cut before the character that would pass the limit, never inside it.
    settings.file().writeString("A", "LONG", QByteArray(1022, 'x') + "\xf0\x9f\x98\x80");
    QCOMPARE(settings.file().readString("A", "LONG", ""), QByteArray(1022, 'x'));
}

// A file of an earlier version, in Latin-1: read as Windows-1252, and stored as UTF-8 by the
// next write, every other key and value kept.
void TestSettingsFile::latin1FileBecomesUtf8()
{
    TestSettings settings;
    // Byte 0x80 tells the two encodings apart: it is the euro sign in Windows-1252 but a control
    // character in Latin-1.
    settings.writeFile("[CONFIG]\nAWAYMSG=caf\xe9 \x80\n; r\xe9sum\xe9\n[Caf\xe9]\nIP=h\xf4te\n");
    QCOMPARE(settings.file().readString("CONFIG", "AWAYMSG", ""), QByteArray("caf\xc3\xa9 \xe2\x82\xac"));
    QList<QByteArray> sections;
    settings.file().readSections(sections);
    QCOMPARE(sections, (QList<QByteArray>{"CONFIG", "Caf\xc3\xa9"}));
    // The key written is unrelated to the accented text, yet the write converts the whole file,
    // comment line and section header included.
    settings.file().writeString("CONFIG", "EXITMSG", "bye");
    QCOMPARE(settings.fileContent(), QByteArray("[CONFIG]\nAWAYMSG=caf\xc3\xa9 \xe2\x82\xac\n; r\xc3\xa9sum\xc3\xa9\n"
                                                "EXITMSG=bye\n[Caf\xc3\xa9]\nIP=h\xc3\xb4te\n"));
}

void TestSettingsFile::lineBreaksInValuesCannotSplitTheFile()
{
    TestSettings settings;
    settings.file().writeString("A", "K", "one\r\n[CONFIG]\nDEFAULT=evil");
    QCOMPARE(settings.file().readString("CONFIG", "DEFAULT", "NONE"), QByteArray("NONE"));
    // Each carriage return and each line feed becomes one space, which is why two spaces follow
    // "one" and a single one follows the bracket.
    QCOMPARE(settings.file().readString("A", "K", ""), QByteArray("one  [CONFIG] DEFAULT=evil"));
}

namespace {
// Returns the text of the PlatformError, or an empty string when the write succeeds. Callers look
// for the file's path in the result, so a write that wrongly succeeds fails their check. Other
// exceptions pass through.
QString writeError(SettingsFile& file, const QByteArray& key, const QByteArray& value)
{
    try {
        file.writeString("CONFIG", key, value);
    } catch (const PlatformError& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return {};
}
} // namespace

void TestSettingsFile::failedWriteNamesTheFileAndKeepsIt()
{
    TestSettings settings;
    settings.file().writeString("CONFIG", "DEFAULT", "PELLIX");
    const QByteArray before = settings.fileContent();
    QString message;
    {
        // The guard covers just the write; the message and the content are checked after the block
        // has ended.
        ReadOnlyFolder readOnly(QFileInfo(settings.iniPath()).absolutePath());
        QVERIFY(readOnly.active());
        message = writeError(settings.file(), "DEFAULT", "OTHER");
    }
    QVERIFY2(message.contains(settings.iniPath()), qPrintable(message));
    QCOMPARE(settings.fileContent(), before);
}

void TestSettingsFile::fullDiskKeepsTheOldFile()
{
    TestSettings settings;
    settings.file().writeString("CONFIG", "DEFAULT", "PELLIX");
    const QByteArray before = settings.fileContent();
    FullDisk disk(QFileInfo(settings.iniPath()).absolutePath());
    if (!disk.active())
        QSKIP("mounting a small filesystem needs root");
    // The old content must be visible on the small disk before it is filled, otherwise the last
    // comparison would prove nothing about the failed write.
    QCOMPARE(settings.fileContent(), before);
    disk.fill();
    const QString message = writeError(settings.file(), "BIG", QByteArray(8000, 'x'));
    QVERIFY2(message.contains(settings.iniPath()), qPrintable(message));
    QCOMPARE(settings.fileContent(), before);
}

enum class NotReadWhole { TooLarge, NotAFile, LockHeld };
// Lets QVariant hold the enum, which addColumn() and QFETCH need for the fault column.
Q_DECLARE_METATYPE(NotReadWhole)

void TestSettingsFile::fileNotReadWholeIsNeverReplaced_data()
{
    QTest::addColumn<NotReadWhole>("fault");
    QTest::addColumn<QString>("readProblem");
    QTest::addColumn<QString>("writeProblem");
    QTest::addRow("17 MiB of valid profiles") << NotReadWhole::TooLarge << "is larger than 16 MiB"
                                              << "is larger than 16 MiB";
    QTest::addRow("a folder in its place") << NotReadWhole::NotAFile << "cannot be read"
                                           << "cannot be read";
    // Reading does not depend on the lock, so no read problem is expected here; only the write has
    // to fail.
    QTest::addRow("lock file held by another copy") << NotReadWhole::LockHeld << ""
                                                    << "lock file";
}

// Whatever reads as empty because it was not read whole is left byte for byte: a write fails
// with a message naming the file and why, instead of replacing it.
void TestSettingsFile::fileNotReadWholeIsNeverReplaced()
{
    QFETCH(NotReadWhole, fault);
    QFETCH(QString, readProblem);
    QFETCH(QString, writeProblem);

    TestSettings settings;
    const QByteArray profiles = "[CONFIG]\nDEFAULT=PELLIX\n[PELLIX]\nIP=127.0.0.1\nPORT=3333\nUSERNAME=me\n";
    // Creating the object does not take the lock; only the LockHeld case does, with tryLock(). The
    // name has to be the one SettingsFile locks for its writes, or that case would see the write
    // succeed.
    QLockFile otherCopy(settings.iniPath() + QStringLiteral(".lock"));
    switch (fault) {
    case NotReadWhole::TooLarge:
        // The profiles come first and are valid, followed by one comment line of 17 MiB. Reading
        // must still give the default, so a file over the limit is not read in part.
        settings.writeFile(profiles + QByteArray(17 * 1024 * 1024, ';') + '\n');
        break;
    case NotReadWhole::NotAFile:
        QVERIFY(QDir().mkpath(settings.iniPath()));
        break;
    case NotReadWhole::LockHeld:
        settings.writeFile(profiles);
        QVERIFY(otherCopy.tryLock(0));
        break;
    }
    const QByteArray before = settings.fileContent();

    const QString problem = settings.file().readProblem();
    // Every string contains the empty string, so a row that expects no problem needs its own test
    // for an empty result.
    QVERIFY2(readProblem.isEmpty() ? problem.isEmpty() : problem.contains(readProblem), qPrintable(problem));
    if (!readProblem.isEmpty()) {
        QVERIFY(problem.contains(settings.iniPath()));
        QCOMPARE(settings.file().readString("CONFIG", "DEFAULT", "NONE"), QByteArray("NONE"));
        QVERIFY(settings.file().readProblemMessage().contains(problem));
    }
    // Where the profiles were written, DEFAULT already has this value, so even a write that would
    // change nothing has to report the failure.
    const QString message = writeError(settings.file(), "DEFAULT", "PELLIX");
    QVERIFY2(message.contains(settings.iniPath()) && message.contains(writeProblem), qPrintable(message));
    QCOMPARE(settings.fileContent(), before);
    // Comparing content does not show whether the folder is still a folder, so the kind of entry
    // at the path is checked as well.
    QCOMPARE(QFileInfo(settings.iniPath()).isDir(), fault == NotReadWhole::NotAFile);
}

void TestSettingsFile::memoryStorageKeepsWhatTheFileKeeps_data()
{
    QTest::addColumn<QByteArray>("content");
    // Each change is "section\tkey\tvalue" to write a value, or a section name to erase it.
    QTest::addColumn<QList<QByteArray>>("changes");

    QTest::addRow("nothing yet") << QByteArray() << QList<QByteArray>{"CONFIG\tDEFAULT\tPELLIX", "B\tK\tv"};
    QTest::addRow("replaced in place, other case")
        << QByteArray("[CONFIG]\nDEFAULT=A\nLOG=x\n") << QList<QByteArray>{"config\tdefault\tB"};
    QTest::addRow("new key before blank lines")
        << QByteArray("[A]\nX=1\n\n\n[B]\nY=2\n") << QList<QByteArray>{"A\tZ\t3"};
    QTest::addRow("erased section") << QByteArray("[A]\nX=1\n[B]\nY=2\n[C]\n") << QList<QByteArray>{"b"};
    // Erasing a missing section comes first, on content with Latin-1 bytes and carriage returns,
    // so a difference in whether the two sides rewrite it shows before the next change hides it.
    QTest::addRow("missing section erased")
        << QByteArray("[A]\r\nX=\xe9t\xe9\r\n") << QList<QByteArray>{"missing", "A\tX\ty"};
    QTest::addRow("Latin-1 and carriage returns rewritten")
        << QByteArray("[A]\r\nX=caf\xe9\r\r\njunk line\n[B]\nK=v") << QList<QByteArray>{"B\tK\tw\nx"};
}

// The fuzz target of the settings file runs on memory: the content there has to come out as
// the file's does, byte for byte, and read the same.
void TestSettingsFile::memoryStorageKeepsWhatTheFileKeeps()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<QByteArray>, changes);
    TestSettings settings;
    if (!content.isEmpty())
        settings.writeFile(content);
    auto storage = std::make_unique<MemorySettingsStorage>(content);
    // Taken before the pointer is moved: ownership passes to inMemory but the object stays where
    // it is, so the reference is valid as long as inMemory keeps its storage.
    const MemorySettingsStorage& memory = *storage;
    SettingsFile inMemory(std::move(storage));

    for (const QByteArray& change : changes) {
        // Three parts mean a write, any other number an erase of the section named first. A value
        // with a tab in it would therefore be taken for an erase.
        const QList<QByteArray> parts = change.split('\t');
        for (SettingsFile* file : {&settings.file(), &inMemory}) {
            if (parts.size() == 3)
                file->writeString(parts[0], parts[1], parts[2]);
            else
                file->eraseSection(parts[0]);
        }
        // Compared after each change, so a failure points at the first step where the two differ
        // and a later one cannot cover it up.
        QCOMPARE(memory.read(), settings.fileContent());
    }
    QList<QByteArray> fileSections;
    QList<QByteArray> memorySections;
    settings.file().readSections(fileSections);
    inMemory.readSections(memorySections);
    QCOMPARE(memorySections, fileSections);
    // The section lists are equal by now, so one loop serves both. A key that a section lacks must
    // give the default on both sides.
    for (const QByteArray& section : fileSections)
        for (const char* key : {"X", "K", "DEFAULT", "Z"})
            QCOMPARE(inMemory.readString(section, key, "none"), settings.file().readString(section, key, "none"));
}

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
