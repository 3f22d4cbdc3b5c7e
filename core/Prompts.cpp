/*
 * Passes modal questions to one replaceable handler: the public functions build a Request, ask()
 * hands it over and waits for the Reply, and the function turns that into its own result. The
 * handler is shared by the whole program, so setHandler must run before the first question; until
 * then questions come back refused and messages are dropped.
 */
#include "core/Prompts.h"

namespace Prompts {
namespace {
// Built at first use, so a handler can be set even while other files' statics are being
// initialised.
Handler& currentHandler()
{
    static Handler handler;
    return handler;
}

Reply ask(const Request& request)
{
    if (currentHandler())
        return currentHandler()(request);
    // A default Reply is accepted, so the refusal is spelled out: with no handler confirm() gives
    // false.
    return Reply{false, {}, TrustAnswer::Cancel};
}

Request makeRequest(Kind kind, const QString& caption, const QString& text, const QString& initial = {},
                    const QString& filter = {})
{
    Request request;
    request.kind = kind;
    request.caption = caption;
    request.text = text;
    request.initial = initial;
    request.filter = filter;
    return request;
}
} // namespace

void setHandler(Handler handler)
{
    currentHandler() = std::move(handler);
}

void showMessage(const QString& text)
{
    ask(makeRequest(Kind::Message, {}, text));
}

void showError(const QString& text)
{
    ask(makeRequest(Kind::Error, {}, text));
}

bool confirm(const QString& text)
{
    return ask(makeRequest(Kind::Confirm, {}, text)).accepted;
}

bool askText(const QString& caption, const QString& prompt, QString& text)
{
    const Reply reply = ask(makeRequest(Kind::Input, caption, prompt, text));
    // The caller's text is written only on acceptance; a cancelled query leaves it as it was.
    if (!reply.accepted)
        return false;
    text = reply.text;
    return true;
}

bool askPassword(const QString& caption, const QString& prompt, QString& text)
{
    const Reply reply = ask(makeRequest(Kind::Password, caption, prompt));
    if (!reply.accepted)
        return false;
    text = reply.text;
    return true;
}

Reply openFile(const QString& caption, const QString& initial, const QString& filter)
{
    return ask(makeRequest(Kind::OpenFile, caption, {}, initial, filter));
}

Reply saveFile(const QString& caption, const QString& initial, const QString& filter)
{
    return ask(makeRequest(Kind::SaveFile, caption, {}, initial, filter));
}

TrustAnswer askCertificateTrust(const CertificateFacts& certificate)
{
    Request request = makeRequest(Kind::TrustCertificate, QStringLiteral("Certificate"), {});
    request.certificate = certificate;
    const Reply reply = ask(request);
    // A reply that was not accepted counts as Cancel, even if it carries Always.
    return reply.accepted ? reply.trust : TrustAnswer::Cancel;
}

bool askChoice(const QString& caption, const QString& prompt, const QStringList& choices, QString& chosen)
{
    Request request = makeRequest(Kind::Choice, caption, prompt);
    request.choices = choices;
    const Reply reply = ask(request);
    // An accepted text that is not in the list counts as a cancel, so chosen only ever receives
    // one of the choices.
    if (!reply.accepted || !choices.contains(reply.text))
        return false;
    chosen = reply.text;
    return true;
}

} // namespace Prompts
