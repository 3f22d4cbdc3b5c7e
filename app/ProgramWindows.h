#pragma once

class MainWindow;
class OptionsDialog;
class StartupWindow;
class UserFlagsDialog;
class UserInfoDialog;
class NewBotDialog;

// The program's windows: one object of each, created once and kept until the program ends.
extern MainWindow* mainWindow;           // main window
extern OptionsDialog* optionsDialog;     // options
extern StartupWindow* startupWindow;     // startup and About; nullptr until created
extern UserFlagsDialog* userFlagsDialog; // change attributes
extern UserInfoDialog* userInfoDialog;   // information
extern NewBotDialog* newBotDialog;

// Program start from CONFIG/STARTUP on: the startup window when asked for, then the main
// window, the options dialog, the change-attributes, information and new-bot dialogs.
void createProgramWindows();
// The startup window, created at start or by the first About.
void createStartupWindow();
// Deletes every window (tests build a fresh program for each case).
void destroyProgramWindows();
