#pragma once

#include "core/BotProfiles.h"
#include "core/ProfileOptions.h"
#include "core/SettingKeys.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

namespace Ui {
class OptionsDialog;
}

class QCheckBox;
class QRadioButton;
class QShowEvent;

// The options dialog: the bot profiles and the options of the current profile. It is loaded
// once, at creation, and keeps its controls' state between showings.
class OptionsDialog : public QDialog, public ProfileEditor
{
    Q_OBJECT

public:
    // Edits the profiles and the current profile's options in their settings file.
    explicit OptionsDialog(BotProfiles& profiles, QWidget* parent = nullptr);
    ~OptionsDialog() override;

    // The dialog that "New bot" opens.
    void setNewBotDialog(QDialog* dialog);
    // A connection to the profile the dialog shows takes the on-connect sentences and the away
    // choice from the controls, saved or not.
    void applyConnectControls(ProfileOptions& options) const;
    // A page of options kept elsewhere, after the dialog's own.
    void addPage(QWidget* page, const QString& title);

    // Handlers, connected to their controls and events.
    void loadSettings();
    void onShown();
    void onOkClicked();
    void onSaveProfileClicked();
    void onRemoveBotClicked();
    void onProfileChosen();
    void onNewBotClicked();
    void onAboutClicked();
    void onBrowseLogFileClicked();
    void onAwayOnConnectToggled();
    void onRevengeToggled();
    void onAutoDisconnectToggled();
    void onLogMessagesToggled();
    void onForgetCertificateClicked();

    // The profile controls of the first tab.
    void showProfileValues(const BotProfile& bot) override;
    void showProfileName(const QByteArray& name) override;
    void appendProfileName(const QByteArray& name) override;
    void removeFirstProfileName(const QByteArray& name) override;
    QList<QByteArray> profileNames() const override;

signals:
    // The main window's bot-name label should show this.
    void botLabelChanged(const QByteArray& name);
    // The profile keeps no input history between runs: what it kept is to be deleted.
    void historyTurnedOff(const QByteArray& profileName);
    // About was pressed: the startup window shows itself over this dialog.
    void aboutRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void wireControls();
    void showPassword(const BotProfile& bot);
    void showPasswordOnceRead();
    void applyEnablingRules();
    void loadConsoleModes(const QByteArray& section);
    void loadSentences(const QByteArray& section);
    void loadDoubleClickAction(const QByteArray& section);
    void storeOptions();
    void storeSentences(const QByteArray& section);
    void storeDoubleClickAction(const QByteArray& section);
    void storeForgottenCertificate();
    QList<QCheckBox*> consoleModeBoxes() const;      // in the order of the console modes
    QList<QRadioButton*> doubleClickButtons() const; // in the order of the double-click actions
    int rowOfProfile(const QByteArray& name) const;  // first row with exactly this name, or -1
    bool readFlag(const SettingKey& key, const QByteArray& section) const;
    QString readText(const SettingKey& key, const QByteArray& section) const;
    void writeFlag(const SettingKey& key, const QByteArray& section, bool flag);
    void writeText(const SettingKey& key, const QByteArray& section, const QString& text);

    std::unique_ptr<Ui::OptionsDialog> ui;
    BotProfiles& m_profiles;
    QDialog* m_newBotDialog = nullptr;
    // The save dialog's file name: the last one chosen, kept between showings of it.
    QString m_logFileName = QStringLiteral("logging.txt");
    // "Forget" was pressed for the shown profile's trusted certificate: the next OK or Save
    // stores the profile without it.
    bool m_certificateForgotten = false;
};
