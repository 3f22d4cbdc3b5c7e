#include "ui/UserInfoDialog.h"

#include "ui_UserInfoDialog.h"

namespace {
// Where the window was designed to appear; its client area is that of a 395 x 367 window with a
// sizeable frame.
const QPoint DesignedPosition(192, 114);
const QColor Navy(0, 0, 128);
} // namespace

UserInfoDialog::UserInfoDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::UserInfoDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    move(DesignedPosition);
    QPalette nameColours = ui->Label2->palette();
    nameColours.setColor(QPalette::WindowText, Navy);
    ui->Label2->setPalette(nameColours);

    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

UserInfoDialog::~UserInfoDialog() = default;
