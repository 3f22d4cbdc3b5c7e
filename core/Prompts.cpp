#include "core/Prompts.h"

namespace Prompts {
namespace {
Handler& currentHandler()
{
    static Handler handler;
    return handler;
}

Reply ask(const Request& request)
{
    if (currentHandler())
        return currentHandler()(request);
    return Reply{false, {}};
}
} // namespace

void setHandler(Handler handler)
{
    currentHandler() = std::move(handler);
}

void showMessage(const QString& text)
{
    ask({Kind::Message, {}, text, {}, {}});
}

void showError(const QString& text)
{
    ask({Kind::Error, {}, text, {}, {}});
}

bool confirm(const QString& text)
{
    return ask({Kind::Confirm, {}, text, {}, {}}).accepted;
}

bool askText(const QString& caption, const QString& prompt, QString& text)
{
    const Reply reply = ask({Kind::Input, caption, prompt, text, {}});
    if (!reply.accepted)
        return false;
    text = reply.text;
    return true;
}

bool askPassword(const QString& caption, const QString& prompt, QString& text)
{
    const Reply reply = ask({Kind::Password, caption, prompt, {}, {}});
    if (!reply.accepted)
        return false;
    text = reply.text;
    return true;
}

Reply openFile(const QString& caption, const QString& initial, const QString& filter)
{
    return ask({Kind::OpenFile, caption, {}, initial, filter});
}

Reply saveFile(const QString& caption, const QString& initial, const QString& filter)
{
    return ask({Kind::SaveFile, caption, {}, initial, filter});
}

} // namespace Prompts
