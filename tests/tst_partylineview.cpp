#include "core/BotProfiles.h"
#include "support/ProgramFixture.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {
// The whole program, with the main window's party-line view at hand.
class ViewProgram : public ProgramFixture
{
public:
    QPlainTextEdit* view() const { return control<QPlainTextEdit>("partyLineView"); }
};
} // namespace

// The party-line view: every colour lands on exactly the characters of its line, whatever
// mix of lines with and without carriage returns came before.
class TestPartyLineView : public QObject
{
    Q_OBJECT

private slots:
    void coloursLandOnTheirCharacters_data();
    void coloursLandOnTheirCharacters();
    void positionNeverDrifts();
    void alertsBeepThreeTimes_data();
    void alertsBeepThreeTimes();
    void boldAndUnderlineFromTheBot();
    void viewShowsItsEnd();

private:
    struct Span
    {
        QString text;
        QColor colour;
        bool underline;
    };
    static QList<Span> spansOfBlock(const QTextBlock& block);
};

QList<TestPartyLineView::Span> TestPartyLineView::spansOfBlock(const QTextBlock& block)
{
    QList<Span> spans;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
        if (!spans.isEmpty() && spans.last().colour == colour && spans.last().underline == format.fontUnderline())
            spans.last().text += fragment.text();
        else
            spans.append({fragment.text(), colour, format.fontUnderline()});
    }
    return spans;
}

void TestPartyLineView::coloursLandOnTheirCharacters_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("colours"); // colour name, "" for the default; "+u" marks underline

    QTest::addRow("chat line") << QByteArray("<alice> hi all\r") << QStringList{"<alice> hi all"} << QStringList{""};
    QTest::addRow("action with address") << QByteArray("* bob sees http://a/b now\r")
                                         << QStringList{"* bob sees ", "http://a/b", " now"}
                                         << QStringList{"#800080", "#0000ff+u", "#800080"};
    QTest::addRow("address last on the line")
        << QByteArray("- see http://x\r") << QStringList{"- see ", "http://x"} << QStringList{"#800000", "#0000ff+u"};
    QTest::addRow("two addresses, first marked")
        << QByteArray("-x http://a http://b") << QStringList{"-x ", "http://a", " http://b"}
        << QStringList{"#800000", "#0000ff+u", "#800000"};
    QTest::addRow("https not marked") << QByteArray("* see https://a\r") << QStringList{"* see https://a"}
                                      << QStringList{"#800080"};
    QTest::addRow("star without space") << QByteArray("*waves\r") << QStringList{"*waves"} << QStringList{""};
    QTest::addRow("typed line") << QByteArray("> hello") << QStringList{"> hello"} << QStringList{"#0000ff"};
    QTest::addRow("greater-than without space") << QByteArray(">x") << QStringList{">x"} << QStringList{""};
    QTest::addRow("dash line") << QByteArray("-x\r") << QStringList{"-x"} << QStringList{"#800000"};
    // An emoji is two positions of the view, a combining accent one more after its letter.
    QTest::addRow("action in other scripts with address")
        << QByteArray("* b\xc3\xb6"
                      "b \xf0\x9f\x98\x80 e\xcc\x81 http://\xd0\xb4/\xf0\x9f\x98\x80 \xe4\xbd\xa0\r")
        << QStringList{QString::fromUtf8("* b\xc3\xb6"
                                         "b \xf0\x9f\x98\x80 e\xcc\x81 "),
                       QString::fromUtf8("http://\xd0\xb4/\xf0\x9f\x98\x80"), QString::fromUtf8(" \xe4\xbd\xa0")}
        << QStringList{"#800080", "#0000ff+u", "#800080"};
}

void TestPartyLineView::coloursLandOnTheirCharacters()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, colours);
    ViewProgram program;
    // Lines before, with and without carriage returns, so any drift would show.
    const QList<QByteArray> before{
        "<a> one\r", "> typed",    "* b acts http://z/z\r",
        "-c- dash",  "<d> four\r", "* \xf0\x9f\x98\x80 e\xcc\x81 \xd0\xbf\xd1\x80\xd0\xb8 http://\xd1\x8f\r"};
    for (const QByteArray& earlier : before)
        program.mainWindow()->displayLine(earlier);
    program.mainWindow()->displayLine(line);
    program.mainWindow()->displayLine("<e> after\r");

    const QTextBlock block = program.view()->document()->findBlockByNumber(int(before.size()));
    const QList<Span> spans = spansOfBlock(block);
    QCOMPARE(spans.size(), texts.size());
    for (qsizetype i = 0; i < spans.size(); ++i) {
        QCOMPARE(spans[i].text, texts[i]);
        const QString expected = colours[i];
        const bool underline = expected.endsWith("+u");
        const QString colourName = underline ? expected.chopped(2) : expected;
        QCOMPARE(spans[i].colour.isValid() ? spans[i].colour.name() : QString(), colourName);
        QCOMPARE(spans[i].underline, underline);
    }
    const QList<Span> after = spansOfBlock(block.next());
    QCOMPARE(after.size(), 1);
    QVERIFY(!after[0].colour.isValid());
}

void TestPartyLineView::positionNeverDrifts()
{
    ViewProgram program;
    // Emoji take two positions of the view and combining accents one of their own.
    const QList<QByteArray> kinds{"<\xf0\x9f\x98\x80> e\xcc\x81 \xe4\xbd\xa0\r",
                                  "* b act http://u/v w\r",
                                  "-c- dash\r",
                                  "> typed",
                                  "-x http://only",
                                  "<e> no cr"};
    for (int i = 0; i < 30000; ++i) {
        program.mainWindow()->displayLine(kinds[i % kinds.size()]);
        if (i % 997 == 0)
            QCOMPARE(program.mainWindow()->viewPosition(), program.view()->document()->characterCount());
    }
    QCOMPARE(program.mainWindow()->viewPosition(), program.view()->document()->characterCount());
    QCOMPARE(program.view()->document()->blockCount(), 30000);
    const QTextBlock last = program.view()->document()->lastBlock();
    QCOMPARE(last.text(), QString("<e> no cr"));
    const QTextBlock action = program.view()->document()->findBlockByNumber(29999 - 4);
    QCOMPARE(spansOfBlock(action)[1].text, QString("http://u/v"));
}

void TestPartyLineView::alertsBeepThreeTimes_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("beeps");
    QTest::addRow("named by another") << QByteArray("<alice> hi bob\r") << 3;
    QTest::addRow("own chat line") << QByteArray("<bob> hi all\r") << 0;
    QTest::addRow("other case") << QByteArray("<Bob> hi all\r") << 0;
    QTest::addRow("contained in a nick") << QByteArray("<bobby> hello\r") << 3;
    QTest::addRow("typed with own name") << QByteArray("> bob?") << 3;
    QTest::addRow("own line alone") << QByteArray("<bob>\r") << 0;
}

void TestPartyLineView::alertsBeepThreeTimes()
{
    QFETCH(QByteArray, line);
    QFETCH(int, beeps);
    ViewProgram program;
    // The user name of the connection, as "&Connect" chooses it from the profile.
    QVERIFY(program.profiles().chooseConnectionTarget());
    QCOMPARE(program.profiles().connectionTarget().userName, QByteArray("bob"));
    program.mainWindow()->displayLine(line);
    QCOMPARE(program.mainWindow()->beepsSounded(), beeps);
}

void TestPartyLineView::boldAndUnderlineFromTheBot()
{
    ViewProgram program;
    program.mainWindow()->displayLine("* bob says hi http://a now\r", {{2, 3, true, false}, {14, 8, false, false}});
    const QTextBlock block = program.view()->document()->firstBlock();
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + 3);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    cursor.setPosition(block.position() + 7);
    QVERIFY(cursor.charFormat().fontWeight() != int(QFont::Bold));
    cursor.setPosition(block.position() + 16);
    QVERIFY(cursor.charFormat().fontUnderline());
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(0, 0, 255));
}

void TestPartyLineView::viewShowsItsEnd()
{
    ViewProgram program;
    program.mainWindow()->show();
    for (int i = 0; i < 200; ++i)
        program.mainWindow()->displayLine("<a> line " + QByteArray::number(i) + '\r');
    program.view()->verticalScrollBar()->setValue(0);
    program.mainWindow()->displayLine("<a> last\r");
    QCOMPARE(program.view()->verticalScrollBar()->value(), program.view()->verticalScrollBar()->maximum());
}

QTEST_MAIN(TestPartyLineView)
#include "tst_partylineview.moc"
