// A bot greets every new connection at once. A connection on which nothing at all arrives is
// most often a TLS port used without TLS (its bot waits for a handshake that never comes): the
// window gives up on it with a message that says so, instead of showing "OnLine" forever.

#include "core/BotAddress.h"
#include "core/BotProfiles.h"
#include "core/Prompts.h"
#include "net/BotConnection.h"
#include "ui/MainWindow.h"

#include <QTimer>

namespace {
constexpr int FirstTextTimeoutMs = 15000;

QString silenceMessage(const ConnectionTarget& target, int timeoutMs)
{
    const QString address = QString::fromUtf8(addressText(target.host, target.port));
    const QString silence = QStringLiteral("The bot at %1 has sent nothing in the %2 seconds since the connection "
                                           "opened, so the connection was closed.")
                                .arg(address)
                                .arg(timeoutMs / 1000);
    if (target.tls)
        return silence;
    return silence + QStringLiteral(" If this is a TLS port (written +%1 in the bot's configuration), tick "
                                    "\"Use TLS\" for this bot or write its port as +%1.")
                         .arg(target.port);
}
} // namespace

void MainWindow::wireFirstTextCheck()
{
    m_firstTextTimer = new QTimer(this);
    m_firstTextTimer->setObjectName(QStringLiteral("firstTextTimer"));
    m_firstTextTimer->setSingleShot(true);
    m_firstTextTimer->setInterval(FirstTextTimeoutMs);
    connect(m_firstTextTimer, &QTimer::timeout, this, &MainWindow::onNoFirstText);
}

void MainWindow::setFirstTextTimeoutMs(int ms)
{
    m_firstTextTimer->setInterval(ms);
}

void MainWindow::startFirstTextCheck()
{
    if (m_firstTextTimer->interval() > 0)
        m_firstTextTimer->start();
}

void MainWindow::onNoFirstText()
{
    if (m_connection->state() != BotConnection::Connected)
        return;
    const ConnectionTarget target = m_profiles.connectionTarget();
    m_closeRequested = true;
    onConnectionClosed();
    Prompts::showError(silenceMessage(target, m_firstTextTimer->interval()));
}
