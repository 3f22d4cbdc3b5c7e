/*
 * Collects the five texts of a new bot profile and hands them to AddProfile together with the
 * options dialog. Button1 stores and then closes the dialog, while Button2 rejects it directly and
 * stores nothing. Errors thrown while storing pass through Prompts::ReportPlatformErrors.
 */
#include "dialogs/TNewBot.h"

#include "app/BotProfiles.h"
#include "app/Prompts.h"
#include "app/Windows.h"
#include "dialogs/FixedWindow.h"
#include "dialogs/TForm2.h"
#include "ui_TNewBot.h"

TNewBot::TNewBot(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TNewBot>())
{
    ui->setupUi(this);
    SetUpFixedWindow(*this, QSize(260, 217), Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    connect(ui->Button1, &QPushButton::clicked, this, &TNewBot::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TNewBot::~TNewBot() = default;

void TNewBot::Button1Click()
{
    // The dialog closes in every case, after an error box too.
    Prompts::ReportPlatformErrors([this] { addProfile(); });
    accept();
}

void TNewBot::addProfile()
{
    // The edits are not trimmed, so a single blank counts as filled in.
    const QByteArray name = ui->Edit4->text().toLatin1();
    const QByteArray host = ui->Edit5->text().toLatin1();
    const QByteArray port = ui->Edit1->text().toLatin1();
    const QByteArray userName = ui->Edit2->text().toLatin1();
    const QByteArray password = ui->Edit3->text().toLatin1();
    // Only emptiness is checked: the texts are stored exactly as typed.
    if (name.isEmpty() || host.isEmpty() || port.isEmpty() || userName.isEmpty() || password.isEmpty()) {
        Prompts::showError(QStringLiteral("All parameters must be completed in the bot configuration."));
        // Leaves addProfile only: Button1Click still goes on to accept().
        return;
    }
    // Without an options dialog no profile is added.
    if (Form2)
        AddProfile(*Form2, name, host, port, userName, password);
}
