#include "dialogs/TNewBot.h"

#include "ui_TNewBot.h"

TNewBot::TNewBot(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TNewBot>())
{
    ui->setupUi(this);
}

TNewBot::~TNewBot() = default;
