#pragma once

#include "app/Program.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

// The program's windows for one test case, created as at program start from the settings file
// as it stands (write CONFIG/STARTUP first to choose whether the startup window comes too),
// and destroyed at the end of the case.
class ProgramWindows
{
public:
    ProgramWindows();

    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    MainWindow* mainWindow() const { return program.mainWindow(); }
    OptionsDialog* optionsDialog() const { return program.optionsDialog(); }
    NewBotDialog* newBotDialog() const { return program.newBotDialog(); }
    StartupWindow* startupWindow() const { return program.startupWindow(); }
    BotProfiles& profiles() { return program.profiles(); }

    Program program;
};

// A control of a window by its name; the test fails when it is missing.
template <typename Control> Control* FindControl(const QWidget* window, const char* name)
{
    Control* control = window ? window->findChild<Control*>(QLatin1String(name)) : nullptr;
    if (!control)
        qFatal("no control named %s", name);
    return control;
}

// The keys of one section of a settings file's text, in file order (section names compared
// without regard to letter case, as the settings file does).
QList<QByteArray> SectionKeys(const QByteArray& content, const QByteArray& section);

// Saves a picture of the window under the build folder's "screenshots", for looking at.
void SaveScreenshot(QWidget& window, const QString& name);
