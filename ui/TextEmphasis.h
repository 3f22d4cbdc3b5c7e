#pragma once

class QLabel;

// Bold and navy, on the desktop's font: how the user dialogs show the name they are about.
void emphasiseUserName(QLabel& label);
// Bold, on the desktop's font: the headings of the user dialogs.
void makeBold(QLabel& label);
// The desktop's font made half as large again.
void enlargeFont(QLabel& label);
