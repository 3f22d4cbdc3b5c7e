#include "ui/UserFlagsDialog.h"

#include "ui_UserFlagsDialog.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
const QColor Navy(0, 0, 128);
}

UserFlagsDialog::UserFlagsDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::UserFlagsDialog>())
{
    ui->setupUi(this);
    // A title bar without buttons: Ok and Cancel are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(411, 314);
    QPalette nickColours = ui->Label2->palette();
    nickColours.setColor(QPalette::WindowText, Navy);
    ui->Label2->setPalette(nickColours);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

UserFlagsDialog::~UserFlagsDialog() = default;
