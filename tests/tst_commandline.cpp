/*
 * Starts the built program as a child process with given options, language and display platform,
 * then checks its exit code and what it wrote to each output stream. Each row of the table is one
 * such run. The expected texts also select the kind of check: standard output is compared whole if
 * the expected text ends in a newline, otherwise both streams only have to contain theirs.
 */
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// The program itself, started with command-line options: --version and --help answer before any
// window exists, so they work where there is no display at all; --help speaks the system's
// language.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answersAndEnds_data();
    void answersAndEnds();
};

void TestCommandLine::answersAndEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expectedOut");
    QTest::addColumn<QString>("expectedErr");
    QTest::addColumn<QString>("language"); // LANGUAGE

    // The xcb platform with no DISPLAY aborts the program if a QApplication is made.
    const QString version = QStringLiteral("Pellix Telnet " PELLIX_VERSION "\n");
    // Naming the language in each row keeps the results independent of the one set on the machine
    // running the tests.
    const QString english = QStringLiteral("en");
    QTest::newRow("--version, no display") << QStringList{"--version"} << "xcb" << 0 << version << QString() << english;
    QTest::newRow("-v, no display") << QStringList{"-v"} << "xcb" << 0 << version << QString() << english;
    // The style option and its value are two separate arguments, and neither may keep --version
    // from being recognised.
    QTest::newRow("--version after Qt's own option")
        << QStringList{"-style", "fusion", "--version"} << "xcb" << 0 << version << QString() << english;
    // The two spaces before the description are part of the match, so a change in the column
    // layout of the help fails this row.
    QTest::newRow("--help, no display") << QStringList{"--help"} << "xcb" << 0
                                        << "--connect <profile>  Opens and connects the bot profile <profile>"
                                        << QString() << english;
    QTest::newRow("--help in German") << QStringList{"--help"} << "xcb" << 0
                                      << "--connect <profile>  Öffnet das Bot-Profil <profile>" << QString() << "de";
    // Qt's own texts have no English catalogue: English first must not fall through to German.
    QTest::newRow("--help, English before German")
        << QStringList{"--help"} << "xcb" << 0 << "--connect <profile>  Opens and connects the bot profile <profile>"
        << QString() << "en:de";
    QTest::newRow("--version in German") << QStringList{"--version"} << "xcb" << 0 << version << QString() << "de";
    // The error is expected on standard error with exit code 1. The empty expected output matches
    // anything, so standard output is not checked here.
    QTest::newRow("unknown option") << QStringList{"--no-such-option"} << "offscreen" << 1 << QString()
                                    << "Unknown option 'no-such-option'" << english;
}

void TestCommandLine::answersAndEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(int, exitCode);
    QFETCH(QString, expectedOut);
    QFETCH(QString, expectedErr);
    QFETCH(QString, language);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), language);
    // The child inherits the tester's environment, so both display variables are removed;
    // otherwise a desktop session would hide a window being opened too early.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PELLIX_PROGRAM), arguments);
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    // A program that opened its windows would never end by itself. It is killed and waited for
    // before QFAIL returns, so that QProcess is not destroyed with a child still running.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program kept running: it opened its windows instead of answering");
    }

    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    // The exit status goes first because the exit code means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    if (expectedOut.endsWith(QLatin1Char('\n')))
        QCOMPARE(out, expectedOut);
    else
        QVERIFY2(out.contains(expectedOut), qPrintable(out));
    QVERIFY2(err.contains(expectedErr), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
