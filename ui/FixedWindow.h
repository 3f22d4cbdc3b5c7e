#pragma once

#include <QSize>
#include <Qt>

class QWidget;

// A dialog window of fixed client size with only the given title-bar buttons, centred on the
// screen. Placing it here also keeps Qt from moving it over its parent when it is shown.
void setUpFixedWindow(QWidget& window, QSize clientSize, Qt::WindowFlags titleBarButtons);
