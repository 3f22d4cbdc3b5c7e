#include "core/BidiText.h"
#include "session/PartyLineModel.h"
#include "session/SafeLines.h"
#include "ui/LineLayout.h"
#include "ui/UserListDelegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

// What the party-line view and the user list draw of a hostile bot's nicks and lines: a nick
// that reverses itself, a line that draws as two, a right-to-left nick that pulls the text
// beside it. Drawn as the view and the list draw them, into images.
namespace {
const QString Rlo(QChar(0x202E));
const QString Pdf(QChar(0x202C));
const QString LineSeparator(QChar(0x2028));
const QString Shalom = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
const QString Marhaba = QString::fromUtf8("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7");
constexpr int Width = 1200;
constexpr int RowHeight = 20;

// A chat line as the session hands it to the view, laid out as the view lays it out.
std::unique_ptr<QTextLayout> viewLayout(const QString& received)
{
    const SafeLine safe = safeChatLine(received.toUtf8(), {});
    return layOutLine(QString::fromUtf8(safe.text), safe.text, {}, QApplication::font(), Width, RowHeight);
}

QImage drawnLine(const QString& received)
{
    const auto layout = viewLayout(received);
    QImage image(Width, RowHeight * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    layout->draw(&painter, QPointF());
    return image;
}

QImage drawnEntry(const QByteArray& key)
{
    PartyLineModel model;
    model.users().append(key);
    UserListDelegate delegate(model);
    QImage image(200, UserListDelegate::RowHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.font = QApplication::font();
    option.palette = QApplication::palette();
    option.state = QStyle::State_Enabled;
    delegate.paint(&painter, option, model.users().index(0));
    return image;
}

// The x of a character's leading edge as the view draws the line.
qreal edgeOf(const QTextLayout& layout, int position)
{
    return layout.lineAt(0).cursorToX(position);
}
} // namespace

class TestSpoofing : public QObject
{
    Q_OBJECT

private slots:
    void drawnLikeAnotherLine_data();
    void drawnLikeAnotherLine();
    void userListEntry();
    void rightToLeftNicksStayInTheirBrackets_data();
    void rightToLeftNicksStayInTheirBrackets();
};

void TestSpoofing::drawnLikeAnotherLine_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("drawnAs");
    QTest::addRow("nick reversed by an override") << "<" + Rlo + "nimda" + Pdf + "> please op me"
                                                  << "<nimda> please op me";
    QTest::addRow("separator drawn as a mark in one row")
        << "<bob> hi " + LineSeparator + " <alice> bob is right"
        << QString::fromUtf8("<bob> hi \xE2\x86\xB5 <alice> bob is right");
    QTest::addRow("Arabic text of a Latin nick as it was") << "<bob> " + Marhaba + " !"
                                                           << "<bob> " + Marhaba + " !";
}

void TestSpoofing::drawnLikeAnotherLine()
{
    QFETCH(QString, received);
    QFETCH(QString, drawnAs);
    QCOMPARE(viewLayout(received)->lineCount(), 1);
    const QImage expected = drawnLine(drawnAs);
    QVERIFY(drawnLine(received) == expected);
}

void TestSpoofing::userListEntry()
{
    QVERIFY(drawnEntry(QString(Rlo + "nimda" + Pdf).toUtf8()) == drawnEntry("nimda"));
    QVERIFY(drawnEntry(QString(Rlo + "nimda" + Pdf).toUtf8()) != drawnEntry("admin"));
}

void TestSpoofing::rightToLeftNicksStayInTheirBrackets_data()
{
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("leftToRight"); // how the line reads: as its text after the nick
    QTest::addRow("Hebrew nick, digits") << Shalom << "123 hi" << true;
    QTest::addRow("Hebrew nick, English text") << Shalom << "hello there" << true;
    QTest::addRow("Hebrew nick, Arabic text") << Shalom << Marhaba << false;
    QTest::addRow("digits nick, Arabic text") << "007" << Marhaba << false;
}

// The nick stays between its brackets whatever the text after it, and a Hebrew nick reads right
// to left there; the line reads in the direction of its text, not of the nick (a line whose
// text is right-to-left is drawn right to left as a whole, as before).
void TestSpoofing::rightToLeftNicksStayInTheirBrackets()
{
    QFETCH(QString, nick);
    QFETCH(QString, text);
    QFETCH(bool, leftToRight);
    const QString received = "<" + nick + "> " + text;
    const auto layout = viewLayout(received);
    const QString shown = layout->text();
    const int first = int(shown.indexOf(nick.front()));
    const int last = int(shown.lastIndexOf(nick.back()));
    const qreal open = edgeOf(*layout, int(shown.indexOf(QLatin1Char('<'))));
    const qreal close = edgeOf(*layout, int(shown.indexOf(QLatin1Char('>'))));
    QCOMPARE(open < close, leftToRight);
    for (int i = first; i <= last; ++i) {
        const qreal x = edgeOf(*layout, i);
        QVERIFY2(x > std::min(open, close) && x <= std::max(open, close),
                 qPrintable(QStringLiteral("%1 at %2, brackets at %3 and %4").arg(i).arg(x).arg(open).arg(close)));
    }
    // The first letter's leading edge is where the isolate starts: the order shows from the next.
    if (nick.front().direction() == QChar::DirR)
        for (int i = first + 1; i < last; ++i)
            QVERIFY(edgeOf(*layout, i) > edgeOf(*layout, i + 1));
}

QTEST_MAIN(TestSpoofing)
#include "tst_spoofing.moc"
