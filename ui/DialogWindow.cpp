/*
 * Sets a window's flags, size and position, in that order, since centring it on the primary screen
 * needs its final size.
 */
#include "ui/DialogWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void setUpDialogWindow(QWidget& window, Qt::WindowFlags titleBarButtons)
{
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | titleBarButtons);
    window.resize(window.size().expandedTo(window.minimumSizeHint()));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}
