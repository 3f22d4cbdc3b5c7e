/*
 * Shows the options and the connection data of the current bot profile and stores them on two
 * separate paths. The options are loaded in the constructor and written by OK; host, port, user,
 * password and TLS data are shown for each profile picked and written by Save. For picking and
 * removing, the dialog passes itself to BotProfiles as the editor to update. Passwords may arrive
 * later from the keyring. A forgotten certificate is only marked at first, and OK or Save carries
 * it out.
 */
#include "ui/OptionsDialog.h"

#include "core/ConsoleModeString.h"
#include "core/Prompts.h"
#include "core/SettingsFile.h"
#include "core/SingleLine.h"
#include "core/TextEncoding.h"
#include "core/TextHelpers.h"
#include "ui/DialogWindow.h"
#include "ui/DoubleClickAction.h"
#include "ui/NewBotDialog.h"
#include "ui/TextLines.h"
#include "ui/TlsControls.h"
#include "ui_OptionsDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {
// A free function has no tr of its own; calling the dialog's keeps the text in the dialog's
// translation context.
QString logFileFilter()
{
    return OptionsDialog::tr("Text Document (*.txt);;All Files (*.*)");
}

// Selects the button at `index` and clears the others; -1 clears them all, which an exclusive
// set of radio buttons does not allow by itself.
void selectOnly(const QList<QRadioButton*>& buttons, int index)
{
    // All buttons are freed before the first one changes and made exclusive again only after the
    // last, since an exclusive group would keep its checked button checked.
    for (QRadioButton* button : buttons)
        button->setAutoExclusive(false);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == index);
    for (QRadioButton* button : buttons)
        button->setAutoExclusive(true);
}

// What the password edit shows in place of a password that the keyring could not tell.
QString unknownPasswordText(SecretState state)
{
    // There is no default branch, so a compiler can warn when a new state is not handled. Found
    // and Missing give an empty text, as there is nothing to explain.
    switch (state) {
    case SecretState::Found:
    case SecretState::Missing:
        break;
    case SecretState::NotRead:
        return OptionsDialog::tr("reading the keyring...");
    case SecretState::Locked:
        return OptionsDialog::tr("keyring locked");
    case SecretState::NotAnswering:
        return OptionsDialog::tr("keyring not answering");
    case SecretState::NoKeyring:
        return OptionsDialog::tr("no keyring");
    }
    return {};
}

// The save dialog's default extension, for a name typed without one.
QString withDefaultExtension(const QString& fileName)
{
    // Looks at the name without its folders: "/logs.d/bot" becomes "/logs.d/bot.txt", while
    // "bot.log" stays as it is.
    return QFileInfo(fileName).fileName().contains(QLatin1Char('.')) ? fileName : fileName + QStringLiteral(".txt");
}
} // namespace

// The order matters: the signals are wired before the settings load, so that a box changed by
// loading applies its rule, and the rules run once in between for boxes that loading does not
// change.
OptionsDialog::OptionsDialog(BotProfiles& profiles, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::OptionsDialog>()), m_profiles(profiles)
{
    ui->setupUi(this);
    setUpDialogWindow(*this, Qt::WindowCloseButtonHint);
    wireControls();
    applyEnablingRules();
    loadSettings();
}

OptionsDialog::~OptionsDialog() = default;

// Handed in after construction because the new-bot dialog needs its editor, this dialog, in its
// own constructor.
void OptionsDialog::setNewBotDialog(QDialog* dialog)
{
    m_newBotDialog = dialog;
}

// The tab widget takes ownership of the page.
void OptionsDialog::addPage(QWidget* page, const QString& title)
{
    ui->tabs->addTab(page, title);
    // Sized and centred again for the longer row of tabs.
    ui->tabs->updateGeometry();
    setUpDialogWindow(*this, Qt::WindowCloseButtonHint);
}

// Replaces the stored sentences and away settings in options by what the controls hold now,
// whether or not OK was pressed. Options of any profile but the current one are left alone.
void OptionsDialog::applyConnectControls(ProfileOptions& options) const
{
    if (options.profileName != m_profiles.currentName())
        return;
    options.sentences = textLines(*ui->sentencesEdit);
    options.awayOnConnect = ui->awayOnConnectBox->isChecked();
    options.awayOnConnectReason = firstLineBytes(ui->awayReasonEdit->text());
}

// This dialog takes "TRUE" in any letter case as true, unlike the other readers.
bool OptionsDialog::readFlag(const SettingKey& key, const QByteArray& section) const
{
    return key.readFlag(m_profiles.settings(), section);
}

// Texts are kept in the settings as UTF-8; writeText is the counterpart.
QString OptionsDialog::readText(const SettingKey& key, const QByteArray& section) const
{
    return QString::fromUtf8(key.read(m_profiles.settings(), section));
}

void OptionsDialog::writeFlag(const SettingKey& key, const QByteArray& section, bool flag)
{
    key.writeFlag(m_profiles.settings(), section, flag);
}

void OptionsDialog::writeText(const SettingKey& key, const QByteArray& section, const QString& text)
{
    key.write(m_profiles.settings(), section, text.toUtf8());
}

void OptionsDialog::wireControls()
{
    connect(ui->okButton, &QPushButton::clicked, this, &OptionsDialog::onOkClicked);
    // Cancel writes nothing, and it does not put the option controls back to their stored values
    // either.
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->saveProfileButton, &QPushButton::clicked, this, &OptionsDialog::onSaveProfileClicked);
    connect(ui->removeBotButton, &QPushButton::clicked, this, &OptionsDialog::onRemoveBotClicked);
    connect(ui->newBotButton, &QPushButton::clicked, this, &OptionsDialog::onNewBotClicked);
    connect(ui->aboutButton, &QPushButton::clicked, this, &OptionsDialog::onAboutClicked);
    connect(ui->browseLogFileButton, &QPushButton::clicked, this, &OptionsDialog::onBrowseLogFileClicked);
    // A click, or the arrow keys moving the selection; the program's own changes to the list
    // are made with its signals blocked.
    connect(ui->profileList, &QListWidget::itemClicked, this, &OptionsDialog::onProfileChosen);
    // Both signals are needed: a click on the row that is already current changes no row, and the
    // arrow keys make no click.
    connect(ui->profileList, &QListWidget::currentRowChanged, this, &OptionsDialog::onProfileChosen);
    // Toggled fires for the program's changes too, so loading a ticked box applies its rule.
    connect(ui->awayOnConnectBox, &QCheckBox::toggled, this, &OptionsDialog::onAwayOnConnectToggled);
    connect(ui->revengeBox, &QCheckBox::toggled, this, &OptionsDialog::onRevengeToggled);
    connect(ui->autoDisconnectBox, &QCheckBox::toggled, this, &OptionsDialog::onAutoDisconnectToggled);
    connect(ui->logMessagesBox, &QCheckBox::toggled, this, &OptionsDialog::onLogMessagesToggled);
    wireTlsControls({ui->portEdit, ui->useTlsBox, ui->clientCertificateLabel, ui->clientCertificateEdit,
                     ui->browseClientCertificateButton, ui->clientKeyLabel, ui->clientKeyEdit,
                     ui->browseClientKeyButton});
    connect(ui->forgetCertificateButton, &QPushButton::clicked, this, &OptionsDialog::onForgetCertificateClicked);
}

// toggled is not sent when a box is set to the state it already has, so the rules are applied by
// hand once for the state the form starts with.
void OptionsDialog::applyEnablingRules()
{
    onAwayOnConnectToggled();
    onRevengeToggled();
    onAutoDisconnectToggled();
    onLogMessagesToggled();
}

// The position in this list is the index into ConsoleModes, for loading and storing alike. Moving
// a box here would tie it to another mode, and the list must hold ConsoleModeCount boxes.
QList<QCheckBox*> OptionsDialog::consoleModeBoxes() const
{
    return {ui->privateMessagesBox, ui->publicTalkBox,     ui->channelModesBox,  ui->joinsPartsBox,
            ui->botLinksBox,        ui->serverMessagesBox, ui->wallopsBox,       ui->userCommandsBox,
            ui->botNoticesBox,      ui->fileTransfersBox,  ui->rawServerTextBox, ui->debugMessagesBox};
}

// The position is the value of the DoubleClickAction, which storeDoubleClickAction casts back from
// the index. Order and length must follow that enum.
QList<QRadioButton*> OptionsDialog::doubleClickButtons() const
{
    return {ui->doubleClickBootButton,   ui->doubleClickInfoButton,  ui->doubleClickAddressButton,
            ui->doubleClickNoteButton,   ui->doubleClickMatchButton, ui->doubleClickIgnoreButton,
            ui->doubleClickNothingButton};
}

// Fills the list of profiles and every option control from the settings. It appends to the list
// and to the sentences, so it expects both to be empty.
void OptionsDialog::loadSettings()
{
    const QByteArray section = m_profiles.currentName();
    {
        const QSignalBlocker blocker(ui->profileList);
        for (const BotProfile& bot : m_profiles.stored())
            ui->profileList->addItem(QString::fromUtf8(bot.name));
    }
    loadConsoleModes(section);
    loadSentences(section);
    ui->awayOnConnectBox->setChecked(readFlag(Setting::AwayOnConnect, section));
    ui->awayReasonEdit->setText(readText(Setting::AwayOnConnectReason, section));
    ui->reconnectBox->setChecked(readFlag(Setting::ReconnectOnBoot, section));
    ui->reconnectDropBox->setChecked(readFlag(Setting::ReconnectOnDrop, section));
    ui->revengeBox->setChecked(readFlag(Setting::Revenge, section));
    ui->revengeReasonEdit->setText(readText(Setting::RevengeReason, section));
    ui->ignoreBooterBox->setChecked(readFlag(Setting::IgnoreBooter, section));
    loadDoubleClickAction(section);
    ui->echoBox->setChecked(readFlag(Setting::EchoOn, section));
    ui->autoDisconnectBox->setChecked(readFlag(Setting::AutoDisconnect, section));
    ui->autoDisconnectMinutesEdit->setText(readText(Setting::AutoDisconnectMinutes, section));
    ui->logMessagesBox->setChecked(readFlag(Setting::LogMessages, section));
    // The log file name is stored outside the profiles and so shared by them, while the box that
    // turns logging on belongs to each profile.
    ui->logFileEdit->setText(readText(Setting::LogFile, {}));
    ui->beepOnNickBox->setChecked(readFlag(Setting::BeepOnNick, section));
    ui->botSavesConfigBox->setChecked(readFlag(Setting::BotKeepsConsole, section));
    ui->keepHistoryBox->setChecked(readFlag(Setting::KeepHistory, section));
    // Only the exact text "WINDOWS-1252" selects the second encoding; anything else, a missing
    // value included, shows as the first one, which OK then stores as UTF-8.
    ui->encodingBox->setCurrentIndex(readText(Setting::Encoding, section) == QLatin1String("WINDOWS-1252") ? 1 : 0);
}

// The array starts with the present state of the boxes because applyConsoleModeString works on the
// array it is given instead of returning a new one.
void OptionsDialog::loadConsoleModes(const QByteArray& section)
{
    const QList<QCheckBox*> boxes = consoleModeBoxes();
    ConsoleModes ticked{};
    for (int i = 0; i < ConsoleModeCount; ++i)
        ticked[i] = boxes[i]->isChecked();
    applyConsoleModeString(Setting::ConsoleModes.read(m_profiles.settings(), section), ticked);
    for (int i = 0; i < ConsoleModeCount; ++i)
        boxes[i]->setChecked(ticked[i]);
}

void OptionsDialog::loadSentences(const QByteArray& section)
{
    // Empty sentences are dropped and the later ones move up.
    for (int n = 0; n < Setting::SentenceCount; ++n) {
        // A key that is not there reads as empty and is skipped too. Stored "a", "", "c" gives the
        // two lines "a" and "c", and the next OK stores them under the first two keys.
        const QByteArray sentence = m_profiles.settings().readString(section, Setting::sentenceKey(n), QByteArray());
        if (!sentence.isEmpty())
            ui->sentencesEdit->appendPlainText(QString::fromUtf8(sentence));
    }
}

void OptionsDialog::loadDoubleClickAction(const QByteArray& section)
{
    // The buttons stand in the order of the actions; when no key is true none is selected.
    const std::optional<DoubleClickAction> chosen = readDoubleClickAction(m_profiles.settings(), section);
    selectOnly(doubleClickButtons(), chosen ? int(*chosen) : -1);
}

// Spontaneous events come from the window system, for example when a minimised window is restored.
// Picking the profile again then would overwrite what the user has typed.
void OptionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        onShown();
}

// Picks the current profile anew at each opening, so that the connection edits start from the
// stored values and not from texts left unsaved last time.
void OptionsDialog::onShown()
{
    m_profiles.pickAsRead(*this, m_profiles.currentName());
    showPasswordOnceRead();
}

// The dialog shows the profile at once. Its password, when not read yet or not given by a
// locked keyring before, shows once the keyring answers, unless the user has typed one or
// picked another profile meanwhile.
void OptionsDialog::showPasswordOnceRead()
{
    // The name is copied into the callback, to be compared with whatever profile is current when
    // the answer arrives.
    const QByteArray name = m_profiles.currentName();
    // The answer may come after the dialog is destroyed; the QPointer is null by then, where a
    // plain this would dangle.
    const QPointer<OptionsDialog> self(this);
    m_profiles.readPasswordLater(name, [self, name] {
        // isModified is true only after typing, as setText resets it, so a password filled in by
        // the program does not block the answer.
        if (!self || !self->isVisible() || self->m_profiles.currentName() != name ||
            self->ui->passwordEdit->isModified())
            return;
        // Looked up again, since the profile can have been removed while the keyring was being
        // read.
        if (const BotProfile* bot = self->m_profiles.find(name))
            self->showPassword(*bot);
    });
}

void OptionsDialog::onOkClicked()
{
    // The dialog closes even when a write fails; the keys written before it stay.
    Prompts::reportPlatformErrors([this] {
        // Goes first, so that a failing write among the options cannot prevent it.
        storeForgottenCertificate();
        storeOptions();
    });
    accept();
}

// Writes every option under the current profile, changed or not. The profile itself is recorded as
// the default one.
void OptionsDialog::storeOptions()
{
    const QByteArray section = m_profiles.currentName();
    Setting::DefaultProfile.write(m_profiles.settings(), {}, section);
    emit botLabelChanged(section);

    // The reverse of loadConsoleModes: the boxes fill the array by position, and the array becomes
    // the stored string.
    ConsoleModes modes{};
    const QList<QCheckBox*> boxes = consoleModeBoxes();
    for (int i = 0; i < ConsoleModeCount; ++i)
        modes[i] = boxes[i]->isChecked();
    Setting::ConsoleModes.write(m_profiles.settings(), section, consoleModeString(modes));
    storeSentences(section);
    writeFlag(Setting::AwayOnConnect, section, ui->awayOnConnectBox->isChecked());
    writeText(Setting::AwayOnConnectReason, section, ui->awayReasonEdit->text());
    writeFlag(Setting::ReconnectOnBoot, section, ui->reconnectBox->isChecked());
    writeFlag(Setting::ReconnectOnDrop, section, ui->reconnectDropBox->isChecked());
    writeFlag(Setting::Revenge, section, ui->revengeBox->isChecked());
    writeText(Setting::RevengeReason, section, ui->revengeReasonEdit->text());
    writeFlag(Setting::IgnoreBooter, section, ui->ignoreBooterBox->isChecked());
    storeDoubleClickAction(section);
    writeFlag(Setting::EchoOn, section, ui->echoBox->isChecked());
    writeFlag(Setting::AutoDisconnect, section, ui->autoDisconnectBox->isChecked());
    writeText(Setting::AutoDisconnectMinutes, section, ui->autoDisconnectMinutesEdit->text());
    writeFlag(Setting::LogMessages, section, ui->logMessagesBox->isChecked());
    writeFlag(Setting::BeepOnNick, section, ui->beepOnNickBox->isChecked());
    writeFlag(Setting::BotKeepsConsole, section, ui->botSavesConfigBox->isChecked());
    writeText(Setting::Encoding, section,
              ui->encodingBox->currentIndex() == 1 ? QStringLiteral("WINDOWS-1252") : QStringLiteral("UTF-8"));
    writeFlag(Setting::KeepHistory, section, ui->keepHistoryBox->isChecked());
    // Sent at each OK with the box unticked, not only when it was just turned off, so receivers
    // must cope with repeats.
    if (!ui->keepHistoryBox->isChecked())
        emit historyTurnedOff(section);
    // The log-file name is kept too, so that the edit shows it again at the next start.
    writeText(Setting::LogFile, {}, ui->logFileEdit->text());

    // Without any profile this label takes the place of the one sent at the start.
    if (ui->profileList->count() == 0)
        emit botLabelChanged("NO BOT");
}

// OK stores no other connection data of the profile: that is Save's job.
void OptionsDialog::storeForgottenCertificate()
{
    if (!m_certificateForgotten)
        return;
    // An empty fingerprint stands for no pinned certificate. The mark is cleared afterwards, so if
    // pinning fails with an exception, the next OK tries again.
    m_profiles.pinCertificate(m_profiles.currentName(), QByteArray());
    m_certificateForgotten = false;
}

void OptionsDialog::storeSentences(const QByteArray& section)
{
    // An empty sentences edit leaves the stored sentences as they are.
    const QList<QByteArray> lines = textLines(*ui->sentencesEdit);
    if (lines.isEmpty())
        return;
    // Writes all the keys, so that a shorter list leaves no old sentences behind: two lines fill
    // the first two keys and empty the others. Lines beyond SentenceCount are not stored.
    for (int n = 0; n < Setting::SentenceCount; ++n)
        m_profiles.settings().writeString(section, Setting::sentenceKey(n), n < lines.size() ? lines[n] : QByteArray());
}

// Each action has its own key. Writing all of them clears the earlier choice; with no button
// selected all become false.
void OptionsDialog::storeDoubleClickAction(const QByteArray& section)
{
    const QList<QRadioButton*> buttons = doubleClickButtons();
    for (int i = 0; i < buttons.size(); ++i)
        writeFlag(doubleClickKey(DoubleClickAction(i)), section, buttons[i]->isChecked());
}

// Stores the connection data of the current profile. The options on the other controls are not
// touched, as they are left to OK.
void OptionsDialog::onSaveProfileClicked()
{
    Prompts::reportPlatformErrors([this] {
        BotProfile values;
        // Starting from the stored profile keeps its name, its pinned certificate and whatever
        // else has no edit here.
        if (const BotProfile* stored = m_profiles.find(m_profiles.currentName()))
            values = *stored;
        values.host = ui->hostEdit->text().toUtf8();
        values.port = ui->portEdit->text().toUtf8();
        values.userName = ui->userNameEdit->text().toUtf8();
        values.password = ui->passwordEdit->text().toUtf8();
        values.useTls = ui->useTlsBox->isChecked();
        values.clientCertificateFile = ui->clientCertificateEdit->text().toUtf8();
        values.clientKeyFile = ui->clientKeyEdit->text().toUtf8();
        // The mark stays set until the result is known, so that a refused save does not lose the
        // user's wish.
        if (m_certificateForgotten)
            values.pinnedCertificate.clear();
        const QString refusal = m_profiles.saveCurrent(values);
        if (!refusal.isEmpty())
            Prompts::showError(refusal);
        // Saved, the profile shows what it now holds; refused, the edits stay as typed.
        const BotProfile* stored = m_profiles.find(m_profiles.currentName());
        // Asks what the profile holds now and not whether the save was accepted. If a certificate
        // is still pinned, the mark survives for a later Save or OK.
        if (stored && stored->pinnedCertificate.isEmpty()) {
            m_certificateForgotten = false;
            ui->trustedCertificateEdit->clear();
            ui->forgetCertificateButton->setEnabled(false);
        }
    });
}

// The question to the user is passed as a function, so BotProfiles decides whether and when to ask
// it. Afterwards the password is read for whichever profile is current then.
void OptionsDialog::onRemoveBotClicked()
{
    Prompts::reportPlatformErrors([this] {
        const QString refusal = m_profiles.removeCurrent(*this, [](const QByteArray& name) {
            return Prompts::confirm(tr("Do you really want to delete %1?").arg(QString::fromUtf8(name)));
        });
        if (!refusal.isEmpty())
            Prompts::showError(refusal);
        else
            showPasswordOnceRead();
    });
}

// Takes no argument, which lets it serve both list signals. Without a current item, as in an empty
// list, nothing is picked.
void OptionsDialog::onProfileChosen()
{
    if (const QListWidgetItem* item = ui->profileList->currentItem()) {
        m_profiles.pickAsRead(*this, item->text().toUtf8());
        showPasswordOnceRead();
    }
}

// Runs the dialog modally; without one the button does nothing.
void OptionsDialog::onNewBotClicked()
{
    if (m_newBotDialog)
        m_newBotDialog->exec();
}

void OptionsDialog::onAboutClicked()
{
    emit aboutRequested();
}

void OptionsDialog::onBrowseLogFileClicked()
{
    // Whatever the user does in the file dialog, the edit shows the last name chosen.
    const Prompts::Reply reply = Prompts::saveFile(tr("Save logging file"), m_logFileName, logFileFilter());
    // An empty name counts as no choice and leaves the remembered one in place.
    if (reply.accepted && !reply.text.isEmpty())
        m_logFileName = withDefaultExtension(reply.text);
    ui->logFileEdit->setText(m_logFileName);
    ui->logFileEdit->setFocus();
    ui->logFileEdit->deselect();
}

// Reads the box itself instead of taking the signal's argument, so that applyEnablingRules can
// call it directly. The three rules after it work the same way.
void OptionsDialog::onAwayOnConnectToggled()
{
    const bool ticked = ui->awayOnConnectBox->isChecked();
    ui->awayReasonLabel->setEnabled(ticked);
    ui->awayReasonEdit->setEnabled(ticked);
}

// Only enables or greys out: the reason keeps its text, and OK stores it even while the box is
// unticked.
void OptionsDialog::onRevengeToggled()
{
    const bool ticked = ui->revengeBox->isChecked();
    ui->revengeReasonLabel->setEnabled(ticked);
    ui->revengeReasonEdit->setEnabled(ticked);
}

// The minutes are likewise kept and stored while greyed out.
void OptionsDialog::onAutoDisconnectToggled()
{
    const bool ticked = ui->autoDisconnectBox->isChecked();
    ui->autoDisconnectMinutesEdit->setEnabled(ticked);
    ui->minutesLabel->setEnabled(ticked);
}

// Ticking the box makes the file name editable and opens the way to the file dialog.
void OptionsDialog::onLogMessagesToggled()
{
    const bool ticked = ui->logMessagesBox->isChecked();
    ui->logFileEdit->setEnabled(ticked);
    ui->logFileLabel->setEnabled(ticked);
    ui->browseLogFileButton->setEnabled(ticked);
}

// Nothing is stored yet. Until OK or Save the certificate stays pinned in the profile, and showing
// a profile again drops the mark.
void OptionsDialog::onForgetCertificateClicked()
{
    m_certificateForgotten = true;
    ui->trustedCertificateEdit->clear();
    ui->forgetCertificateButton->setEnabled(false);
}

// Fills the connection edits from a profile, replacing unsaved text. The option controls are not
// part of it.
void OptionsDialog::showProfileValues(const BotProfile& bot)
{
    ui->hostEdit->setText(QString::fromUtf8(bot.host));
    ui->portEdit->setText(QString::fromUtf8(bot.port));
    ui->useTlsBox->setChecked(bot.useTls);
    ui->clientCertificateEdit->setText(QString::fromUtf8(bot.clientCertificateFile));
    ui->clientKeyEdit->setText(QString::fromUtf8(bot.clientKeyFile));
    ui->trustedCertificateEdit->setText(QString::fromUtf8(bot.pinnedCertificate));
    ui->forgetCertificateButton->setEnabled(!bot.pinnedCertificate.isEmpty());
    // The mark belonged to the profile shown before. Carried over, it would make the next OK clear
    // the certificate of this one.
    m_certificateForgotten = false;
    ui->userNameEdit->setText(QString::fromUtf8(bot.userName));
    showPassword(bot);
}

// setText also resets the edit's modified mark, so a later answer of the keyring can still replace
// the text until the user types.
void OptionsDialog::showPassword(const BotProfile& bot)
{
    // A password stored by an earlier version may be Latin-1. A password the keyring could not
    // tell leaves the edit empty: saved so, it leaves the stored password as it is.
    ui->passwordEdit->setText(bot.passwordUnknown() ? QString() : decodeText(bot.password));
    // For a known password this text is empty, which also removes the hint left by the profile
    // shown before.
    ui->passwordEdit->setPlaceholderText(unknownPasswordText(bot.passwordState));
}

void OptionsDialog::showProfileName(const QByteArray& name)
{
    ui->profileNameLabel->setText(QString::fromUtf8(name));
    // The list marks the current profile as well.
    const QSignalBlocker blocker(ui->profileList);
    // Unblocked, the row change would call onProfileChosen and pick the profile once more. A name
    // that is not in the list gives row -1, which leaves no row current.
    ui->profileList->setCurrentRow(rowOfProfile(name));
}

void OptionsDialog::appendProfileName(const QByteArray& name)
{
    const QSignalBlocker blocker(ui->profileList);
    ui->profileList->addItem(QString::fromUtf8(name));
    // The profile just added reconnects after a drop, as the new-bot dialog stored it; OK keeps it so.
    ui->reconnectDropBox->setChecked(true);
}

// Removes one row only; a second one of the same name would stay. An unknown name changes nothing.
void OptionsDialog::removeFirstProfileName(const QByteArray& name)
{
    const QSignalBlocker blocker(ui->profileList);
    const int row = rowOfProfile(name);
    // takeItem hands the item over to the caller, who must delete it. Taking the current row moves
    // the selection, and the blocked signals keep that from picking a profile.
    if (row >= 0)
        delete ui->profileList->takeItem(row);
}

// Compares the names as UTF-8 bytes, with letter case, and returns the first match or -1.
int OptionsDialog::rowOfProfile(const QByteArray& name) const
{
    for (int row = 0; row < ui->profileList->count(); ++row)
        if (ui->profileList->item(row)->text().toUtf8() == name)
            return row;
    return -1;
}

// Reads the names from the list widget and not from the settings, in the order in which they are
// shown.
QList<QByteArray> OptionsDialog::profileNames() const
{
    QList<QByteArray> names;
    for (int i = 0; i < ui->profileList->count(); ++i)
        names.append(ui->profileList->item(i)->text().toUtf8());
    return names;
}
