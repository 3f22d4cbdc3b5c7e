/*
 * Turns typing, button clicks and keys in a search bar into signals, and leaves the searching and
 * closing to the receiver. An event filter on the text field catches Enter and Escape before the
 * field handles them, and emits the same signals as the buttons.
 */
#include "ui/FindBar.h"

#include "ui_FindBar.h"

#include <QKeyEvent>
#include <QToolButton>

FindBar::FindBar(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui::FindBar>())
{
    ui->setupUi(this);
    // The clear button Qt puts in the line has no name for a screen reader to say.
    for (QToolButton* button : ui->findEdit->findChildren<QToolButton*>())
        button->setAccessibleName(tr("Clear"));
    ui->findEdit->installEventFilter(this);
    connect(ui->findEdit, &QLineEdit::textChanged, this, &FindBar::textChanged);
    connect(ui->nextButton, &QToolButton::clicked, this, &FindBar::nextRequested);
    connect(ui->previousButton, &QToolButton::clicked, this, &FindBar::previousRequested);
    connect(ui->closeButton, &QToolButton::clicked, this, &FindBar::closeRequested);
}

FindBar::~FindBar() = default;

QString FindBar::text() const
{
    return ui->findEdit->text();
}

void FindBar::start()
{
    show();
    // The bar may share its area with sibling widgets, so it has to come above them.
    raise();
    ui->findEdit->selectAll();
    ui->findEdit->setFocus();
}

void FindBar::setMatchNote(const QString& note)
{
    ui->matchLabel->setText(note);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->findEdit || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key->modifiers() & Qt::ShiftModifier)
            emit previousRequested();
        else
            emit nextRequested();
        // True ends the key press here, so that neither the field nor a parent acts on it too.
        return true;
    case Qt::Key_Escape:
        emit closeRequested();
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}
