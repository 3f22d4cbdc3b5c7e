// Tab completion in the bot tab's input line, from what the session knows (see
// CompletionSources and InputCompletion). On an empty line Tab and Shift+Tab still move the
// focus along the window's controls.

#include "session/CompletionSources.h"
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
    const InputCompletion::Sources sources = completionSources(*m_botSession->partyLineSession(), m_model);
    if (m_completion.press(line, direction, sources)) {
        ui->inputLine->setText(line.text);
        ui->inputLine->setCursorPosition(line.cursor);
    }
    return true;
}
