#pragma once

#include <QDialog>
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
    explicit NewBotDialog(QWidget* parent = nullptr);
    ~NewBotDialog() override;

    void onOkClicked();

private:
    void addEnteredProfile();

    std::unique_ptr<Ui::NewBotDialog> ui;
};
