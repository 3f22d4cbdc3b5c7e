/*
 * Sets up the user info dialog at a fixed position, with a title bar without buttons and an Ok
 * button that accepts it.
 */
#include "ui/UserInfoDialog.h"

#include "ui/TextEmphasis.h"
#include "ui_UserInfoDialog.h"

namespace {
// Where the window was designed to appear.
const QPoint DesignedPosition(192, 114);
} // namespace

UserInfoDialog::UserInfoDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::UserInfoDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    move(DesignedPosition);
    emphasiseUserName(*ui->userNameLabel);
    // Computes the layout now, with the emphasised name's font.
    layout()->activate();

    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
}

UserInfoDialog::~UserInfoDialog() = default;
