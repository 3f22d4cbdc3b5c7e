/*
 * Gives a window its flags, a size that cannot change and a place centred on the primary screen;
 * the centring needs the size set first.
 */
#include "ui/FixedWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void setUpFixedWindow(QWidget& window, QSize clientSize, Qt::WindowFlags titleBarButtons)
{
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint | titleBarButtons);
    window.setFixedSize(clientSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}
