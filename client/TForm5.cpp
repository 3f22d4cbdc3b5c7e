/*
 * Builds a fixed-size dialog centred on the primary screen, with a navy label and two buttons that
 * end it.
 */
#include "client/TForm5.h"

#include "ui_TForm5.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
const QColor Navy(0, 0, 128);
}

TForm5::TForm5(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm5>())
{
    ui->setupUi(this);
    // A title bar without buttons: Ok and Cancel are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(411, 314);
    QPalette nickColours = ui->Label2->palette();
    nickColours.setColor(QPalette::WindowText, Navy);
    ui->Label2->setPalette(nickColours);
    // The size must be set before this, as rect() enters the sum: 411 by 314 puts the corner 205
    // left of and 156 above the centre.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TForm5::~TForm5() = default;
