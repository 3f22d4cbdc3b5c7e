/*
 * Shows a certificate's facts and records which button the user chose. The constructor fills the
 * labels through showFacts and connects the buttons; both trust buttons go through closeWith,
 * while cancelling goes through reject and leaves the answer at its initial Cancel. The caller
 * reads answer() after the dialog has closed.
 */
#include "ui/TrustDialog.h"

#include "ui/DialogWindow.h"
#include "ui_TrustDialog.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
constexpr int FingerprintBytesPerLine = 16;

// "AB:01:..." in lines of 16 bytes, each but the last ending with its colon, so that the 32
// bytes of a SHA-256 fingerprint take two short lines.
QString fingerprintLines(const QString& sha256)
{
    const QStringList bytes = sha256.split(QLatin1Char(':'));
    QStringList lines;
    // mid stops at the end of the list, so 20 bytes give lines of 16 and 4. An empty fingerprint
    // gives an empty text.
    for (qsizetype first = 0; first < bytes.size(); first += FingerprintBytesPerLine)
        lines.append(bytes.mid(first, FingerprintBytesPerLine).join(QLatin1Char(':')));
    return lines.join(QStringLiteral(":\n"));
}
} // namespace

TrustDialog::TrustDialog(const CertificateFacts& certificate, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TrustDialog>())
{
    ui->setupUi(this);
    ui->fingerprintValue->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    showFacts(certificate);
    connect(ui->trustAlwaysButton, &QPushButton::clicked, this, [this] { closeWith(Prompts::TrustAnswer::Always); });
    connect(ui->trustOnceButton, &QPushButton::clicked, this, [this] { closeWith(Prompts::TrustAnswer::Once); });
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setUpDialogWindow(*this, Qt::WindowCloseButtonHint);
    // Keyboard focus starts on Cancel, so a stray key press does not grant trust.
    ui->cancelButton->setFocus();
}

// Defined here, where Ui::TrustDialog is a complete type, as the unique_ptr needs to delete it.
TrustDialog::~TrustDialog() = default;

void TrustDialog::showFacts(const CertificateFacts& certificate)
{
    const bool explained = !certificate.problems.isEmpty();
    // Both values go into one arg call, so a "%2" inside the address would not be taken for the
    // second placeholder. The colon leads into the list of problems; without any, the sentence
    // ends and the list is hidden.
    ui->statementLabel->setText(tr("The certificate of %1 is not trusted by the system%2")
                                    .arg(certificate.address, explained ? QStringLiteral(":") : QStringLiteral(".")));
    QStringList problems;
    for (const QString& problem : certificate.problems)
        problems.append(QStringLiteral("\u2022 ") + problem);
    ui->problemsLabel->setText(problems.join(QLatin1Char('\n')));
    ui->problemsLabel->setVisible(explained);
    ui->subjectValue->setText(certificate.subject);
    ui->issuerValue->setText(certificate.issuer);
    ui->validFromValue->setText(certificate.validFrom);
    ui->validUntilValue->setText(certificate.validUntil);
    ui->fingerprintValue->setText(fingerprintLines(certificate.sha256));
}

void TrustDialog::closeWith(Prompts::TrustAnswer answer)
{
    // Stored before accept(), whose signals may already lead a listener to read the answer.
    m_answer = answer;
    accept();
}
