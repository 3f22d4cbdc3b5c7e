// The user list's popup menu: ignore and listen, and the bot commands on the selected user.
#include "core/BidiText.h"
#include "core/BotProfiles.h"
#include "core/Prompts.h"
#include "core/SettingsFile.h"
#include "core/SingleLine.h"
#include "core/TextHelpers.h"
#include "session/UsersByBotModel.h"
#include "ui/BotTab.h"
#include "ui/DoubleClickAction.h"
#include "ui/UserFlagsDialog.h"
#include "ui_BotTab.h"

#include <QListView>
#include <QMenu>
#include <QMouseEvent>

namespace {
// A user list entry taken apart: "bob@hub" keeps the whole text in entry, with "bob" as nick and
// "hub" as bot. Commands that reach a user on another bot need the whole entry, the others just
// the nick.
struct UserEntry
{
    QByteArray entry;
    QByteArray nick;
    QByteArray bot;
};

UserEntry split(const QByteArray& entry)
{
    // The bot is everything after the first '@'. An entry without '@' gets an empty bot, so it
    // matches our bot only while the bot name is empty too.
    const qsizetype at = entry.indexOf('@');
    return {entry, wordAt(entry, '@', 1), at < 0 ? QByteArray() : entry.mid(at + 1)};
}

// Tells the user itself when the test fails, so callers just return. The comparison is exact, case
// included, unlike the filter in chooseBot, which ignores case.
bool onOurBot(const UserEntry& user, const QByteArray& botName)
{
    if (user.bot == botName)
        return true;
    Prompts::showMessage(BotTab::tr("This person is not on the same bot that yours"));
    return false;
}

// What the user confirmed in a prompt, cut to one line; false when cancelled.
bool askValue(const QString& caption, const QString& prompt, QByteArray& value)
{
    QString text;
    if (!Prompts::askText(caption, prompt, text))
        return false;
    // The value ends up inside one command line to the bot, so only one line of it may go on. It
    // is written only after a confirmed prompt; on cancel the caller's value stays as it was.
    value = firstLineBytes(text);
    return true;
}

// A nick in a prompt or a dialog: no bidi control of the bot's reorders the text around it.
QString asText(const QByteArray& nick)
{
    return BidiText::shownNick(QString::fromUtf8(nick));
}

void tellNoUserSelected()
{
    Prompts::showMessage(BotTab::tr("Select a user in the list first."));
}
} // namespace

void BotTab::createUserMenu()
{
    m_userMenu = new QMenu(this);
    m_userMenu->setObjectName(QStringLiteral("userMenu"));
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, void (BotTab::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        // A null handler makes an entry that does nothing when chosen, as "Host" does.
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item(m_userMenu, "whoisAction", tr("Whois"), &BotTab::onWhoisChosen);
    item(m_userMenu, "noteAction", tr("Note"), &BotTab::onNoteChosen);
    item(m_userMenu, "bootAction", tr("Boot"), &BotTab::onBootChosen);
    QMenu* change = m_userMenu->addMenu(tr("Change"));
    change->setObjectName(QStringLiteral("changeMenu"));
    change->menuAction()->setObjectName(QStringLiteral("changeAction"));
    item(change, "hostAction", tr("Host"), nullptr)->setEnabled(false);
    item(change, "infoAction", tr("Info"), &BotTab::onInfoChosen);
    item(change, "emailAction", tr("E-Mail"), &BotTab::onEmailChosen);
    item(change, "flagsAction", tr("Flags"), &BotTab::onFlagsChosen);
    item(change, "nickAction", tr("Nick"), &BotTab::onNickChosen);
    item(m_userMenu, "sendFileAction", tr("Send File"), &BotTab::onSendFileChosen);
    m_userMenu->addSeparator()->setObjectName(QStringLiteral("ignoreSeparator"));
    // Kept in a member because prepareUserMenu changes its caption between "Ignore" and "Listen".
    m_ignoreAction = item(m_userMenu, "ignoreAction", tr("Ignore"), &BotTab::onIgnoreChosen);
    // The caption is worked out each time the menu opens, since both the selection and the ignore
    // list may have changed since the last time.
    connect(m_userMenu, &QMenu::aboutToShow, this, &BotTab::prepareUserMenu);
    // The right mouse button opens the menu without changing the selection.
    for (QAbstractItemView* list :
         {static_cast<QAbstractItemView*>(ui->userList), static_cast<QAbstractItemView*>(ui->usersByBotList)}) {
        // Mouse events of an item view arrive at its viewport, so the filter goes there and not on
        // the list itself; rightButtonOnUserList compares against the same two viewports.
        list->viewport()->installEventFilter(this);
        connect(list, &QAbstractItemView::doubleClicked, this, &BotTab::onUserDoubleClicked);
    }
}

void BotTab::showUserMenu(const QPoint& position)
{
    // The position is relative to the viewport of the list shown now, flat or grouped, and popup
    // needs global coordinates. It returns at once, without waiting for a choice.
    m_userMenu->popup(shownUserList()->viewport()->mapToGlobal(position));
}

bool BotTab::rightButtonOnUserList(QObject* watched, QEvent* event) const
{
    if (watched != ui->userList->viewport() && watched != ui->usersByBotList->viewport())
        return false;
    const QEvent::Type type = event->type();
    // The second press of a quick pair arrives as a double click, not as a press, so it has to be
    // listed too. The cast below relies on this test: these three types are QMouseEvents.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
}

void BotTab::prepareUserMenu()
{
    const QByteArray entry = selectedEntry();
    // The ignore list holds whole entries, so ignoring "bob@hub" leaves a "bob" on another bot
    // alone.
    const bool ignored = !entry.isEmpty() && m_model.ignoreList().contains(entry);
    m_ignoreAction->setText(ignored ? tr("Listen") : tr("Ignore"));
}

void BotTab::onIgnoreChosen()
{
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return;
    setIgnored(entry, !m_model.ignoreList().contains(entry));
}

// Appends without looking for a duplicate: callers pass the opposite of the entry's present state,
// which keeps an entry from being added twice.
void BotTab::setIgnored(const QByteArray& entry, bool ignored)
{
    if (ignored)
        m_model.ignoreList().append(entry);
    else
        removeFirstKey(m_model.ignoreList(), entry);
    // The ignore list changes apart from the users model, so the model is told to have its rows
    // drawn again.
    m_model.users().repaintAll();
}

void BotTab::onWhoisChosen()
{
    askAboutSelectedUser(".whois");
}

// ".whois" and ".match" search the connected bot's user file: only for a user of that bot.
void BotTab::askAboutSelectedUser(const QByteArray& command)
{
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    const UserEntry user = split(entry);
    // With "bob@hub" selected and "hub" as our bot, ".whois" becomes ".whois bob".
    if (onOurBot(user, m_model.botName()))
        sendLine(command + ' ' + user.nick);
}

void BotTab::onNoteChosen()
{
    QByteArray note;
    if (!askValue(tr("Note"), tr("Note to send : "), note))
        return;
    // Read after the prompt closes, so the note goes to whoever is selected by then. The whole
    // entry is sent, so no same-bot test is needed.
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    sendLine(".note " + entry + ' ' + note);
    lightSendLamp();
}

void BotTab::onBootChosen()
{
    QByteArray reason;
    if (!askValue(tr("Boot Message"), tr("Reason : "), reason))
        return;
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    const UserEntry user = split(entry);
    // On bot "hub", "bob@hub" is booted as "bob", while "ann@leaf" keeps its bot name so that the
    // command names the right user.
    const QByteArray target = user.bot == m_model.botName() ? user.nick : user.entry;
    // An empty reason is allowed and leaves the command without a trailing space.
    sendLine(reason.isEmpty() ? ".boot " + target : ".boot " + target + ' ' + reason);
}

// Info, E-Mail and Nick: same-bot test and prompt on the entry selected now, line built from
// the entry selected when the prompt closes.
void BotTab::changeUserValue(const QString& caption, const std::function<QString(const QByteArray&)>& prompt,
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
    // Uses the nick as the list holds it, not the asText form shown in the prompt: "bob@hub" and
    // the value "hello" give ".chinfo bob hello".
    sendLine(command + ' ' + split(after).nick + ' ' + value);
}

void BotTab::onInfoChosen()
{
    changeUserValue(
        tr("Change info"),
        [](const QByteArray& nick) {
            return tr("New info for %1\r(first character with '@' will lock the info) : ").arg(asText(nick));
        },
        ".chinfo");
}

void BotTab::onEmailChosen()
{
    changeUserValue(
        tr("Change E-Mail"), [](const QByteArray& nick) { return tr("New E-Mail for %1 : ").arg(asText(nick)); },
        ".chemail");
}

void BotTab::onNickChosen()
{
    changeUserValue(
        tr("Change NickName"), [](const QByteArray& nick) { return tr("New NickName for %1 : ").arg(asText(nick)); },
        ".chnick");
}

void BotTab::onFlagsChosen()
{
    const QByteArray entry = selectedEntry();
    if (entry.isEmpty())
        return tellNoUserSelected();
    // The dialog comes from outside through setUserFlagsDialog; until then the pointer is null and
    // the command does nothing.
    if (!m_userFlagsDialog)
        return;
    // The name must be set first, because exec does not return until the dialog closes.
    m_userFlagsDialog->setUserName(asText(split(entry).nick));
    m_userFlagsDialog->exec();
}

// Display adress shows ".whois": the list does not know a user's host, and the bot's whois
// reply lists the user's hosts.
void BotTab::onUserDoubleClicked(const QModelIndex& index)
{
    // A bot's row in the grouped list opens or closes its group, as the list does by itself.
    if (!index.isValid() || (usersGroupedByBot() && m_usersByBot->sourceRow(index) < 0))
        return;
    // The commands work on the selected entry: make it the one clicked.
    shownUserList()->setCurrentIndex(index);
    // Read at each double click, so a changed setting counts from the next one; a profile without
    // a readable action does nothing.
    switch (readDoubleClickAction(m_profiles.settings(), profileName()).value_or(DoubleClickAction::Nothing)) {
    case DoubleClickAction::Boot:
        return onBootChosen();
    case DoubleClickAction::DisplayInfo:
    case DoubleClickAction::DisplayAddress:
        return onWhoisChosen();
    case DoubleClickAction::SendNote:
        return onNoteChosen();
    case DoubleClickAction::GetMatch:
        return askAboutSelectedUser(".match");
    case DoubleClickAction::Ignore: {
        const QByteArray entry = selectedEntry();
        if (!entry.isEmpty())
            setIgnored(entry, !m_model.ignoreList().contains(entry));
        return;
    }
    case DoubleClickAction::Nothing:
        return;
    }
}

void BotTab::onSendFileChosen()
{
    Prompts::openFile(tr("Send a file"), QString(), QString());
}
