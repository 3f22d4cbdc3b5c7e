/*
 * Edits a copy of the look in its controls and hands it to ViewLook when the dialog is accepted.
 * The dialog's Show event loads the controls through showLook(), and chosen() does the reverse.
 * The font is held as a string apart from the size box, and the zoom is not shown as such: it is
 * the difference between the box and the font's own size.
 */
#include "ui/ViewOptionsPage.h"

#include "ui_ViewOptionsPage.h"

#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>

namespace {
int pointsOf(const QFont& font)
{
    return font.pointSize() > 0 ? font.pointSize() : 10;
}
} // namespace

ViewOptionsPage::ViewOptionsPage(ViewLook& look, QDialog& dialog)
    : ui(std::make_unique<Ui::ViewOptionsPage>()), m_look(look)
{
    ui->setupUi(this);
    connect(ui->showTimesBox, &QCheckBox::toggled, ui->timeFormatBox, &QWidget::setEnabled);
    connect(ui->chooseFontButton, &QPushButton::clicked, this, &ViewOptionsPage::chooseFont);
    connect(ui->fixedFontButton, &QPushButton::clicked, this, [this] {
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The string carries the font's own size, and showFont() puts that size in the box, so
        // picking this font resets the zoom to 0.
        m_font = fixed.toString();
        showFont(fixed);
    });
    connect(ui->defaultFontButton, &QPushButton::clicked, this, [this] {
        m_font.clear();
        showFont(m_look.baseFont(m_font));
    });
    // The page watches the dialog itself, since it is the dialog's showing that must reload the
    // controls.
    dialog.installEventFilter(this);
    connect(&dialog, &QDialog::accepted, this, [this] {
        // Before the first showing the controls hold their initial values, which would overwrite
        // the user's look.
        if (m_shown)
            m_look.change(chosen());
    });
}

ViewOptionsPage::~ViewOptionsPage() = default;

ViewLookSettings ViewOptionsPage::chosen() const
{
    ViewLookSettings settings;
    // The box's entries must stand in the order of the enum: Desktop, Light, Dark.
    settings.theme = Theme(ui->themeBox->currentIndex());
    settings.showTimes = ui->showTimesBox->isChecked();
    settings.timesWithSeconds = ui->timeFormatBox->currentIndex() == 1;
    settings.nickColours = ui->nickColoursBox->isChecked();
    settings.font = m_font;
    // A 12-point font with 15 in the box gives zoom 3; showLook() adds the two up again.
    settings.zoom = ui->fontSizeBox->value() - pointsOf(m_look.baseFont(m_font));
    return settings;
}

bool ViewOptionsPage::eventFilter(QObject* watched, QEvent* event)
{
    // Each showing of the dialog starts from the look in use: what was left unsaved is gone.
    if (event->type() == QEvent::Show) {
        showLook(m_look.settings());
        m_shown = true;
    }
    return QWidget::eventFilter(watched, event);
}

void ViewOptionsPage::showLook(const ViewLookSettings& settings)
{
    ui->themeBox->setCurrentIndex(int(settings.theme));
    ui->showTimesBox->setChecked(settings.showTimes);
    ui->timeFormatBox->setCurrentIndex(settings.timesWithSeconds ? 1 : 0);
    // toggled fires only when the check state changes, so the format box is set here explicitly as
    // well.
    ui->timeFormatBox->setEnabled(settings.showTimes);
    ui->nickColoursBox->setChecked(settings.nickColours);
    m_font = settings.font;
    const QFont font = m_look.baseFont(m_font);
    ui->fontNameLabel->setText(font.family());
    ui->fontSizeBox->setValue(pointsOf(font) + settings.zoom);
}

void ViewOptionsPage::showFont(const QFont& font)
{
    ui->fontNameLabel->setText(font.family());
    ui->fontSizeBox->setValue(pointsOf(font));
}

void ViewOptionsPage::chooseFont()
{
    QFont current = m_look.baseFont(m_font);
    // Opens the font dialog at the size on show, zoom included. Cancelling leaves the page as it
    // was.
    current.setPointSize(ui->fontSizeBox->value());
    bool chosen = false;
    QFont font = QFontDialog::getFont(&chosen, current, this, tr("Font of the views"));
    if (!chosen)
        return;
    const int points = pointsOf(font);
    // The chosen size becomes the font's own, and the box shows the same number, so chosen()
    // yields zoom 0.
    m_font = font.toString();
    ui->fontNameLabel->setText(font.family());
    ui->fontSizeBox->setValue(points);
}
