#pragma once

#include "core/BotProfiles.h"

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
// once, at creation, and keeps its controls' state between showings. The main window's
// on-connect commands read sentencesEdit, awayOnConnectBox and awayReasonEdit straight from it.
class OptionsDialog : public QDialog, public ProfileEditor
{
    Q_OBJECT

public:
    explicit OptionsDialog(QWidget* parent = nullptr);
    ~OptionsDialog() override;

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

    // The profile controls of the first tab.
    void showProfileValues(const BotProfile& bot) override;
    void showProfileName(const QByteArray& name) override;
    void appendProfileName(const QByteArray& name) override;
    void removeFirstProfileName(const QByteArray& name) override;
    QList<QByteArray> profileNames() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void wireControls();
    void applyEnablingRules();
    void loadConsoleModes(const QByteArray& section);
    void loadSentences(const QByteArray& section);
    void loadDoubleClickAction(const QByteArray& section);
    void storeOptions();
    void storeSentences(const QByteArray& section);
    void storeDoubleClickAction(const QByteArray& section);
    QList<QCheckBox*> consoleModeBoxes() const;      // in the order of the console modes
    QList<QRadioButton*> doubleClickButtons() const; // in the order of their keys
    int rowOfProfile(const QByteArray& name) const;  // first row with exactly this name, or -1

    std::unique_ptr<Ui::OptionsDialog> ui;
    // The save dialog's file name: the last one chosen, kept between showings of it.
    QString m_logFileName = QStringLiteral("logging.txt");
};
