/*
 * Builds a dialog from its form and adds no behaviour.
 */
#include "client/TForm6.h"

#include "ui_TForm6.h"

TForm6::TForm6(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);
}

TForm6::~TForm6() = default;
