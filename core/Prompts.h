#pragma once

#include "core/CertificateFacts.h"
#include "core/PlatformError.h"

#include <QString>
#include <QStringList>
#include <functional>

// Every modal question and message of the program passes through here. The program installs
// handlers that open the real Qt dialogs; tests install a script that answers without a window.
namespace Prompts {

// Password is an input query whose text is hidden as it is typed.
// TrustCertificate asks whether to trust a bot's certificate: always, this once, or not.
// Choice asks for one of a list of texts.
enum class Kind { Message, Error, Confirm, Input, Password, OpenFile, SaveFile, TrustCertificate, Choice };

enum class TrustAnswer { Cancel, Once, Always };

struct Request
{
    Kind kind = Kind::Message;
    QString caption;
    QString text;                 // message, question, or the prompt of an input query
    QString initial;              // initial text of an input query, or file name of a file dialog
    QString filter;               // file dialogs only
    CertificateFacts certificate; // the trust question only
    QStringList choices;          // the choice only
};

struct Reply
{
    bool accepted = true;
    QString text; // the confirmed text of an input query, or the chosen file name
    TrustAnswer trust = TrustAnswer::Cancel;
};

using Handler = std::function<Reply(const Request&)>;

void setHandler(Handler handler);

void showMessage(const QString& text);
void showError(const QString& text);
bool confirm(const QString& text);
// Input query: returns false when cancelled; on OK `text` holds what the user confirmed.
bool askText(const QString& caption, const QString& prompt, QString& text);
// The same for a password, which the query does not show; `text` is empty when asked.
bool askPassword(const QString& caption, const QString& prompt, QString& text);
Reply openFile(const QString& caption, const QString& initial, const QString& filter);
Reply saveFile(const QString& caption, const QString& initial, const QString& filter);
TrustAnswer askCertificateTrust(const CertificateFacts& certificate);
// One of `choices`: returns false when cancelled; on OK `chosen` holds the choice.
bool askChoice(const QString& caption, const QString& prompt, const QStringList& choices, QString& chosen);

// Runs a handler body; a PlatformError stops it and is shown in an error box.
template <typename Body> void reportPlatformErrors(Body&& body)
{
    try {
        body();
    } catch (const PlatformError& error) {
        showError(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace Prompts
