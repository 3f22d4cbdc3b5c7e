#pragma once

#include <QString>

class QWidget;

// Where the main window asks the desktop for the user's attention.
class DesktopAlerts
{
public:
    virtual ~DesktopAlerts() = default;

    // A notification of `line` under `title`; choosing it brings `source` (the view the line
    // was shown in) forward. A newer notification of the same source replaces the one before.
    virtual void showMention(QWidget& source, const QString& title, const QString& line) = 0;
    // The main window's taskbar entry asks for attention until the window is activated.
    virtual void requestAttention() = 0;
};
