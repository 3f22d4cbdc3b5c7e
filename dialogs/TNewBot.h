#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TNewBot;
}

class TNewBot : public QDialog
{
    Q_OBJECT

public:
    explicit TNewBot(QWidget* parent = nullptr);
    ~TNewBot() override;

private:
    std::unique_ptr<Ui::TNewBot> ui;
};
