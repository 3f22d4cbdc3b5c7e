#include "app/IniFile.h"
#include "app/QtPrompts.h"
#include "app/SharedState.h"
#include "app/Windows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    IniFile = new TIniFile(QStringLiteral("pellixtel.ini"));
    InitVars();
    InstallQtPrompts();
    CreateProgramWindows();
    const int result = application.exec();
    DestroyProgramWindows();
    delete IniFile;
    IniFile = nullptr;
    return result;
}
