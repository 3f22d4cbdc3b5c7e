#pragma once

#include <QString>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QWidget;

// The TLS controls that the profile dialogs share.
struct TlsControls
{
    QLineEdit* portEdit;
    QCheckBox* useTlsBox;
    QWidget* clientCertificateLabel;
    QLineEdit* clientCertificateEdit;
    QAbstractButton* browseClientCertificateButton;
    QWidget* clientKeyLabel;
    QLineEdit* clientKeyEdit;
    QAbstractButton* browseClientKeyButton;
};

// Gives the controls their rules, and applies them once:
//  - a port typed "+PORT", the bots' own notation for a TLS port, ticks "Use TLS" (the text
//    stays as typed; the profile store drops the "+");
//  - the client certificate rows are enabled only while "Use TLS" is ticked;
//  - the browse buttons ask for a PEM file, starting from the edit's file name.
void wireTlsControls(const TlsControls& controls);
