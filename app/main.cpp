#include "app/Program.h"
#include "ui/QtPrompts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    installQtPrompts();
    Program program;
    program.createWindows();
    return application.exec();
}
