#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TForm6;
}

// The information dialog, laid out for one user's record (handle, flags, hosts, e-mail...).
// Created once at start; nothing fills or shows it.
class TForm6 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

private:
    std::unique_ptr<Ui::TForm6> ui;
};
