#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class UserInfoDialog;
}

// The information dialog, laid out for one user's record (handle, flags, hosts, e-mail...).
// Created once at start; nothing fills or shows it.
class UserInfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UserInfoDialog(QWidget* parent = nullptr);
    ~UserInfoDialog() override;

private:
    std::unique_ptr<Ui::UserInfoDialog> ui;
};
