#pragma once

class TForm1;
class TForm2;
class TForm3;
class TForm5;
class TForm6;
class TNewBot;

// The program's windows: one object of each, created once and kept until the program ends.
extern TForm1* Form1; // main window
extern TForm2* Form2; // options
extern TForm3* Form3; // startup and About; nullptr until created
extern TForm5* Form5; // change attributes
extern TForm6* Form6; // information
extern TNewBot* NewBot;

// Program start from CONFIG/STARTUP on: the startup window when asked for, then the main
// window, the options dialog, the change-attributes, information and new-bot dialogs.
void CreateProgramWindows();
// The startup window, created at start or by the first About.
void CreateStartupWindow();
// Deletes every window (tests build a fresh program for each case).
void DestroyProgramWindows();
