// The main window's reconnection after a drop: when the bot closes the connection without the
// user asking for it, and without refusing the login or booting the user, the window waits
// (see ReconnectSchedule) and connects again, counting the seconds down in the status.

#include "core/BotProfiles.h"
#include "core/SettingsFile.h"
#include "core/TextHelpers.h"
#include "net/BotConnection.h"
#include "session/PartyLineSession.h"
#include "session/ReconnectSchedule.h"
#include "ui/MainWindow.h"
#include "ui_MainWindow.h"

void MainWindow::wireReconnection()
{
    m_reconnect->setObjectName(QStringLiteral("reconnectSchedule"));
    connect(m_reconnect, &ReconnectSchedule::countdown, this,
            [this](int seconds) { setStatus(QStringLiteral("Reconnecting in %1 s").arg(seconds)); });
    connect(m_reconnect, &ReconnectSchedule::due, this, &MainWindow::onReconnectDue);
    // A login that finishes ends the cycle: the next drop starts again from the shortest wait.
    connect(m_session, &PartyLineSession::loginFinished, m_reconnect, &ReconnectSchedule::stop);
}

bool MainWindow::reconnectsOnDrop() const
{
    return isTrueText(m_profiles.settings().readString(m_profiles.currentName(), "RECONNECTDROP", "FALSE"));
}

void MainWindow::reconnectAfterDrop()
{
    const bool dropped = !m_closeRequested && m_session->ending() == PartyLineSession::Ending::Unexplained;
    if (!dropped || !reconnectsOnDrop()) {
        m_reconnect->stop();
        return;
    }
    m_reconnect->scheduleNext();
    showWaitingButtons();
}

bool MainWindow::retryAfterFailure()
{
    if (!m_reconnect->active())
        return false;
    m_reconnect->scheduleNext();
    showWaitingButtons();
    return true;
}

void MainWindow::onReconnectDue()
{
    if (m_connection->state() != BotConnection::Closed)
        return;
    setStatus(QStringLiteral("Reconnecting"));
    if (!openConnection()) {
        m_reconnect->stop();
        setStatus(QStringLiteral("Disconnected"));
        setConnectionButtons(false);
    }
}

bool MainWindow::cancelReconnection()
{
    if (!m_reconnect->active())
        return false;
    m_reconnect->stop();
    // A connection of the cycle that is already open (its login under way) is the user's to end.
    if (m_connection->state() == BotConnection::Connected)
        return false;
    m_connection->close();
    setStatus(QStringLiteral("Disconnected"));
    setConnectionButtons(false);
    return true;
}

// While the window waits to reconnect, Connect connects at once and Disconnect gives up.
void MainWindow::showWaitingButtons()
{
    ui->connectButton->setEnabled(true);
    ui->disconnectButton->setEnabled(true);
    ui->awayButton->setEnabled(false);
}
