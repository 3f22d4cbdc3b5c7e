#include "ui/TlsControls.h"

#include "core/BotAddress.h"
#include "core/Prompts.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {
const QString PemFileFilter = QStringLiteral("PEM files (*.pem *.crt *.key);;All files (*)");
} // namespace

void tickTlsForPlusPort(QCheckBox& useTlsBox, const QString& portText)
{
    if (portMeansTls(portText.toUtf8()))
        useTlsBox.setChecked(true);
}

void choosePemFile(QLineEdit& edit, const QString& caption)
{
    const Prompts::Reply reply = Prompts::openFile(caption, edit.text(), PemFileFilter);
    if (reply.accepted && !reply.text.isEmpty())
        edit.setText(reply.text);
}
