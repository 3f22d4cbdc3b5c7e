#include "core/SharedState.h"
#include "net/BotConnection.h"
#include "support/ConnectedProgram.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
QLineEdit* inputLine()
{
    return mainWindow->findChild<QLineEdit*>(QStringLiteral("inputLine"));
}

QString partyLineView()
{
    return mainWindow->findChild<QPlainTextEdit*>(QStringLiteral("partyLineView"))->toPlainText();
}

void typeLine(const QString& text, Qt::Key key = Qt::Key_Return)
{
    inputLine()->clear();
    QTest::keyClicks(inputLine(), text);
    QTest::keyClick(inputLine(), key);
}

QString pressUp()
{
    QTest::keyClick(inputLine(), Qt::Key_Up);
    return inputLine()->text();
}

QString pressDown()
{
    QTest::keyClick(inputLine(), Qt::Key_Down);
    return inputLine()->text();
}
} // namespace

class TestInputLine : public QObject
{
    Q_OBJECT

private slots:
    void enterWhileConnected_data();
    void enterWhileConnected();
    void enterWhileNotConnected_data();
    void enterWhileNotConnected();
    void upAndDownWalkTheHistory();
    void historyKeepsTheLastLines();
    void historySurvivesReconnect();
    void carriageReturnIsNotTyped_data();
    void carriageReturnIsNotTyped();
};

void TestInputLine::enterWhileConnected_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("shown");

    QTest::addRow("chat") << "hello all" << int(Qt::Key_Return) << QByteArray("hello all\r") << "> hello all";
    QTest::addRow("keypad enter") << "hello all" << int(Qt::Key_Enter) << QByteArray("hello all\r") << "> hello all";
    QTest::addRow("empty line goes out as one space") << "" << int(Qt::Key_Return) << QByteArray(" \r") << ">  ";
    QTest::addRow("spaces kept") << "  two  spaces " << int(Qt::Key_Return) << QByteArray("  two  spaces \r")
                                 << ">   two  spaces ";
    QTest::addRow("bot command not shown") << ".whom" << int(Qt::Key_Return) << QByteArray(".whom\r") << "";
    QTest::addRow("dot after a space is chat")
        << " .whom" << int(Qt::Key_Return) << QByteArray(" .whom\r") << ">  .whom";
}

void TestInputLine::enterWhileConnected()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QByteArray, sent);
    QFETCH(QString, shown);

    ConnectedProgram program;
    QVERIFY(program.connect());

    typeLine(typed, Qt::Key(key));

    QCOMPARE(inputLine()->text(), QString());
    QCOMPARE(partyLineView(), shown);
    QCOMPARE(History[0], typed.toLatin1());
    QCOMPARE(programState.HistoryCount, 1);
    QCOMPARE(programState.HistoryCursor, 1);
    QVERIFY(program.program.prompts.messages().isEmpty());
    QCOMPARE(program.takeSent(), sent);
}

void TestInputLine::enterWhileNotConnected_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::addRow("chat") << "hello all"
                          << "hello all";
    QTest::addRow("bot command") << ".whom"
                                 << ".whom";
    QTest::addRow("empty line becomes one space") << ""
                                                  << " ";
}

void TestInputLine::enterWhileNotConnected()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    ProgramFixture program;
    typeLine(typed);

    QCOMPARE(program.prompts.messages(), QStringList{QStringLiteral("Error: Not connected")});
    QCOMPARE(inputLine()->text(), kept);
    QCOMPARE(partyLineView(), QString());
    QCOMPARE(History[0], typed.toLatin1());
    QCOMPARE(programState.HistoryCount, 1);
    QCOMPARE(programState.HistoryCursor, 1);
}

void TestInputLine::upAndDownWalkTheHistory()
{
    ConnectedProgram program;
    QVERIFY(program.connect());
    typeLine(QStringLiteral("A"));
    typeLine(QStringLiteral("B"));
    QTest::keyClicks(inputLine(), QStringLiteral("draft"));

    QCOMPARE(pressUp(), QStringLiteral("B"));
    QCOMPARE(pressUp(), QStringLiteral("A"));
    QCOMPARE(pressUp(), QStringLiteral("A"));
    QCOMPARE(pressDown(), QStringLiteral("B"));
    QCOMPARE(pressDown(), QString());
    QTest::keyClicks(inputLine(), QStringLiteral("typed, not sent"));
    QCOMPARE(pressDown(), QString());
    QCOMPARE(programState.HistoryCount, 2);
    QCOMPARE(program.takeSent(), QByteArray("A\rB\r"));
}

void TestInputLine::historyKeepsTheLastLines()
{
    ProgramFixture program;
    for (int line = 1; line <= 53; ++line)
        typeLine(QStringLiteral("line %1").arg(line));
    QCOMPARE(programState.HistoryCount, 51);
    QCOMPARE(programState.HistoryCursor, 51);

    for (int line = 53; line >= 3; --line)
        QCOMPARE(pressUp(), QStringLiteral("line %1").arg(line));
    QCOMPARE(pressUp(), QStringLiteral("line 3"));
    for (int line = 4; line <= 53; ++line)
        QCOMPARE(pressDown(), QStringLiteral("line %1").arg(line));
    QCOMPARE(pressDown(), QString());

    typeLine(QStringLiteral("line 54"));
    QCOMPARE(programState.HistoryCount, 51);
    QCOMPARE(pressUp(), QStringLiteral("line 54"));
    QCOMPARE(History[0], QByteArray("line 4"));
}

void TestInputLine::historySurvivesReconnect()
{
    ConnectedProgram program;
    QVERIFY(program.connect());
    typeLine(QStringLiteral("said before"));
    QCOMPARE(program.takeSent(), QByteArray("said before\r"));

    program.bot.closeClient();
    QTRY_COMPARE(mainWindow->connection()->state(), qint16(BotConnection::Closed));
    QVERIFY(program.connect());

    QCOMPARE(pressUp(), QStringLiteral("said before"));
}

void TestInputLine::carriageReturnIsNotTyped_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::addRow("ctrl+M") << int(Qt::Key_M) << int(Qt::ControlModifier);
    QTest::addRow("key without name") << int(Qt::Key_unknown) << int(Qt::NoModifier);
}

void TestInputLine::carriageReturnIsNotTyped()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    ProgramFixture program;
    QTest::keyClicks(inputLine(), QStringLiteral("abc"));
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), QStringLiteral("\r"));
    QApplication::sendEvent(inputLine(), &press);
    QApplication::sendEvent(inputLine(), &release);

    QCOMPARE(inputLine()->text(), QStringLiteral("abc"));
    QCOMPARE(programState.HistoryCount, 0);
    QVERIFY(program.prompts.requests.isEmpty());
}

QTEST_MAIN(TestInputLine)
#include "tst_inputline.moc"
