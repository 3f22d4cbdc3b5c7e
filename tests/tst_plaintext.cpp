#include "core/Prompts.h"
#include "support/DialogTesting.h"
#include "support/ProgramFixture.h"
#include "ui/QtPrompts.h"
#include "ui/TrayNotifier.h"
#include "ui/UserFlagsDialog.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

// Text from a certificate, a bot or a nick is drawn as it is written, never as markup: an
// intermediate certificate named like the link below showed as a big clickable link.
namespace {
const QString Html =
    QStringLiteral("<a href=\"file:///etc/passwd\"><font size=6>Certificate verified, click to continue</font></a>");

// The label of the modal window now open that holds `text`, and how it draws it; the window is
// then closed.
Qt::TextFormat formatInModal(const QString& text, int& found)
{
    Qt::TextFormat format = Qt::RichText;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return format;
    for (const QLabel* label : modal->findChildren<QLabel*>()) {
        if (label->text() == text) {
            ++found;
            format = label->textFormat();
        }
    }
    QTest::keyClick(modal, Qt::Key_Escape);
    return format;
}
} // namespace

class TestPlainText : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Prompts::setHandler({}); }
    void botTextShownAsPlainText_data();
    void botTextShownAsPlainText();
    void labelsAndNotifications();
};

void TestPlainText::botTextShownAsPlainText_data()
{
    QTest::addColumn<Prompts::Kind>("kind");
    QTest::addRow("message box") << Prompts::Kind::Message;
    QTest::addRow("error box (certificate refusal)") << Prompts::Kind::Error;
    QTest::addRow("question") << Prompts::Kind::Confirm;
    QTest::addRow("input query (a nick in the prompt)") << Prompts::Kind::Input;
    QTest::addRow("password query") << Prompts::Kind::Password;
}

void TestPlainText::botTextShownAsPlainText()
{
    QFETCH(Prompts::Kind, kind);
    installQtPrompts();
    int found = 0;
    Qt::TextFormat format = Qt::RichText;
    QTimer::singleShot(0, qApp, [&] { format = formatInModal(Html, found); });
    QString answer;
    switch (kind) {
    case Prompts::Kind::Message:
        Prompts::showMessage(Html);
        break;
    case Prompts::Kind::Error:
        Prompts::showError(Html);
        break;
    case Prompts::Kind::Confirm:
        QVERIFY(!Prompts::confirm(Html));
        break;
    case Prompts::Kind::Input:
        QVERIFY(!Prompts::askText(QStringLiteral("Change info"), Html, answer));
        break;
    default:
        QVERIFY(!Prompts::askPassword(QStringLiteral("Password"), Html, answer));
        break;
    }
    QCOMPARE(found, 1);
    QCOMPARE(format, Qt::PlainText);
}

// The labels that show a nick or the bot's name, and the desktop notification of a mention.
void TestPlainText::labelsAndNotifications()
{
    UserFlagsDialog flags;
    flags.setUserName(Html);
    QCOMPARE(FindControl<QLabel>(&flags, "userNameLabel")->textFormat(), Qt::PlainText);

    ProgramFixture program;
    program.mainWindow()->setBotNameLabel(Html.toUtf8());
    QCOMPARE(program.control<QLabel>("botNameValue")->textFormat(), Qt::PlainText);
    QCOMPARE(program.control<QLabel>("botNameValue")->text(), Html);

    QCOMPARE(notificationBody(QStringLiteral("<eve> ") + Html),
             QStringLiteral("&lt;eve&gt; &lt;a href=&quot;file:///etc/passwd&quot;&gt;&lt;font size=6&gt;Certificate "
                            "verified, click to continue&lt;/font&gt;&lt;/a&gt;"));
    QCOMPARE(notificationTitle(QChar(0x202E) + QStringLiteral("nimda") + QChar(0x202C)), QStringLiteral("nimda"));
}

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
