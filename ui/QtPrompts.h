#pragma once

// Answers the program's prompts with the real Qt dialogs.
void installQtPrompts();
