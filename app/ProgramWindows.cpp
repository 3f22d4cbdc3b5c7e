/*
 * Creates and deletes the windows held in the global pointers below. The main window comes before
 * the dialogs because it is their parent, directly or through the options dialog.
 */
#include "app/ProgramWindows.h"

#include "core/SettingsFile.h"
#include "core/SharedState.h"
#include "ui/MainWindow.h"
#include "ui/NewBotDialog.h"
#include "ui/OptionsDialog.h"
#include "ui/StartupWindow.h"
#include "ui/UserFlagsDialog.h"
#include "ui/UserInfoDialog.h"

#include <QTimer>

MainWindow* mainWindow = nullptr;
OptionsDialog* optionsDialog = nullptr;
StartupWindow* startupWindow = nullptr;
UserFlagsDialog* userFlagsDialog = nullptr;
UserInfoDialog* userInfoDialog = nullptr;
NewBotDialog* newBotDialog = nullptr;

void createStartupWindow()
{
    if (!startupWindow)
        startupWindow = new StartupWindow();
}

void createProgramWindows()
{
    // A missing key counts as TRUE; a value other than exactly TRUE skips the startup window.
    const bool startup = settingsFile->readString("CONFIG", "STARTUP", "TRUE") == "TRUE";
    if (startup)
        createStartupWindow();
    programState.StartupCreated = startup;
    mainWindow = new MainWindow();
    mainWindow->show();
    optionsDialog = new OptionsDialog(mainWindow);
    userFlagsDialog = new UserFlagsDialog(mainWindow);
    userInfoDialog = new UserInfoDialog(mainWindow);
    newBotDialog = new NewBotDialog(optionsDialog);
    if (startup) {
        // Shown when the event loop starts, in front of the main window.
        QTimer::singleShot(0, startupWindow, [] {
            if (startupWindow) {
                startupWindow->show();
                startupWindow->raise();
                startupWindow->activateWindow();
            }
        });
    }
}

void destroyProgramWindows()
{
    delete mainWindow; // owns the dialogs
    // The dialogs went with their parent, so their pointers are just cleared; deleting them again
    // would be a double delete. The startup window was made without a parent and needs its own
    // delete.
    mainWindow = nullptr;
    optionsDialog = nullptr;
    userFlagsDialog = nullptr;
    userInfoDialog = nullptr;
    newBotDialog = nullptr;
    delete startupWindow;
    startupWindow = nullptr;
}
