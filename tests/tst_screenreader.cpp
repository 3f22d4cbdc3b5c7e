#include "support/ConnectedProgram.h"
#include "ui/BotTab.h"
#include "ui/MainWindow.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

namespace {
// One object of the window as the screen reader found it.
struct Seen
{
    int depth = 0;
    QString role;
    QString name;
    QString text;
};

// Every object of this program's windows, read through AT-SPI by tests/support/read_window.py
// while this program's event loop answers its questions.
QList<Seen> readThroughAtSpi(QString* errors)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(PELLIX_SOURCE_DIR "/tests/support/read_window.py"),
                                                      QString::number(QCoreApplication::applicationPid())});
    if (!reader.waitForStarted() ||
        !QTest::qWaitFor([&reader] { return reader.state() == QProcess::NotRunning; }, 120000)) {
        reader.kill();
        reader.waitForFinished();
    }
    *errors = QString::fromUtf8(reader.readAllStandardError());
    QList<Seen> seen;
    for (const QByteArray& line : reader.readAllStandardOutput().split('\n')) {
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        if (object.isEmpty())
            continue;
        seen.append({object.value(QLatin1String("depth")).toInt(), object.value(QLatin1String("role")).toString(),
                     object.value(QLatin1String("name")).toString(), object.value(QLatin1String("text")).toString()});
    }
    return seen;
}

const Seen* find(const QList<Seen>& seen, const QString& role, const QString& name)
{
    for (const Seen& object : seen) {
        if (object.role == role && object.name == name)
            return &object;
    }
    return nullptr;
}

// What the reader found, one object a line, for failure messages.
QByteArray describe(const QList<Seen>& seen)
{
    QStringList lines;
    for (const Seen& object : seen)
        lines.append(QString(object.depth, QLatin1Char(' ')) + object.role + QStringLiteral(" \"") + object.name +
                     QStringLiteral("\" ") + object.text.right(60));
    return lines.join(QLatin1Char('\n')).toUtf8();
}

// The names of the objects right under `parent` in the list read.
QStringList childNames(const QList<Seen>& seen, const Seen* parent)
{
    QStringList names;
    for (qsizetype i = parent - seen.constData() + 1; i < seen.size() && seen[i].depth > parent->depth; ++i) {
        if (seen[i].depth == parent->depth + 1)
            names.append(seen[i].name);
    }
    return names;
}
} // namespace

// The main window of a connected program, read as a screen reader reads it: through the
// AT-SPI bus of scripts/accessibility-session, by a client of its own.
class TestScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsTheConnectedWindow();
    void newLineIsAnnounced();
};

void TestScreenReader::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("PELLIX_ACCESSIBILITY_BUS"))
        QSKIP("needs the AT-SPI bus: run under scripts/accessibility-session");
}

void TestScreenReader::readsTheConnectedWindow()
{
    ConnectedProgram program("secret", "[SECOND]\nNAME=SECOND\nIP=127.0.0.1\nPORT=1\nUSERNAME=carol\nUSERPASS=x\n");
    QVERIFY(program.connect());
    MainWindow* window = program.mainWindow();
    window->openTab("SECOND");
    window->findChild<QTabWidget*>(QStringLiteral("botTabs"))->setCurrentIndex(0);
    for (const QByteArray key : {"alice@Hub", "bob@Hub", "carol@Leaf"})
        program.botSession().model().users().append(key);
    for (int i = 1; i <= 30; ++i)
        program.tab().displayLine("<alice> line " + QByteArray::number(i));
    program.tab().displayLine("* carol waves");
    program.tab().findChild<QLineEdit*>(QStringLiteral("inputLine"))->setText(QStringLiteral("hello there"));
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QString errors;
    const QList<Seen> seen = readThroughAtSpi(&errors);
    QVERIFY2(!seen.isEmpty(), qPrintable(errors));

    QVERIFY2(find(seen, QStringLiteral("label"), QStringLiteral("OnLine")), describe(seen).constData());
    // One tab a bot, named as its label: the count of lines the user has not seen yet (the
    // window is not active) follows the name.
    QStringList tabNames;
    for (const Seen& object : seen) {
        if (object.role == QLatin1String("page tab"))
            tabNames.append(object.name);
    }
    QCOMPARE(tabNames, (QStringList{"PELLIX (31)", "SECOND"}));
    const Seen* users = find(seen, QStringLiteral("list"), QStringLiteral("Users on the party line"));
    QVERIFY(users);
    QCOMPARE(childNames(seen, users).size(), 3);
    for (const QString user : {"alice", "bob", "carol"})
        QVERIFY2(childNames(seen, users).join(' ').contains(user), qPrintable(childNames(seen, users).join('|')));
    const Seen* input = find(seen, QStringLiteral("text"), QStringLiteral("Input line"));
    QVERIFY(input);
    QCOMPARE(input->text, QStringLiteral("hello there"));
    // The first tab, the one in front, comes first in the tree.
    const Seen* partyLine = find(seen, QStringLiteral("text"), QStringLiteral("Party line"));
    QVERIFY(partyLine);
    QVERIFY2(partyLine->text.endsWith(QStringLiteral("<alice> line 30\n* carol waves")) ||
                 partyLine->text.endsWith(QStringLiteral("<alice> line 30\n* carol waves\n")),
             qPrintable(partyLine->text.right(200)));
    // Every control the reader found has a name to say.
    for (const Seen& object : seen) {
        if (QStringList{"push button", "check box", "text", "list", "combo box"}.contains(object.role))
            QVERIFY2(!object.name.isEmpty(), qPrintable(object.role + QStringLiteral(" without a name")));
    }
}

void TestScreenReader::newLineIsAnnounced()
{
    ConnectedProgram program;
    QVERIFY(program.connect());
    QVERIFY(QTest::qWaitForWindowExposed(program.mainWindow()));
    QProcess listener;
    listener.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(PELLIX_SOURCE_DIR "/tests/support/read_window.py"),
                    QString::number(QCoreApplication::applicationPid()), QStringLiteral("--announced"),
                    QStringLiteral("is announced")});
    QVERIFY(QTest::qWaitFor([&listener] { return listener.canReadLine(); }, 60000));
    QCOMPARE(listener.readLine().trimmed(), QByteArray("listening"));

    program.tab().displayLine("<alice> this line is announced");
    QVERIFY(QTest::qWaitFor([&listener] { return listener.state() == QProcess::NotRunning; }, 60000));
    const QJsonObject announced = QJsonDocument::fromJson(listener.readAllStandardOutput()).object();
    QVERIFY2(!announced.isEmpty(), listener.readAllStandardError().constData());
    QCOMPARE(announced.value(QLatin1String("name")).toString(), QStringLiteral("Party line"));
    QVERIFY(announced.value(QLatin1String("inserted"))
                .toString()
                .contains(QStringLiteral("<alice> this line is announced")));
}

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
