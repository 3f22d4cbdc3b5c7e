// The syntax line under the bot tab's input line: while the input line holds a dot-command and
// a space (".chattr ", ".chattr bob +o"), it shows the command's syntax as the connected bot's
// help gives it. The session asks the bot without showing it, once per command and connection;
// the line fills in when the answer comes, if the input line still holds that command.

#include "session/FormatCodes.h"
#include "session/PartyLineSession.h"
#include "session/SafeLines.h"
#include "ui/BotTab.h"
#include "ui_BotTab.h"

#include <QLineEdit>

namespace {
// "chattr" for ".chattr " and ".chattr bob +o"; empty for anything else.
QByteArray typedCommand(const QString& text)
{
    if (!text.startsWith(QLatin1Char('.')))
        return {};
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    return space > 1 ? text.mid(1, space - 1).toUtf8().toLower() : QByteArray();
}
} // namespace

void BotTab::wireSyntaxLine()
{
    ui->syntaxLine->setForegroundRole(QPalette::PlaceholderText);
    ui->syntaxLine->installEventFilter(this);
    PartyLineSession* session = m_botSession->partyLineSession();
    connect(ui->inputLine, &QLineEdit::textChanged, this, &BotTab::updateSyntaxLine);
    // What was read is for one connection: it goes when the connection closes, and a new login
    // asks again for the command still typed.
    connect(m_botSession, &BotSession::stateChanged, this, &BotTab::updateSyntaxLine);
    connect(session, &PartyLineSession::loginFinished, this, &BotTab::updateSyntaxLine);
    connect(session, &PartyLineSession::commandSyntaxRead, this, [this](const QByteArray& command) {
        if (typedCommand(ui->inputLine->text()) == command)
            updateSyntaxLine();
    });
}

void BotTab::updateSyntaxLine()
{
    // A secret being typed is never looked at.
    const QByteArray command =
        ui->inputLine->echoMode() == QLineEdit::Normal ? typedCommand(ui->inputLine->text()) : QByteArray();
    if (command != m_syntaxHiddenFor)
        m_syntaxHiddenFor.clear();
    if (command.isEmpty() || command == m_syntaxHiddenFor) {
        showSyntax({});
        return;
    }
    PartyLineSession* session = m_botSession->partyLineSession();
    const QByteArray syntax = session->commandSyntax(command);
    if (syntax.isEmpty())
        session->requestCommandSyntax(command);
    showSyntax(QString::fromUtf8(safeNoticeLine(syntax, {}).text));
}

void BotTab::showSyntax(const QString& syntax)
{
    m_syntax = syntax;
    QLabel* label = ui->syntaxLine;
    label->setToolTip(syntax);
    label->setText(label->fontMetrics().elidedText(syntax, Qt::ElideRight, label->contentsRect().width()));
    label->setVisible(!syntax.isEmpty());
}

bool BotTab::hideSyntaxLine()
{
    if (ui->syntaxLine->isHidden())
        return false;
    m_syntaxHiddenFor = typedCommand(ui->inputLine->text());
    showSyntax({});
    return true;
}
