#include "app/ProgramWindows.h"
#include "core/SettingsFile.h"
#include "core/SharedState.h"
#include "ui/QtPrompts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    settingsFile = new SettingsFile(QStringLiteral("pellixtel.ini"));
    initProgramState();
    installQtPrompts();
    createProgramWindows();
    const int result = application.exec();
    destroyProgramWindows();
    delete settingsFile;
    settingsFile = nullptr;
    return result;
}
