#pragma once

#include <QString>

class QCheckBox;
class QLineEdit;

// What the profile dialogs' TLS controls do alike.

// A port typed "+PORT", the bots' own notation for a TLS port, ticks the "Use TLS" box; the
// text stays as typed and the profile store drops the "+".
void tickTlsForPlusPort(QCheckBox& useTlsBox, const QString& portText);

// Asks for a PEM file, starting from the edit's file name; a chosen file replaces it.
void choosePemFile(QLineEdit& edit, const QString& caption);
