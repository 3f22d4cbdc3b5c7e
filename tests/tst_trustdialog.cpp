/*
 * Shows a TrustDialog filled from a fixed CertificateFacts and checks its texts, its default
 * button and the answer that each way of closing it gives. Most tests build the dialog directly;
 * the last one goes through Prompts::askCertificateTrust, which blocks while the dialog is open,
 * so its input is scheduled beforehand. That test also installs the program's prompt handler,
 * which is shared by the process, and removes it at the end.
 */
#include "core/CertificateFacts.h"
#include "core/Prompts.h"
#include "support/DialogTesting.h"
#include "ui/QtPrompts.h"
#include "ui/TrustDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The question asked when a bot's certificate is not trusted by the system.
namespace {
// Thirty-two hex pairs joined by colons, without a line break: the break seen in the dialog is
// added there.
const QString Fingerprint = QStringLiteral("3A:1F:C4:09:77:E2:5B:90:0D:4E:AA:61:28:F3:B7:5C:"
                                           "E8:12:9D:46:B0:7A:33:C1:5F:08:DE:94:6B:21:A7:FE");

// The organisation in the subject holds bold tags and an ampersand, which a label set to rich text
// would take for markup. The two problems are there to show how a list of them is laid out.
CertificateFacts sampleCertificate()
{
    CertificateFacts certificate;
    certificate.address = QStringLiteral("bot.example.org:6697");
    certificate.subject = QStringLiteral("CN=bot.example.org, O=<b>Lamers</b> & Co");
    certificate.issuer = QStringLiteral("CN=bot.example.org");
    certificate.validFrom = QStringLiteral("2026-01-01 00:00:00 UTC");
    certificate.validUntil = QStringLiteral("2027-01-01 00:00:00 UTC");
    certificate.sha256 = Fingerprint;
    certificate.problems = QStringList{QStringLiteral("The certificate is self-signed, and untrusted"),
                                       QStringLiteral("The host name did not match any of the valid hosts")};
    return certificate;
}

// Gives the text as it was set on the label, so line breaks and tags are still in it.
QString labelText(const QWidget& dialog, const char* name)
{
    return FindControl<QLabel>(&dialog, name)->text();
}
} // namespace

class TestTrustDialog : public QObject
{
    Q_OBJECT

private slots:
    void showsTheFacts();
    void withoutProblems();
    void answers_data();
    void answers();
    void promptOpensTheDialog();
};

void TestTrustDialog::showsTheFacts()
{
    TrustDialog dialog(sampleCertificate());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Certificate"));
    // Ends in a colon because the problems follow; without problems the same sentence ends in a
    // full stop.
    QCOMPARE(labelText(dialog, "statementLabel"),
             QStringLiteral("The certificate of bot.example.org:6697 is not trusted by the system:"));
    const QString problems = labelText(dialog, "problemsLabel");
    QVERIFY(FindControl<QLabel>(&dialog, "problemsLabel")->isVisible());
    // Two problems on a line each make one line break.
    QCOMPARE(problems.count(QLatin1Char('\n')), 1);
    QVERIFY2(problems.contains(QStringLiteral("self-signed")), qPrintable(problems));
    QVERIFY2(problems.contains(QStringLiteral("host name did not match")), qPrintable(problems));
    const QList<QPair<const char*, QString>> facts{{"subjectLabel", "Subject :"},
                                                   {"subjectValue", sampleCertificate().subject},
                                                   {"issuerLabel", "Issuer :"},
                                                   {"issuerValue", "CN=bot.example.org"},
                                                   {"validFromLabel", "Valid from :"},
                                                   {"validFromValue", "2026-01-01 00:00:00 UTC"},
                                                   {"validUntilLabel", "Valid until :"},
                                                   {"validUntilValue", "2027-01-01 00:00:00 UTC"},
                                                   {"fingerprintLabel", "SHA-256 fingerprint :"}};
    for (const auto& [name, text] : facts)
        QCOMPARE(labelText(dialog, name), text);
    // The fingerprint in two lines, the same digits when copied.
    const QString fingerprint = labelText(dialog, "fingerprintValue");
    QCOMPARE(fingerprint.count(QLatin1Char('\n')), 1);
    // Works on a copy, as remove() changes the string. Taking out the break must give the constant
    // back exactly, so the colon between the sixteenth and seventeenth pair has to stay.
    QCOMPARE(QString(fingerprint).remove(QLatin1Char('\n')), Fingerprint);
    // What the certificate says is shown as text, never as markup, and can be selected.
    for (const char* name : {"statementLabel", "problemsLabel", "subjectValue", "issuerValue", "validFromValue",
                             "validUntilValue", "fingerprintValue"}) {
        const auto* label = FindControl<QLabel>(&dialog, name);
        QVERIFY2(label->textFormat() == Qt::PlainText, name);
    }
    for (const char* name : {"subjectValue", "issuerValue", "validFromValue", "validUntilValue", "fingerprintValue"})
        QVERIFY2(FindControl<QLabel>(&dialog, name)->textInteractionFlags().testFlag(Qt::TextSelectableByMouse), name);
    QVERIFY(labelText(dialog, "fingerprintHint").contains(QStringLiteral("bot's owner")));
    QVERIFY(labelText(dialog, "fingerprintHint")
                .contains(QStringLiteral("openssl x509 -noout -fingerprint -sha256 -in CERT")));
    QCOMPARE(FindControl<QPushButton>(&dialog, "trustAlwaysButton")->text(), QStringLiteral("Trust always"));
    QCOMPARE(FindControl<QPushButton>(&dialog, "trustOnceButton")->text(), QStringLiteral("Trust once"));
    QCOMPARE(FindControl<QPushButton>(&dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
    // Enter presses the default button, so it must be Cancel: a stray key press then trusts
    // nothing. The "Enter" row of answers_data checks the same by key.
    QVERIFY(FindControl<QPushButton>(&dialog, "cancelButton")->isDefault());
    QVERIFY(!FindControl<QPushButton>(&dialog, "trustAlwaysButton")->isDefault());
    QVERIFY(!FindControl<QPushButton>(&dialog, "trustOnceButton")->isDefault());
    SaveScreenshot(dialog, QStringLiteral("trust"));
}

void TestTrustDialog::withoutProblems()
{
    CertificateFacts certificate = sampleCertificate();
    certificate.problems.clear();
    TrustDialog dialog(certificate);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(labelText(dialog, "statementLabel"),
             QStringLiteral("The certificate of bot.example.org:6697 is not trusted by the system."));
    // A child of a window that is not shown counts as invisible too, so this means something just
    // because the dialog is already on screen.
    QVERIFY(!FindControl<QLabel>(&dialog, "problemsLabel")->isVisible());
}

void TestTrustDialog::answers_data()
{
    QTest::addColumn<QString>("action"); // a button's name, or a key
    QTest::addColumn<Prompts::TrustAnswer>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addRow("Trust always") << "trustAlwaysButton" << Prompts::TrustAnswer::Always << true;
    QTest::addRow("Trust once") << "trustOnceButton" << Prompts::TrustAnswer::Once << true;
    QTest::addRow("Cancel") << "cancelButton" << Prompts::TrustAnswer::Cancel << false;
    // Angle brackets mark an action that is not a button; anything without them is looked up as a
    // button's object name.
    QTest::addRow("Escape") << "<Escape>" << Prompts::TrustAnswer::Cancel << false;
    QTest::addRow("Enter") << "<Enter>" << Prompts::TrustAnswer::Cancel << false;
    QTest::addRow("closed") << "<close>" << Prompts::TrustAnswer::Cancel << false;
}

void TestTrustDialog::answers()
{
    QFETCH(QString, action);
    QFETCH(Prompts::TrustAnswer, answer);
    QFETCH(bool, accepted);
    TrustDialog dialog(sampleCertificate());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Cancel is the answer before anything is chosen, so a dialog that goes away without a choice
    // counts as a refusal.
    QCOMPARE(dialog.answer(), Prompts::TrustAnswer::Cancel);

    if (action == QLatin1String("<Escape>"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else if (action == QLatin1String("<Enter>"))
        QTest::keyClick(&dialog, Qt::Key_Return);
    else if (action == QLatin1String("<close>"))
        dialog.close();
    else
        QTest::mouseClick(FindControl<QPushButton>(&dialog, action.toUtf8().constData()), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Both trust buttons accept the dialog, so the result alone cannot tell "once" from "always";
    // that takes answer().
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.answer(), answer);
}

// The program's prompt for a certificate opens the dialog modally and gives back its answer.
void TestTrustDialog::promptOpensTheDialog()
{
    installQtPrompts();
    QString shownSubject;
    // Runs inside the event loop of the open dialog. It notes the subject shown, so the test can
    // check after the dialog is gone that the facts reached it.
    const auto clickTrustOnce = [&shownSubject] {
        auto* dialog = qobject_cast<TrustDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shownSubject = labelText(*dialog, "subjectValue");
        QTest::mouseClick(FindControl<QPushButton>(dialog, "trustOnceButton"), Qt::LeftButton);
    };
    // Scheduled before the call because askCertificateTrust does not return until the dialog
    // closes. The timer fires once the dialog's event loop runs, when the dialog is the active
    // modal widget.
    QTimer::singleShot(0, qApp, clickTrustOnce);
    QCOMPARE(Prompts::askCertificateTrust(sampleCertificate()), Prompts::TrustAnswer::Once);
    QCOMPARE(shownSubject, sampleCertificate().subject);

    // The same again with Escape, which shows that the prompt hands back the new answer and not
    // the one from before.
    QTimer::singleShot(0, qApp, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    QCOMPARE(Prompts::askCertificateTrust(sampleCertificate()), Prompts::TrustAnswer::Cancel);
    // Clears the handler installed above, so that it does not outlast this test.
    Prompts::setHandler({});
}

// The dialogs are widgets, so this needs a full QApplication.
QTEST_MAIN(TestTrustDialog)
#include "tst_trustdialog.moc"
