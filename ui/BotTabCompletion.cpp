// Tab completion in the bot tab's input line: the word before the cursor completes from
// the bot's commands or from the nicks in the user list; a command's argument that takes a bot
// from the linked bots, one that takes a handle from those nicks (on the party line a user's
// nick is their handle) and the handles the bot has named (see InputCompletion). On an empty
// line Tab and Shift+Tab still move the focus along the window's controls.

#include "session/BotCommands.h"
#include "session/BotnetTree.h"
#include "session/PartyLineSession.h"
#include "ui/BotTab.h"
#include "ui_BotTab.h"

#include <QKeyEvent>

namespace {
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}
} // namespace

bool BotTab::completeWord(const QKeyEvent& key)
{
    const bool plain = (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    const bool backward =
        key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ShiftModifier));
    if (!plain || (key.key() != Qt::Key_Tab && !backward)) {
        // Shift on its way to Shift+Tab leaves the cycle going.
        if (!isModifierKey(key.key()))
            m_completion.reset();
        return false;
    }
    if (ui->inputLine->text().isEmpty())
        return false;
    InputCompletion::Line line{ui->inputLine->text(), ui->inputLine->cursorPosition()};
    const auto direction = backward ? InputCompletion::Direction::Backward : InputCompletion::Direction::Forward;
    InputCompletion::Sources sources;
    sources.commands = eggdropCommands() + m_botSession->partyLineSession()->helpCommands();
    sources.nicks = nicksOfUsers(m_model.users().keys());
    sources.handles = sources.nicks + m_botSession->partyLineSession()->namedHandles();
    for (const BotnetTree::Bot& bot : m_botSession->partyLineSession()->botnet().bots())
        sources.bots.append(bot.name);
    if (m_completion.press(line, direction, sources)) {
        ui->inputLine->setText(line.text);
        ui->inputLine->setCursorPosition(line.cursor);
    }
    return true;
}
