#include "ui/NewBotDialog.h"

#include "core/BotProfiles.h"
#include "core/Prompts.h"
#include "ui/FixedWindow.h"
#include "ui_NewBotDialog.h"

NewBotDialog::NewBotDialog(BotProfiles& profiles, ProfileEditor& editor, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::NewBotDialog>()), m_profiles(profiles), m_editor(editor)
{
    ui->setupUi(this);
    setUpFixedWindow(*this, QSize(260, 217), Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    connect(ui->Button1, &QPushButton::clicked, this, &NewBotDialog::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

NewBotDialog::~NewBotDialog() = default;

void NewBotDialog::Button1Click()
{
    // The dialog closes in every case, after an error box too.
    Prompts::reportPlatformErrors([this] { addEnteredProfile(); });
    accept();
}

void NewBotDialog::addEnteredProfile()
{
    const QByteArray name = ui->Edit4->text().toLatin1();
    const QByteArray host = ui->Edit5->text().toLatin1();
    const QByteArray port = ui->Edit1->text().toLatin1();
    const QByteArray userName = ui->Edit2->text().toLatin1();
    const QByteArray password = ui->Edit3->text().toLatin1();
    // Only emptiness is checked: the texts are stored exactly as typed.
    if (name.isEmpty() || host.isEmpty() || port.isEmpty() || userName.isEmpty() || password.isEmpty()) {
        Prompts::showError(QStringLiteral("All parameters must be completed in the bot configuration."));
        return;
    }
    m_profiles.add(m_editor, name, host, port, userName, password);
}
