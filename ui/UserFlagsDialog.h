#pragma once

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class UserFlagsDialog;
}

class QCheckBox;

// The change-attributes dialog: names a user and lists thirteen user flags to tick. It changes
// nothing; both buttons only close it. Created once, so the ticks stay between openings.
class UserFlagsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UserFlagsDialog(QWidget* parent = nullptr);
    ~UserFlagsDialog() override;

    void setUserName(const QString& name);
    // The flags' boxes from top to bottom.
    QList<QCheckBox*> flagBoxes() const;

private:
    std::unique_ptr<Ui::UserFlagsDialog> ui;
};
