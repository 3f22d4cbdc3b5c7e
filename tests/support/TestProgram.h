#pragma once

#include "app/Program.h"
#include "ui/BotTab.h"
#include "ui/MainWindow.h"

// The whole program for one test case, built as at program start from the settings file as it
// stands (write CONFIG/STARTUP first to choose whether the startup window comes too), and
// destroyed at the end of the case. Every fixture that needs the program builds it here.
class TestProgram
{
public:
    TestProgram();

    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    MainWindow* mainWindow() const { return program.mainWindow(); }
    OptionsDialog* optionsDialog() const { return program.optionsDialog(); }
    NewBotDialog* newBotDialog() const { return program.newBotDialog(); }
    StartupWindow* startupWindow() const { return program.startupWindow(); }
    UserFlagsDialog* userFlagsDialog() const { return program.userFlagsDialog(); }
    UserInfoDialog* userInfoDialog() const { return program.userInfoDialog(); }
    BotProfiles& profiles() { return program.profiles(); }
    // The tab in front and its bot's session, which tests drive directly.
    BotTab& tab() const { return *mainWindow()->currentTab(); }
    BotSession& botSession() const { return tab().botSession(); }

    Program program;
};
