/*
 * Ties a dialog's TLS controls together with signal connections. Typing in the port edit can tick
 * the box, the box's toggled signal enables or disables the certificate rows, and each browse
 * button fills its own edit. The connections use the box as context, so they end when it is
 * destroyed.
 */
#include "ui/TlsControls.h"

#include "core/BotAddress.h"
#include "core/Prompts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace {
QString pemFileFilter()
{
    return QCoreApplication::translate("TlsControls", "PEM files (*.pem *.crt *.key);;All files (*)");
}

void choosePemFile(QLineEdit& edit, const QString& caption)
{
    const Prompts::Reply reply = Prompts::openFile(caption, edit.text(), pemFileFilter());
    // A cancelled dialog or an empty name leaves the edit as it was.
    if (reply.accepted && !reply.text.isEmpty())
        edit.setText(reply.text);
}

void enableClientCertificateRows(const TlsControls& controls)
{
    const bool ticked = controls.useTlsBox->isChecked();
    for (QWidget* control :
         {controls.clientCertificateLabel, static_cast<QWidget*>(controls.clientCertificateEdit),
          static_cast<QWidget*>(controls.browseClientCertificateButton), controls.clientKeyLabel,
          static_cast<QWidget*>(controls.clientKeyEdit), static_cast<QWidget*>(controls.browseClientKeyButton)})
        control->setEnabled(ticked);
}
} // namespace

void wireTlsControls(const TlsControls& controls)
{
    QCheckBox* box = controls.useTlsBox;
    // textEdited reports the user's typing but not setText, so filling the edit from code does not
    // tick the box. Nothing here unticks it when the port changes back.
    QObject::connect(controls.portEdit, &QLineEdit::textEdited, box, [box](const QString& text) {
        if (portMeansTls(text.toUtf8()))
            box->setChecked(true);
    });
    // The struct of pointers is captured by value, so the caller's struct need not outlive this
    // call; the widgets must.
    QObject::connect(box, &QCheckBox::toggled, box, [controls] { enableClientCertificateRows(controls); });
    QObject::connect(controls.browseClientCertificateButton, &QAbstractButton::clicked, box,
                     [edit = controls.clientCertificateEdit] {
                         choosePemFile(*edit, QCoreApplication::translate("TlsControls", "Client certificate"));
                     });
    QObject::connect(controls.browseClientKeyButton, &QAbstractButton::clicked, box, [edit = controls.clientKeyEdit] {
        choosePemFile(*edit, QCoreApplication::translate("TlsControls", "Client key"));
    });
    // toggled comes only with a change, so the box's present state has to be applied by hand.
    enableClientCertificateRows(controls);
}
