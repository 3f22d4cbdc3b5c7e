#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TNewBot;
}

// Adds a bot profile, which becomes the current one in the options dialog. The edits are never
// cleared: each showing shows what they held when the dialog last closed.
class TNewBot : public QDialog
{
    Q_OBJECT

public:
    explicit TNewBot(QWidget* parent = nullptr);
    ~TNewBot() override;

    void Button1Click();

private:
    void addProfile();

    std::unique_ptr<Ui::TNewBot> ui;
};
