#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TForm5;
}

// The change-attributes dialog: names a user and lists thirteen user flags to tick. It changes
// nothing; both buttons only close it. Created once, so the ticks stay between openings.
class TForm5 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

private:
    std::unique_ptr<Ui::TForm5> ui;
};
