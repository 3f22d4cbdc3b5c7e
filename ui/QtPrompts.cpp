/*
 * Turns each prompt request into a modal Qt dialog and its outcome into a reply. installQtPrompts
 * registers answer as the handler; answer picks the dialog by the request's kind and blocks until
 * the user closes it. Nothing is kept between prompts.
 */
#include "ui/QtPrompts.h"

#include "core/Prompts.h"
#include "ui/TrustDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace {
const QString ProgramTitle = QStringLiteral("PellixTelnet");

// Looked up anew for each dialog, so a prompt raised from within another dialog is parented to
// that one. It is null when no window of the program is active.
QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

// Texts may hold what a bot, a nick or a certificate said: every box shows them as plain text,
// so that no markup of theirs is drawn and no link of theirs opens.
bool showBox(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, dialogParent());
    box.setTextFormat(Qt::PlainText);
    // Cancel, Escape and closing the box all count as a refusal. The Message and Error kinds
    // ignore this result.
    return box.exec() == QMessageBox::Ok;
}

Prompts::Reply answer(const Prompts::Request& request)
{
    using Prompts::Kind;
    switch (request.kind) {
    case Kind::Message:
        showBox(QMessageBox::Information, ProgramTitle, request.text, QMessageBox::Ok);
        return {};
    case Kind::Error:
        showBox(QMessageBox::Critical, QCoreApplication::translate("QtPrompts", "Error"), request.text,
                QMessageBox::Ok);
        return {};
    case Kind::Confirm:
        return {showBox(QMessageBox::NoIcon, QCoreApplication::translate("QtPrompts", "Confirm"), request.text,
                        QMessageBox::Ok | QMessageBox::Cancel),
                {}};
    case Kind::Input:
    case Kind::Password: {
        // A prompt may break its line with a lone carriage return, which the label would show as a space.
        QString prompt = request.text;
        // The pair is replaced first: done the other way round, "\r\n" would become two line
        // breaks.
        prompt.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QInputDialog dialog(dialogParent());
        dialog.setWindowTitle(request.caption);
        dialog.setLabelText(prompt);
        for (QLabel* label : dialog.findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
        dialog.setTextEchoMode(request.kind == Kind::Password ? QLineEdit::Password : QLineEdit::Normal);
        dialog.setTextValue(request.initial);
        const bool ok = dialog.exec() == QDialog::Accepted;
        // The flag tells an accepted empty text from a cancelled dialog, as the string is empty in
        // both cases.
        return {ok, ok ? dialog.textValue() : QString()};
    }
    case Kind::OpenFile: {
        const QString name =
            QFileDialog::getOpenFileName(dialogParent(), request.caption, request.initial, request.filter);
        // Qt returns an empty name when the file dialog is cancelled, so the name itself decides
        // the flag.
        return {!name.isEmpty(), name};
    }
    case Kind::SaveFile: {
        const QString name =
            QFileDialog::getSaveFileName(dialogParent(), request.caption, request.initial, request.filter);
        return {!name.isEmpty(), name};
    }
    case Kind::Choice: {
        bool ok = false;
        // The first choice is preselected and the list is not editable, so only an offered entry
        // can come back. Only ok tells whether it was accepted.
        const QString chosen =
            QInputDialog::getItem(dialogParent(), request.caption, request.text, request.choices, 0, false, &ok);
        return {ok, chosen};
    }
    case Kind::TrustCertificate: {
        TrustDialog dialog(request.certificate, dialogParent());
        dialog.exec();
        // Every answer but Cancel sets the flag; the caller reads from the third field which one
        // it was.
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
