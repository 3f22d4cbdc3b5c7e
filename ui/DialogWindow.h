#pragma once

#include <Qt>

class QWidget;

// A resizable dialog window with only the given title-bar buttons, at least as large as its
// layout needs and centred on the screen. Placing it here also keeps Qt from moving it over
// its parent when it is shown.
void setUpDialogWindow(QWidget& window, Qt::WindowFlags titleBarButtons);
