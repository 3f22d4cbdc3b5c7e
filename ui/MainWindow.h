#pragma once

#include "session/FormatCodes.h"
#include "session/HistoryFile.h"
#include "session/InputCompletion.h"
#include "session/InputHistory.h"
#include "session/PartyLineModel.h"

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class MainWindow;
}

class QAction;
class QMenu;
class QModelIndex;
class QTimer;
class BotConnection;
class BotProfiles;
struct ConnectionTarget;
struct PeerCertificate;
class DesktopAlerts;
class MessageLog;
class OptionsDialog;
class PartyLineSession;
class ReconnectSchedule;
class StartupWindow;
class UnreadLines;
class UserFlagsDialog;

// The main window: the party line, the notices, the users present and the connection.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // Connects with the profiles' current profile and reads its options from them; the lines
    // shown go to the message log when the profile asks for one.
    MainWindow(BotProfiles& profiles, MessageLog& messageLog, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The only writer of the party-line view; a line not `logged` stays out of the message log.
    void displayLine(const QByteArray& line, const QList<StyledRun>& runs = {}, bool logged = true);
    void setBotNameLabel(const QByteArray& name);
    // What an arrival's bytes go through once taken from the connection.
    void handleArrival(const QByteArray& data);

    BotConnection* connection() const { return m_connection; }
    PartyLineSession* session() const { return m_session; }
    // A connection on which the bot has sent nothing this long after it opened is closed with
    // a message; 0: never.
    void setFirstTextTimeoutMs(int ms);
    ReconnectSchedule* reconnectSchedule() const { return m_reconnect; }
    PartyLineModel& partyLine() { return m_model; }
    int beepsSounded() const { return m_beeps; }
    const InputHistory& inputHistory() const { return m_history; }
    const HistoryFile& historyFile() const { return m_historyFile; }
    // Characters shown in the party-line view since the start, dropped lines included: each line
    // counts its shown length (UTF-16) and a line break.
    int viewPosition() const { return m_viewPosition; }

    void setOptionsDialog(OptionsDialog* dialog);
    void setUserFlagsDialog(UserFlagsDialog* dialog);
    // The startup window, closed with the main window once it exists.
    void setStartupWindow(StartupWindow* window);
    // Where lines said while the window is not active ask for the user's attention.
    void setDesktopAlerts(DesktopAlerts* alerts);
    void lightSendLamp();

    // The buttons.
    void connectToBot();
    void disconnectFromBot();
    void goAway();
    void openOptions();
    void exitProgram();

    // The connection's events.
    void onConnectionOpened();
    void onDataArrived(qint64 bytesTotal);
    void onConnectionClosed();
    void onConnectionFailed();
    void onSendComplete();

    // The timers.
    void onLampTimer();
    void onAutoDisconnectTimer();

    // The user list's popup menu and its commands.
    void prepareUserMenu();
    void onIgnoreChosen();
    void onWhoisChosen();
    void onNoteChosen();
    void onBootChosen();
    void onInfoChosen();
    void onEmailChosen();
    void onNickChosen();
    void onFlagsChosen();
    void onSendFileChosen();
    // A double click on an entry runs the profile's double-click action on it.
    void onUserDoubleClicked(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape cancels a connection attempt in progress.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void wireControls();
    void wireReconnection();
    void wireFirstTextCheck();
    void startFirstTextCheck();
    void onNoFirstText();
    // Starts an attempt on the current profile; false when it has no bot to connect to.
    bool openConnection();
    // After a close: waits and reconnects when the bot dropped the connection and the profile
    // asks for it.
    void reconnectAfterDrop();
    // A failed attempt of a reconnection cycle waits longer and tries again; false outside one.
    bool retryAfterFailure();
    void onReconnectDue();
    // Ends a reconnection cycle and the attempt it has under way, if not yet open. True when
    // nothing is left open, so that the caller has no connection to end.
    bool cancelReconnection();
    // Connects to the bot, over TLS when the profile asks for it.
    void connectToTarget(const ConnectionTarget& target);
    void onCertificateNeedsTrust(const PeerCertificate& certificate);
    // The profile's "Reconnect when the connection drops".
    bool reconnectsOnDrop() const;
    void showWaitingButtons();
    void loadSettings();
    void restorePlacement();
    void savePlacement();
    void createUserMenu();
    void showUserMenu(const QPoint& position);
    bool rightButtonOnUserList(QObject* watched, QEvent* event) const;
    void setIgnored(const QByteArray& entry, bool ignored);
    void askAboutSelectedUser(const QByteArray& command);
    bool askStoredMessage(const char* key, const char* firstMessage, const QString& caption, const QString& prompt,
                          QByteArray& message);
    void changeUserValue(const QString& caption, const std::function<QString(const QByteArray&)>& prompt,
                         const QByteArray& command);
    void setStatus(const QString& status);
    void setConnectionButtons(bool open);
    // Drops the attempt in progress without a word to the bot, which has not answered yet; false
    // when no attempt is in progress.
    bool cancelAttempt();
    void paintAwayIndicator(bool lit);
    void sendLine(const QByteArray& text);
    void sendQuit(const QByteArray& message);
    void beep();
    // The profile's "Beep if message contains your nick".
    bool beepsOnNick() const;
    void appendNotice(const QByteArray& line, const QList<StyledRun>& runs);
    void sendTypedLine();
    // The input line masks what is typed while the bot waits for a secret (MainWindowSecret.cpp).
    void wireSecretInput();
    // Tab and Shift+Tab on an input line with text complete the word before the cursor; every
    // other key ends the completion's cycle. False when the key is left to the input line.
    bool completeWord(const QKeyEvent& key);
    // The input history of `profileName`, kept from earlier runs, replaces the one in use; the
    // same profile keeps the history in use.
    void useHistoryOf(const QByteArray& profileName);
    // A line sent after the login is kept for later runs, unless it carries a secret or the
    // profile keeps no history.
    void keepInLastingHistory(const QByteArray& line);
    // The profile's "Keep the input history between runs".
    bool keepsLastingHistory() const;
    // The selected entry of the user list, or empty when none is selected.
    QByteArray selectedEntry() const;

    std::unique_ptr<Ui::MainWindow> ui;
    PartyLineModel m_model;
    BotConnection* m_connection = nullptr;
    // Puts out the received and send lamps.
    QTimer* m_lampTimer = nullptr;
    // Counts the seconds of a connection that is to end after a set time.
    QTimer* m_autoDisconnectTimer = nullptr;
    // A bot that does not answer ".quit" by closing is left after this long.
    QTimer* m_quitTimeout = nullptr;
    PartyLineSession* m_session = nullptr;
    ReconnectSchedule* m_reconnect = nullptr;
    QTimer* m_firstTextTimer = nullptr;
    // The user or the auto-disconnect timer sent ".quit": the close that follows is no drop.
    bool m_closeRequested = false;
    QMenu* m_userMenu = nullptr;
    QAction* m_ignoreAction = nullptr;
    bool m_inArrival = false;
    int m_beeps = 0;
    BotProfiles& m_profiles;
    MessageLog& m_messageLog;
    OptionsDialog* m_optionsDialog = nullptr;
    UserFlagsDialog* m_userFlagsDialog = nullptr;
    StartupWindow* m_startupWindow = nullptr;
    UnreadLines* m_unreadLines = nullptr;
    InputHistory m_history;
    InputCompletion m_completion;
    HistoryFile m_historyFile{HistoryFile::defaultFolder()};
    int m_viewPosition = 0;
    bool m_receiveLampLit = false;
    bool m_sendLampLit = false;
    int m_autoDisconnectSeconds = 0;
    int m_autoDisconnectMinutes = 0;
};
