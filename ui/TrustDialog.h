#pragma once

#include "core/CertificateFacts.h"
#include "core/Prompts.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TrustDialog;
}

// Asks whether to trust a bot's certificate that the system does not trust: always (the
// profile keeps its fingerprint), this once, or not at all. Cancel is the default; Escape and
// the close button cancel too.
class TrustDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TrustDialog(const CertificateFacts& certificate, QWidget* parent = nullptr);
    ~TrustDialog() override;

    // The button that closed the dialog; Cancel until one did.
    Prompts::TrustAnswer answer() const { return m_answer; }

private:
    void showFacts(const CertificateFacts& certificate);
    void closeWith(Prompts::TrustAnswer answer);

    std::unique_ptr<Ui::TrustDialog> ui;
    Prompts::TrustAnswer m_answer = Prompts::TrustAnswer::Cancel;
};
