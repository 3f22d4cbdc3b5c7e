#include "core/BotProfiles.h"
#include "core/SettingsFile.h"
#include "core/TextHelpers.h"
#include "session/PartyLineSession.h"
#include "session/SecretLines.h"
#include "ui/MainWindow.h"

void MainWindow::useHistoryOf(const QByteArray& profileName)
{
    if (profileName == m_historyFile.profileName())
        return;
    m_historyFile.open(profileName);
    m_history.replaceLines(keepsLastingHistory() ? m_historyFile.lines() : QList<QByteArray>());
}

void MainWindow::keepInLastingHistory(const QByteArray& line)
{
    // Until the login is over a typed line may be the password asked at the bot's prompt.
    if (!m_session->loggedIn() || line.trimmed().isEmpty() || carriesSecret(line) || !keepsLastingHistory())
        return;
    // A history that cannot be written costs only the recall of its lines in later runs.
    m_historyFile.append(line);
}

bool MainWindow::keepsLastingHistory() const
{
    return isTrueText(m_profiles.settings().readString(m_historyFile.profileName(), "KEEPHISTORY", "TRUE"));
}
