#pragma once

#include <QString>

// Where the main window asks the desktop for the user's attention.
class DesktopAlerts
{
public:
    virtual ~DesktopAlerts() = default;

    // A notification naming who said `line`; choosing it brings the main window forward.
    virtual void showMention(const QString& sender, const QString& line) = 0;
    // The main window's taskbar entry asks for attention until the window is activated.
    virtual void requestAttention() = 0;
};
