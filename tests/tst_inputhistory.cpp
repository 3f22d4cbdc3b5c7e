/*
 * Checks which typed lines count as secret, and how HistoryFile stores lines on disk.
 * carriesSecret is tested alone, as a plain function of one line. The other tests work on real
 * files in temporary folders: open() selects a profile and reads its lines, append() adds one and
 * writes the file, and remove() deletes a profile's file. They compare lines() with the bytes,
 * names and permissions found on disk, so memory and file have to agree.
 */
#include "session/HistoryFile.h"
#include "session/SecretLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The input history kept between runs: which lines are never stored, and the file of each
// profile in its folder.
namespace {
// The placeholder tells a missing file from an empty one when a comparison fails. It has no
// newline at its end, so it can't equal stored lines.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// Every file below `folder`, by path relative to it.
QStringList filesBelow(const QString& folder)
{
    QStringList found;
    const QDir root(folder);
    // Hidden files are included, so that a temporary file left behind under a dotted name would be
    // noticed.
    QDir::Filters filter = QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QFileInfo& info : root.entryInfoList(filter))
        found.append(info.fileName());
    // Goes down into each subfolder and puts its name in front, so a file two levels down comes
    // out as "history/pellix.txt". A folder that doesn't exist gives an empty list.
    for (const QFileInfo& info : root.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        for (const QString& name : filesBelow(info.filePath()))
            found.append(info.fileName() + '/' + name);
    return found;
}
} // namespace

class TestInputHistory : public QObject
{
    Q_OBJECT

private slots:
    void secretLinesAreRefused_data();
    void secretLinesAreRefused();
    void fileKeepsTheLastLines();
    void linesSurviveAFreshReader();
    void fileAndFolderAreTheOwnersOnly();
    void profileNamesStayInTheFolder_data();
    void profileNamesStayInTheFolder();
    void fileNamesFoldCaseAndStayShort();
    void removeDeletesTheFileAndForgetsItsLines();
};

// The first word decides, and for .+user also whether a password follows. The rows marked false
// matter as much as the others, because a line wrongly called secret would be missing from the
// history.
void TestInputHistory::secretLinesAreRefused_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("secret");

    QTest::addRow("chpass") << QByteArray(".chpass bob x") << true;
    QTest::addRow("chpass in capitals") << QByteArray(".CHPASS bob x") << true;
    QTest::addRow("chpass alone") << QByteArray(".CHPASS") << true;
    QTest::addRow("newpass") << QByteArray(".newpass x") << true;
    QTest::addRow("newpass in mixed case") << QByteArray(".NewPass x") << true;
    // An abbreviated command carries the same password as the full one, so it has to be recognised
    // too.
    QTest::addRow("abbreviated newpass") << QByteArray(".newp x") << true;
    // The password is the word after the handle; without it there is nothing to hide.
    QTest::addRow("+user with the handle only") << QByteArray(".+user bob") << false;
    QTest::addRow("+user with a password") << QByteArray(".+user bob pw") << true;
    QTest::addRow("+user with a password and a host") << QByteArray(".+USER bob pw *!*@host") << true;
    // Trailing spaces and tabs are not a password, so looking for a blank after the handle would
    // not be enough.
    QTest::addRow("+user with blanks after the handle") << QByteArray(".+user bob  \t") << false;
    QTest::addRow("tcl") << QByteArray(".tcl set x 1") << true;
    QTest::addRow("tcl alone") << QByteArray(".tcl") << true;
    // Blanks in front of the dot are skipped before the command is read.
    QTest::addRow("tcl after spaces") << QByteArray("   .tcl set x 1") << true;
    QTest::addRow("tcl after a tab") << QByteArray("\t.TCL set x 1") << true;
    QTest::addRow("chat") << QByteArray("hello") << false;
    QTest::addRow("whom") << QByteArray(".whom") << false;
    // Shares its first letters with .chpass but is not an abbreviation of it.
    QTest::addRow("other command beginning like one") << QByteArray(".chattr bob +o") << false;
    // A secret command named further along in the line is just text.
    QTest::addRow("note naming newpass") << QByteArray(".note alice use .newpass") << false;
    QTest::addRow("chat about chpass") << QByteArray("type .chpass to change it") << false;
    QTest::addRow("word without dot") << QByteArray("chpass bob x") << false;
    // The command name is empty here. Taken as an abbreviation it would match every command, so it
    // needs to be excluded.
    QTest::addRow("lone dot") << QByteArray(".") << false;
    QTest::addRow("empty") << QByteArray() << false;
}

void TestInputHistory::secretLinesAreRefused()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, secret);

    QCOMPARE(carriesSecret(line), secret);
}

void TestInputHistory::fileKeepsTheLastLines()
{
    QTemporaryDir folder;
    HistoryFile history(folder.path());
    // A profile has to be opened before anything is appended, because it decides which file is
    // written.
    history.open("PELLIX");
    for (int line = 1; line <= HistoryFile::Capacity + 3; ++line)
        QVERIFY(history.append("line " + QByteArray::number(line)));

    QByteArray expected;
    for (int line = 4; line <= HistoryFile::Capacity + 3; ++line)
        expected += "line " + QByteArray::number(line) + '\n';
    QCOMPARE(fileContent(history.path()), expected);
    QCOMPARE(int(history.lines().size()), HistoryFile::Capacity);
}

void TestInputHistory::linesSurviveAFreshReader()
{
    QTemporaryDir folder;
    // Two-byte and four-byte UTF-8 sequences, which must come back byte for byte.
    const QByteArray utf8("caf\xc3\xa9 \xf0\x9f\x98\x80");
    {
        // This object is gone at the end of the block, so the one after it can have its lines from
        // the file alone.
        HistoryFile history(folder.path());
        history.open("PELLIX");
        QVERIFY(history.append("hello"));
        QVERIFY(history.append(utf8));
        // Blanks at both ends belong to the line and must survive, so reading must not trim.
        QVERIFY(history.append("  spaced  "));
    }
    HistoryFile history(folder.path());
    history.open("PELLIX");
    // The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(history.lines(), (QList<QByteArray>{"hello", utf8, "  spaced  "}));

    // A file grown beyond the limit by hand is read for its last lines only.
    QFile file(history.path());
    // WriteOnly empties the file first, so the three lines from above are gone.
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int line = 1; line <= HistoryFile::Capacity + 10; ++line)
        file.write("line " + QByteArray::number(line) + '\n');
    // Writes out what is still buffered; otherwise the next open() could read a shortened file.
    file.close();
    history.open("PELLIX");
    QCOMPARE(int(history.lines().size()), HistoryFile::Capacity);
    QCOMPARE(history.lines().first(), QByteArray("line 11"));
}

void TestInputHistory::fileAndFolderAreTheOwnersOnly()
{
    QTemporaryDir base;
    // Two levels that don't exist yet, so the first append has to create both.
    const QString folder = base.filePath(QStringLiteral("PellixTelnet/history"));
    HistoryFile history(folder);
    history.open("PELLIX");
    // Opening a profile leaves the disk untouched; the folder appears with the first stored line.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(history.append("hello"));

    // The bits of owner, group and others; the "user" bits repeat the owner's for the owner.
    const QFileDevice::Permissions modeBits(0x7077);
    // In octal this is mode 600 for the file and 700 for the folder, which needs the execute bit
    // to be entered. Equality also rules out any bit for group or others.
    QCOMPARE(QFile::permissions(history.path()) & modeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(QFile::permissions(folder) & modeBits,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // No temporary file is left beside it.
    QCOMPARE(filesBelow(folder), QStringList{QStringLiteral("pellix.txt")});
}

// ASCII letters, digits, the underscore and the hyphen are kept, with capitals folded to small
// letters. Other bytes become a percent sign and two capital hex digits, so no separator reaches
// the path.
void TestInputHistory::profileNamesStayInTheFolder_data()
{
    QTest::addColumn<QByteArray>("profileName");
    QTest::addColumn<QString>("fileName");

    QTest::addRow("plain") << QByteArray("PELLIX") << "pellix.txt";
    QTest::addRow("kept characters") << QByteArray("My_Bot-2") << "my_bot-2.txt";
    // Dots are encoded as well as the slash, so the name can't lead to the parent folder.
    QTest::addRow("parent folder") << QByteArray("../evil") << "%2E%2E%2Fevil.txt";
    QTest::addRow("dots only") << QByteArray("..") << "%2E%2E.txt";
    QTest::addRow("slashes") << QByteArray("/etc/passwd") << "%2Fetc%2Fpasswd.txt";
    QTest::addRow("backslash and space") << QByteArray("a\\b c") << "a%5Cb%20c.txt";
    // The percent sign, 25 in hex, is encoded too. Otherwise a profile called "%2E" could be
    // confused with the encoded form of a dot.
    QTest::addRow("percent sign") << QByteArray("%41") << "%2541.txt";
    // Works on bytes: each accented letter gives two codes and keeps its case, while the T between
    // them is folded.
    QTest::addRow("beyond ASCII, not folded") << QByteArray("\xc3\x89T\xc3\x89") << "%C3%89t%C3%89.txt";
}

void TestInputHistory::profileNamesStayInTheFolder()
{
    QFETCH(QByteArray, profileName);
    QFETCH(QString, fileName);

    QTemporaryDir base;
    // One level below the temporary folder, so a file written next to the history folder would
    // still be found by the listing at the end.
    const QString folder = base.filePath(QStringLiteral("history"));
    QCOMPARE(HistoryFile::fileNameFor(profileName), fileName);
    HistoryFile history(folder);
    history.open(profileName);
    QVERIFY(history.append("hello"));

    QCOMPARE(filesBelow(base.path()), QStringList{"history/" + fileName});
}

void TestInputHistory::fileNamesFoldCaseAndStayShort()
{
    QTemporaryDir folder;
    HistoryFile history(folder.path());
    history.open("Pellix");
    QVERIFY(history.append("hello"));
    // Both spellings lead to pellix.txt, so the line stored under the first is read back under the
    // second.
    history.open("PELLIX");
    QCOMPARE(history.lines(), QList<QByteArray>{"hello"});

    // A long name ends in a hash of the whole name, so that two long names differing only at
    // their ends keep files of their own.
    const QByteArray longName(400, '/');
    // Each slash takes three characters when encoded, so the two names agree for 1200 characters.
    // Cutting them to length without the hash would make them equal.
    const QString first = HistoryFile::fileNameFor(longName + 'a');
    const QString second = HistoryFile::fileNameFor(longName + 'b');
    QVERIFY(first != second);
    // Stays below the 255 bytes that common file systems allow for a name.
    QVERIFY(first.size() <= 200);
}

void TestInputHistory::removeDeletesTheFileAndForgetsItsLines()
{
    QTemporaryDir folder;
    HistoryFile history(folder.path());
    history.open("OTHER");
    QVERIFY(history.append("other line"));
    history.open("PELLIX");
    QVERIFY(history.append("first"));

    // Removes a profile that is not the open one, so its file goes while the lines in memory stay.
    history.remove("OTHER");
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("other.txt"))));
    QCOMPARE(history.lines(), QList<QByteArray>{"first"});

    // Removing the open profile also empties its lines. It stays open, so the append below works
    // without another open().
    history.remove("PELLIX");
    QVERIFY(!QFileInfo::exists(history.path()));
    QVERIFY(history.lines().isEmpty());
    QVERIFY(history.append("second"));
    // The file is made anew with the one line; "first" must not return from memory.
    QCOMPARE(fileContent(history.path()), QByteArray("second\n"));
}

// QTEST_MAIN picks the application class by the Qt modules in use. The moc output has to follow
// the class, which is defined in this source file.
QTEST_MAIN(TestInputHistory)
#include "tst_inputhistory.moc"
