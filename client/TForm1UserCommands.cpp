// The user list's popup menu: ignore and listen, and the bot commands on the selected user.
#include "app/Prompts.h"
#include "app/SharedState.h"
#include "app/TextHelpers.h"
#include "app/Windows.h"
#include "client/SingleLine.h"
#include "client/TForm1.h"
#include "client/TForm5.h"
#include "ui_TForm1.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>

namespace {
// One list entry cut at its first '@', kept beside the uncut text that commands for other bots
// need.
struct UserEntry
{
    QByteArray entry;
    QByteArray nick;
    QByteArray bot;
};

UserEntry split(const QByteArray& entry)
{
    // The bot is everything after the first '@': "joe@hub@x" gives "hub@x". Without an '@' it is
    // empty, and so equals Vars.BotName only when that is empty too.
    const qsizetype at = entry.indexOf('@');
    return {entry, WordOf(entry, '@', 1), at < 0 ? QByteArray() : entry.mid(at + 1)};
}

// Tells the user itself when the test fails, so callers just stop. The comparison is exact, letter
// case included.
bool onOurBot(const UserEntry& user)
{
    if (user.bot == Vars.BotName)
        return true;
    Prompts::showMessage(QStringLiteral("This person is not on the same bot that yours"));
    return false;
}

// What the user confirmed in a prompt, cut to one line; false when cancelled.
bool askValue(const QString& caption, const QString& prompt, QByteArray& value)
{
    QString text;
    if (!Prompts::askText(caption, prompt, text))
        return false;
    // Emptiness is not tested here; Boot1Click, for one, takes an empty reason as none given. On a
    // cancel the caller's value stays untouched.
    value = FirstLineOf(text);
    return true;
}

QString latin(const QByteArray& text)
{
    return QString::fromLatin1(text);
}

void tellNoUserSelected()
{
    Prompts::showMessage(QStringLiteral("Select a user in the list first."));
}
} // namespace

// Needs ui->ListBox1 to exist already, since the last step hooks its viewport. The menu is a child
// of the form, which deletes it.
void TForm1::createPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [](QMenu* menu, const char* name, const QString& caption, void (TForm1::*handler)(),
                         TForm1* form) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        // Host1 passes no handler: it is listed, but disabled and connected to nothing.
        if (handler)
            QObject::connect(action, &QAction::triggered, form, handler);
        return action;
    };
    item(PopupMenu1, "Whois1", QStringLiteral("Whois"), &TForm1::Whois1Click, this);
    item(PopupMenu1, "Note1", QStringLiteral("Note"), &TForm1::Note1Click, this);
    item(PopupMenu1, "Boot1", QStringLiteral("Boot"), &TForm1::Boot1Click, this);
    QMenu* change = PopupMenu1->addMenu(QStringLiteral("Change"));
    change->setObjectName(QStringLiteral("ChangeMenu"));
    change->menuAction()->setObjectName(QStringLiteral("Chattr1"));
    item(change, "Host1", QStringLiteral("Host"), nullptr, this)->setEnabled(false);
    item(change, "Info1", QStringLiteral("Info"), &TForm1::Info1Click, this);
    item(change, "EMail1", QStringLiteral("E-Mail"), &TForm1::EMail1Click, this);
    item(change, "Flags1", QStringLiteral("Flags"), &TForm1::Flags1Click, this);
    item(change, "Nick1", QStringLiteral("Nick"), &TForm1::Nick1Click, this);
    item(PopupMenu1, "SendFile1", QStringLiteral("Send File"), &TForm1::SendFile1Click, this);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    // Kept in a member because its caption changes with the selection and Ignore1Click reads that
    // caption back.
    Ignore2 = item(PopupMenu1, "Ignore2", QStringLiteral("Ignore"), &TForm1::Ignore1Click, this);
    // aboutToShow comes before the menu appears, so the caption already fits the selection by
    // then.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm1::PopupMenu1Popup);
    // The right mouse button opens the menu without changing the selection.
    ui->ListBox1->viewport()->installEventFilter(this);
}

void TForm1::showPopupMenu(const QPoint& position)
{
    // popup returns at once; the choice arrives later through the triggered signal of the action.
    // It wants screen coordinates, hence the mapping.
    PopupMenu1->popup(ui->ListBox1->viewport()->mapToGlobal(position));
}

bool TForm1::rightButtonOnUserList(QObject* watched, QEvent* event) const
{
    if (watched != ui->ListBox1->viewport())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    // The cast holds only because the types let through above are all QMouseEvents. button() is
    // the button that caused the event, not those held down.
    return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
}

void TForm1::PopupMenu1Popup()
{
    const QByteArray entry = selectedEntry();
    // With nothing selected the caption falls back to "Ignore", and Ignore1Click then does
    // nothing.
    const bool ignored = !entry.isEmpty() && IndexOfKey(IgnoreList, entry) >= 0;
    Ignore2->setText(ignored ? QStringLiteral("Listen") : QStringLiteral("Ignore"));
}

void TForm1::Ignore1Click()
{
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return;
    // The caption set by PopupMenu1Popup decides the direction, so both places must use the same
    // wording: if it were changed in one alone, each click would take the remove branch.
    if (Ignore2->text() == QStringLiteral("Ignore"))
        IgnoreList.append(entry);
    else
        RemoveFirstKey(IgnoreList, entry);
    m_model.users().repaintAll();
}

void TForm1::Whois1Click()
{
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    const UserEntry user = split(entry);
    if (onOurBot(user))
        sendLine(".whois " + user.nick);
}

void TForm1::Note1Click()
{
    QByteArray note;
    if (!askValue(QStringLiteral("Note"), QStringLiteral("Note to send : "), note))
        return;
    // Read after the prompt closes, so the note goes to whoever is selected then. The full entry
    // is sent, without a same-bot test: "joe@hub" and "hi" give ".note joe@hub hi".
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    sendLine(".note " + entry + ' ' + note);
    LightSendLamp();
}

void TForm1::Boot1Click()
{
    QByteArray reason;
    if (!askValue(QStringLiteral("Boot Message"), QStringLiteral("Reason : "), reason))
        return;
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    const UserEntry user = split(entry);
    // A user on our own bot is named by nick alone, others by the full entry. With BotName "hub",
    // "joe@hub" gives ".boot joe" and "joe@leaf" gives ".boot joe@leaf"; an empty reason adds no
    // trailing space.
    const QByteArray target = user.bot == Vars.BotName ? user.nick : user.entry;
    sendLine(reason.isEmpty() ? ".boot " + target : ".boot " + target + ' ' + reason);
}

// Info, E-Mail and Nick: same-bot test and prompt on the entry selected now, line built from
// the entry selected when the prompt closes.
void TForm1::changeUserValue(const QString& caption, const std::function<QString(const QByteArray&)>& prompt,
                             const QByteArray& command)
{
    const QByteArray before = selectedEntry();
    if (before.isEmpty())
        return tellNoUserSelected();
    const UserEntry user = split(before);
    if (!onOurBot(user))
        return;
    QByteArray value;
    // The prompt is a function because its text names a user known only once the entry is split.
    if (!askValue(caption, prompt(user.nick), value))
        return;
    const QByteArray after = selectedEntry();
    if (after.isEmpty())
        return tellNoUserSelected();
    sendLine(command + ' ' + split(after).nick + ' ' + value);
}

void TForm1::Info1Click()
{
    changeUserValue(
        QStringLiteral("Change info"),
        [](const QByteArray& nick) {
            return QStringLiteral("New info for ") + latin(nick) +
                   QStringLiteral("\r(first character with '@' will lock the info) : ");
        },
        ".chinfo");
}

void TForm1::EMail1Click()
{
    changeUserValue(
        QStringLiteral("Change E-Mail"),
        [](const QByteArray& nick) { return QStringLiteral("New E-Mail for ") + latin(nick) + QStringLiteral(" : "); },
        ".chemail");
}

void TForm1::Nick1Click()
{
    changeUserValue(
        QStringLiteral("Change NickName"),
        [](const QByteArray& nick) {
            return QStringLiteral("New NickName for ") + latin(nick) + QStringLiteral(" : ");
        },
        ".chnick");
}

void TForm1::Flags1Click()
{
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    if (!Form5)
        return;
    // Label2 is looked up by object name because the dialog's ui is private. If the name is not
    // found, the dialog still opens, with its label unchanged.
    if (auto* label = Form5->findChild<QLabel*>(QStringLiteral("Label2")))
        label->setText(latin(split(entry).nick));
    Form5->exec();
}

void TForm1::SendFile1Click()
{
    Prompts::openFile(QStringLiteral("Send a file"), QString(), QString());
}
