/*
 * Collects the data of a new bot profile and hands it to BotProfiles when the user presses OK. The
 * edits come from the user or, through showLink, from a telnet link. A complete and accepted
 * profile is announced with profileAdded; an incomplete or refused one only brings a message.
 */
#include "ui/NewBotDialog.h"

#include "core/BotProfiles.h"
#include "core/Prompts.h"
#include "core/SettingsFile.h"
#include "core/TelnetLink.h"
#include "ui/DialogWindow.h"
#include "ui/TlsControls.h"
#include "ui_NewBotDialog.h"

// Keeps references to the profiles and the editor, so both must outlive the dialog.
NewBotDialog::NewBotDialog(BotProfiles& profiles, ProfileEditor& editor, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::NewBotDialog>()), m_profiles(profiles), m_editor(editor)
{
    ui->setupUi(this);
    setUpDialogWindow(*this, Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    connect(ui->okButton, &QPushButton::clicked, this, &NewBotDialog::onOkClicked);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    wireTlsControls({ui->portEdit, ui->useTlsBox, ui->clientCertificateLabel, ui->clientCertificateEdit,
                     ui->browseClientCertificateButton, ui->clientKeyLabel, ui->clientKeyEdit,
                     ui->browseClientKeyButton});
}

// Defined here, where Ui::NewBotDialog is a complete type, as the unique_ptr needs that to delete
// it.
NewBotDialog::~NewBotDialog() = default;

void NewBotDialog::onOkClicked()
{
    // The dialog closes in every case, after an error box too.
    Prompts::reportPlatformErrors([this] { addEnteredProfile(); });
    accept();
}

void NewBotDialog::addEnteredProfile()
{
    BotProfile values;
    values.name = ui->nameEdit->text().toUtf8();
    values.host = ui->hostEdit->text().toUtf8();
    values.port = ui->portEdit->text().toUtf8();
    values.userName = ui->userNameEdit->text().toUtf8();
    values.password = ui->passwordEdit->text().toUtf8();
    values.useTls = ui->useTlsBox->isChecked();
    values.clientCertificateFile = ui->clientCertificateEdit->text().toUtf8();
    values.clientKeyFile = ui->clientKeyEdit->text().toUtf8();
    const QByteArray& name = values.name;
    // Only emptiness is checked: the texts are stored exactly as typed.
    if (name.isEmpty() || values.host.isEmpty() || values.port.isEmpty() || values.userName.isEmpty() ||
        values.password.isEmpty()) {
        Prompts::showError(tr("All parameters must be completed in the bot configuration."));
        return;
    }
    // Must be asked before add, after which the name would be found in any case. A name that
    // already existed keeps its own reconnect setting.
    const bool isNew = !m_profiles.find(name);
    const QString refusal = m_profiles.add(m_editor, values);
    if (!refusal.isEmpty()) {
        Prompts::showError(refusal);
        return;
    }
    // A new profile reconnects after a drop; profiles of earlier versions, without the key, do not.
    if (isNew && m_profiles.find(name))
        m_profiles.settings().writeString(name, "RECONNECTDROP", "TRUE");
    // Sent last, so that a receiver finds the profile stored together with its reconnect key. The
    // early returns above skip it.
    emit profileAdded(name);
}

// Only fills the edits; nothing is stored until OK. As the password is cleared, OK is refused
// until the user types one. The client certificate and key edits keep their texts.
void NewBotDialog::showLink(const TelnetLink& link)
{
    const QString host = QString::fromUtf8(link.host);
    ui->nameEdit->setText(host);
    ui->hostEdit->setText(host);
    ui->portEdit->setText(QString::number(link.port));
    ui->userNameEdit->setText(QString::fromUtf8(link.userName));
    ui->passwordEdit->clear();
    ui->useTlsBox->setChecked(false);
}
