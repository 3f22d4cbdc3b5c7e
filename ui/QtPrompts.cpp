#include "ui/QtPrompts.h"

#include "core/Prompts.h"
#include "ui/TrustDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
const QString ProgramTitle = QStringLiteral("PellixTelnet");

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

Prompts::Reply answer(const Prompts::Request& request)
{
    using Prompts::Kind;
    switch (request.kind) {
    case Kind::Message:
        QMessageBox::information(dialogParent(), ProgramTitle, request.text);
        return {};
    case Kind::Error:
        QMessageBox::critical(dialogParent(), QStringLiteral("Error"), request.text);
        return {};
    case Kind::Confirm: {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Confirm"), request.text,
                        QMessageBox::Ok | QMessageBox::Cancel, dialogParent());
        return {box.exec() == QMessageBox::Ok, {}};
    }
    case Kind::Input:
    case Kind::Password: {
        bool ok = false;
        // A prompt may break its line with a lone carriage return, which the label would show as a space.
        QString prompt = request.text;
        prompt.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QString text = QInputDialog::getText(
            dialogParent(), request.caption, prompt,
            request.kind == Kind::Password ? QLineEdit::Password : QLineEdit::Normal, request.initial, &ok);
        return {ok, text};
    }
    case Kind::OpenFile: {
        const QString name =
            QFileDialog::getOpenFileName(dialogParent(), request.caption, request.initial, request.filter);
        return {!name.isEmpty(), name};
    }
    case Kind::SaveFile: {
        const QString name =
            QFileDialog::getSaveFileName(dialogParent(), request.caption, request.initial, request.filter);
        return {!name.isEmpty(), name};
    }
    case Kind::Choice: {
        bool ok = false;
        const QString chosen =
            QInputDialog::getItem(dialogParent(), request.caption, request.text, request.choices, 0, false, &ok);
        return {ok, chosen};
    }
    case Kind::TrustCertificate: {
        TrustDialog dialog(request.certificate, dialogParent());
        dialog.exec();
        return {dialog.answer() != Prompts::TrustAnswer::Cancel, {}, dialog.answer()};
    }
    }
    return {false, {}};
}
} // namespace

void installQtPrompts()
{
    Prompts::setHandler(answer);
}
