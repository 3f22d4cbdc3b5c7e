#include "dialogs/TForm3.h"

#include "ui_TForm3.h"

TForm3::TForm3(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
}

TForm3::~TForm3() = default;
