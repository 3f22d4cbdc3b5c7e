/*
 * Builds the user flags dialog from its form, adjusts fonts and window flags, and centres it on
 * the primary screen. The tick boxes hold the only state; callers reach them through flagBoxes.
 */
#include "ui/UserFlagsDialog.h"

#include "ui/TextEmphasis.h"
#include "ui_UserFlagsDialog.h"

#include <QGuiApplication>
#include <QScreen>

UserFlagsDialog::UserFlagsDialog(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::UserFlagsDialog>())
{
    ui->setupUi(this);
    // A title bar without buttons: Ok and Cancel are the ways out. The layout fixes the size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    emphasiseUserName(*ui->userNameLabel);
    makeBold(*ui->descriptionHeader);
    makeBold(*ui->flagHeader);
    for (QLabel* letter :
         {ui->opFlagLetter, ui->masterFlagLetter, ui->ownerFlagLetter, ui->botnetMasterFlagLetter, ui->xferFlagLetter,
          ui->janitorFlagLetter, ui->partyLineFlagLetter, ui->commonFlagLetter, ui->unsharedFlagLetter,
          ui->botFlagLetter, ui->deopFlagLetter, ui->friendFlagLetter, ui->kickFlagLetter})
        enlargeFont(*letter);
    // Applies the layout now, so that rect() below includes the enlarged fonts.
    layout()->activate();
    // A 400 by 300 dialog has its centre at (199, 149); on a screen centred at (960, 520) it moves
    // to (761, 371). Without a screen it is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

UserFlagsDialog::~UserFlagsDialog() = default;

void UserFlagsDialog::setUserName(const QString& name)
{
    ui->userNameLabel->setText(name);
}

// The order matches the flag letters in the constructor, and callers may rely on positions.
QList<QCheckBox*> UserFlagsDialog::flagBoxes() const
{
    return {ui->opFlagBox,      ui->masterFlagBox,    ui->ownerFlagBox,  ui->botnetMasterFlagBox, ui->xferFlagBox,
            ui->janitorFlagBox, ui->partyLineFlagBox, ui->commonFlagBox, ui->unsharedFlagBox,     ui->botFlagBox,
            ui->deopFlagBox,    ui->friendFlagBox,    ui->kickFlagBox};
}
