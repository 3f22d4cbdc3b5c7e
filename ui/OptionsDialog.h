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
// on-connect commands read Memo2, CheckBox14 and Edit4 straight from it.
class OptionsDialog : public QDialog, public ProfileEditor
{
    Q_OBJECT

public:
    explicit OptionsDialog(QWidget* parent = nullptr);
    ~OptionsDialog() override;

    // Handlers, connected to their controls and events.
    void FormCreate();
    void FormShow();
    void Button1Click();
    void Button5Click();
    void Button6Click();
    void ListBox2Click();
    void Button8Click();
    void Button4Click();
    void Button3Click();
    void CheckBox14Click();
    void CheckBox16Click();
    void CheckBox19Click();
    void CheckBox20Click();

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
    QList<QCheckBox*> consoleBoxes() const;          // in the order of the console modes
    QList<QRadioButton*> doubleClickButtons() const; // in the order of their keys
    int rowOfProfile(const QByteArray& name) const;  // first row with exactly this name, or -1

    std::unique_ptr<Ui::OptionsDialog> ui;
    // The save dialog's file name: the last one chosen, kept between showings of it.
    QString m_logFileName = QStringLiteral("logging.txt");
};
