/*
 * Builds the dialog from its generated form and adds no behaviour.
 */
#include "dialogs/TForm2.h"

#include "ui_TForm2.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
}

TForm2::~TForm2() = default;
