// The user list's popup menu: ignore and listen, and the bot commands on the selected user.
#include "core/Prompts.h"
#include "core/SingleLine.h"
#include "core/TextHelpers.h"
#include "ui/MainWindow.h"
#include "ui/UserFlagsDialog.h"
#include "ui_MainWindow.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>

namespace {
// A user list entry taken apart: "joe@hub" gives the nick "joe" and the bot "hub", with the whole
// text kept in entry for commands that name both.
struct UserEntry
{
    QByteArray entry;
    QByteArray nick;
    QByteArray bot;
};

// The bot is all that follows the first '@', so "joe@hub@x" gives "hub@x". An entry without '@'
// has an empty bot.
UserEntry split(const QByteArray& entry)
{
    const qsizetype at = entry.indexOf('@');
    return {entry, wordAt(entry, '@', 1), at < 0 ? QByteArray() : entry.mid(at + 1)};
}

// Compares the bot names byte by byte, so letter case counts. On a mismatch it has already told
// the user, and the caller just returns.
bool onOurBot(const UserEntry& user, const QByteArray& botName)
{
    if (user.bot == botName)
        return true;
    Prompts::showMessage(QStringLiteral("This person is not on the same bot that yours"));
    return false;
}

// What the user confirmed in a prompt, cut to one line; false when cancelled.
bool askValue(const QString& caption, const QString& prompt, QByteArray& value)
{
    // A cancelled prompt leaves value untouched. An empty text that was accepted still counts as
    // an answer, so callers must be ready for an empty value.
    QString text;
    if (!Prompts::askText(caption, prompt, text))
        return false;
    // The value becomes part of a single command line to the bot, where a line break would end the
    // command early.
    value = firstLineBytes(text);
    return true;
}

// Turns each byte into one character, so bytes that are not valid UTF-8 still show as something.
QString latin(const QByteArray& text)
{
    return QString::fromLatin1(text);
}

// Returns void so that the handlers can report and leave in one return statement.
void tellNoUserSelected()
{
    Prompts::showMessage(QStringLiteral("Select a user in the list first."));
}
} // namespace

// Must run after the form is set up, because it hooks the list's viewport, and before anything
// uses PopupMenu1 or Ignore2, which it creates.
void MainWindow::createPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The lambda captures nothing, so the menu to add to and the window that handles the click are
    // passed in.
    const auto item = [](QMenu* menu, const char* name, const QString& caption, void (MainWindow::*handler)(),
                         MainWindow* form) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        // A null handler gives an item that does nothing when chosen; Host1 uses this and is
        // disabled too.
        if (handler)
            QObject::connect(action, &QAction::triggered, form, handler);
        return action;
    };
    item(PopupMenu1, "Whois1", QStringLiteral("Whois"), &MainWindow::Whois1Click, this);
    item(PopupMenu1, "Note1", QStringLiteral("Note"), &MainWindow::Note1Click, this);
    item(PopupMenu1, "Boot1", QStringLiteral("Boot"), &MainWindow::Boot1Click, this);
    QMenu* change = PopupMenu1->addMenu(QStringLiteral("Change"));
    // The submenu and the entry that opens it are two objects, each with its own object name.
    change->setObjectName(QStringLiteral("ChangeMenu"));
    change->menuAction()->setObjectName(QStringLiteral("Chattr1"));
    item(change, "Host1", QStringLiteral("Host"), nullptr, this)->setEnabled(false);
    item(change, "Info1", QStringLiteral("Info"), &MainWindow::Info1Click, this);
    item(change, "EMail1", QStringLiteral("E-Mail"), &MainWindow::EMail1Click, this);
    item(change, "Flags1", QStringLiteral("Flags"), &MainWindow::Flags1Click, this);
    item(change, "Nick1", QStringLiteral("Nick"), &MainWindow::Nick1Click, this);
    item(PopupMenu1, "SendFile1", QStringLiteral("Send File"), &MainWindow::SendFile1Click, this);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    // Kept in a member because PopupMenu1Popup changes its caption and Ignore1Click reads it.
    Ignore2 = item(PopupMenu1, "Ignore2", QStringLiteral("Ignore"), &MainWindow::Ignore1Click, this);
    // aboutToShow comes before the menu is drawn, so the caption already fits the selected user.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &MainWindow::PopupMenu1Popup);
    // The right mouse button opens the menu without changing the selection.
    ui->ListBox1->viewport()->installEventFilter(this);
}

// The position is relative to the list's viewport, while a popup is placed in screen coordinates.
void MainWindow::showPopupMenu(const QPoint& position)
{
    PopupMenu1->popup(ui->ListBox1->viewport()->mapToGlobal(position));
}

// Only answers a question and consumes nothing; what happens to the event is up to the caller. The
// double click belongs here because Qt sends it in place of the second press of a quick pair.
bool MainWindow::rightButtonOnUserList(QObject* watched, QEvent* event) const
{
    if (watched != ui->ListBox1->viewport())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    // The cast is valid only because the type test above has let nothing but mouse events through.
    return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
}

// Sets the caption that Ignore1Click later takes as its instruction. Without a selection it reads
// "Ignore".
void MainWindow::PopupMenu1Popup()
{
    const QByteArray entry = selectedEntry();
    const bool ignored = !entry.isEmpty() && m_model.ignoreList().contains(entry);
    Ignore2->setText(ignored ? QStringLiteral("Listen") : QStringLiteral("Ignore"));
}

// Toggles the selected entry in the ignore list. The caption decides the direction: "Ignore"
// appends the entry, "Listen" removes the first match. Any change to the caption texts must be
// made in PopupMenu1Popup as well.
void MainWindow::Ignore1Click()
{
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return;
    if (Ignore2->text() == QStringLiteral("Ignore"))
        m_model.ignoreList().append(entry);
    else
        removeFirstKey(m_model.ignoreList(), entry);
    m_model.users().repaintAll();
}

// Sends the nick alone, as in ".whois joe", which is why the user must be on our own bot.
void MainWindow::Whois1Click()
{
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    const UserEntry user = split(entry);
    if (onOurBot(user, m_model.botName()))
        sendLine(".whois " + user.nick);
}

// The prompt comes first and the selection is read after it closes. The whole entry is sent, as in
// ".note joe@hub hello", so users on other bots can be reached.
void MainWindow::Note1Click()
{
    QByteArray note;
    if (!askValue(QStringLiteral("Note"), QStringLiteral("Note to send : "), note))
        return;
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    sendLine(".note " + entry + ' ' + note);
    lightSendLamp();
}

void MainWindow::Boot1Click()
{
    QByteArray reason;
    if (!askValue(QStringLiteral("Boot Message"), QStringLiteral("Reason : "), reason))
        return;
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    const UserEntry user = split(entry);
    // A user on our bot is named by nick, ".boot joe"; one on another bot needs the full entry,
    // ".boot joe@hub".
    const QByteArray target = user.bot == m_model.botName() ? user.nick : user.entry;
    // Without a reason the line ends at the target, with no trailing blank.
    sendLine(reason.isEmpty() ? ".boot " + target : ".boot " + target + ' ' + reason);
}

// Info, E-Mail and Nick: same-bot test and prompt on the entry selected now, line built from
// the entry selected when the prompt closes.
void MainWindow::changeUserValue(const QString& caption, const std::function<QString(const QByteArray&)>& prompt,
                                 const QByteArray& command)
{
    const QByteArray before = selectedEntry();
    if (before.isEmpty())
        return tellNoUserSelected();
    const UserEntry user = split(before);
    if (!onOurBot(user, m_model.botName()))
        return;
    QByteArray value;
    if (!askValue(caption, prompt(user.nick), value))
        return;
    const QByteArray after = selectedEntry();
    if (after.isEmpty())
        return tellNoUserSelected();
    sendLine(command + ' ' + split(after).nick + ' ' + value);
}

// The prompt is passed as a function because the nick is known only once changeUserValue has read
// the selection. The line sent looks like ".chinfo joe some text".
void MainWindow::Info1Click()
{
    changeUserValue(
        QStringLiteral("Change info"),
        [](const QByteArray& nick) {
            return QStringLiteral("New info for ") + latin(nick) +
                   QStringLiteral("\r(first character with '@' will lock the info) : ");
        },
        ".chinfo");
}

void MainWindow::EMail1Click()
{
    changeUserValue(
        QStringLiteral("Change E-Mail"),
        [](const QByteArray& nick) { return QStringLiteral("New E-Mail for ") + latin(nick) + QStringLiteral(" : "); },
        ".chemail");
}

void MainWindow::Nick1Click()
{
    changeUserValue(
        QStringLiteral("Change NickName"),
        [](const QByteArray& nick) {
            return QStringLiteral("New NickName for ") + latin(nick) + QStringLiteral(" : ");
        },
        ".chnick");
}

// Puts the nick into the flags dialog and runs it; no command is sent from here. Without a dialog
// nothing happens.
void MainWindow::Flags1Click()
{
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    if (!m_userFlagsDialog)
        return;
    // The label is found by its object name, so renaming Label2 in the form would leave the nick
    // unset without any error.
    if (auto* label = m_userFlagsDialog->findChild<QLabel*>(QStringLiteral("Label2")))
        label->setText(latin(split(entry).nick));
    m_userFlagsDialog->exec();
}

void MainWindow::SendFile1Click()
{
    Prompts::openFile(QStringLiteral("Send a file"), QString(), QString());
}
