#include "client/TForm5.h"

#include "ui_TForm5.h"

TForm5::TForm5(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm5>())
{
    ui->setupUi(this);
}

TForm5::~TForm5() = default;
