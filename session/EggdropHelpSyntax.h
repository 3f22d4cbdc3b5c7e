#pragma once

#include <QByteArrayView>

// The syntax lines of Eggdrop's help texts as recorded in session/data/eggdrop-help-syntax.txt,
// which the build copies into the program (see session/CMakeLists.txt).
QByteArrayView eggdropHelpSyntax();
