#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class UserFlagsDialog;
}

// The change-attributes dialog: names a user and lists thirteen user flags to tick. It changes
// nothing; both buttons only close it. Created once, so the ticks stay between openings.
class UserFlagsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UserFlagsDialog(QWidget* parent = nullptr);
    ~UserFlagsDialog() override;

private:
    std::unique_ptr<Ui::UserFlagsDialog> ui;
};
