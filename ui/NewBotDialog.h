#pragma once

#include <QDialog>

class BotProfiles;
class ProfileEditor;
struct TelnetLink;
#include <memory>

namespace Ui {
class NewBotDialog;
}

// Adds a bot profile, which becomes the current one in the options dialog. The edits are never
// cleared: each showing shows what they held when the dialog last closed.
class NewBotDialog : public QDialog
{
    Q_OBJECT

public:
    // The new profile goes to `profiles`, and `editor` (the options dialog) shows it.
    NewBotDialog(BotProfiles& profiles, ProfileEditor& editor, QWidget* parent = nullptr);
    ~NewBotDialog() override;

    void onOkClicked();
    // The edits filled from a telnet:// link (its host names the profile), the password empty.
    void showLink(const TelnetLink& link);

signals:
    void profileAdded(const QByteArray& name);

private:
    void addEnteredProfile();

    std::unique_ptr<Ui::NewBotDialog> ui;
    BotProfiles& m_profiles;
    ProfileEditor& m_editor;
};
