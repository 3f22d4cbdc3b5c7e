/*
 * Creates and deletes the windows behind the global form pointers. Form1 must come first among the
 * parented forms: it is the parent of Form2, Form5 and Form6, and Form2 is the parent of NewBot.
 */
#include "app/Windows.h"

#include "app/IniFile.h"
#include "app/SharedState.h"
#include "client/TForm1.h"
#include "client/TForm5.h"
#include "client/TForm6.h"
#include "dialogs/TForm2.h"
#include "dialogs/TForm3.h"
#include "dialogs/TNewBot.h"

#include <QTimer>

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;
TNewBot* NewBot = nullptr;

void CreateStartupWindow()
{
    if (!Form3)
        Form3 = new TForm3();
}

void CreateProgramWindows()
{
    const bool startup = IniFile->ReadString("CONFIG", "STARTUP", "TRUE") == "TRUE";
    if (startup)
        CreateStartupWindow();
    // Records the choice made at start; a Form3 created later does not change it here.
    Vars.StartupCreated = startup;
    Form1 = new TForm1();
    Form1->show();
    Form2 = new TForm2(Form1);
    Form5 = new TForm5(Form1);
    Form6 = new TForm6(Form1);
    NewBot = new TNewBot(Form2);
    if (startup) {
        // Shown when the event loop starts, in front of the main window.
        QTimer::singleShot(0, Form3, [] {
            if (Form3) {
                Form3->show();
                Form3->raise();
                Form3->activateWindow();
            }
        });
    }
}

void DestroyProgramWindows()
{
    delete Form1; // owns the dialogs
    // These forms were deleted along with Form1, so clearing the pointers is enough. Form3 has no
    // parent and is deleted separately.
    Form1 = nullptr;
    Form2 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
    NewBot = nullptr;
    delete Form3;
    Form3 = nullptr;
}
