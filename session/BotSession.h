#pragma once

#include "core/CertificateFacts.h"
#include "core/SessionProfile.h"
#include "session/BotnetModel.h"
#include "session/FormatCodes.h"
#include "session/HistoryFile.h"
#include "session/InputHistory.h"
#include "session/PartyLineModel.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class BotConnection;
class BotProfiles;
class MessageLog;
class PartyLineSession;
class QTimer;
class ReconnectSchedule;
struct PeerCertificate;

// One bot's connection and everything on it that needs no widget: the socket, the party-line
// session and its models, the reconnection after a drop, the timers (quit, first text,
// auto-disconnect), the input history with its lasting file, and the message log.
//
// It holds one state, set in one place (setState) and read by every view. Its profile's
// options are a snapshot taken when it connects; refreshOptions() takes them again, which the
// options dialog asks for after an OK for this profile only.
//
// Questions for the user (the password the keyring could not tell, an unknown certificate)
// leave as signals and are answered later through answerPassword and answerTrust; messages
// and errors leave as signals. Nothing here waits for the user.
class BotSession : public QObject
{
    Q_OBJECT

public:
    enum class State : quint8 {
        Disconnected,
        Connecting,          // resolving or opening the connection
        CheckingCertificate, // the user is asked whether to trust the bot's certificate
        LoggingIn,           // open, the login under way
        Online,              // logged in
        Disconnecting,       // ".quit" sent, waiting for the bot to close
        WaitingToReconnect,  // after a drop, counting down to the next attempt
    };
    enum class TrustAnswer : quint8 { Cancel, Once, Always };

    // The profile `profileName` of `profiles`, not connected.
    BotSession(BotProfiles& profiles, const QByteArray& profileName, QObject* parent = nullptr);
    ~BotSession() override;

    const QByteArray& profileName() const { return m_profileName; }
    const SessionProfile& profile() const;
    BotConnection* connection() const { return m_connection; }
    PartyLineSession* partyLineSession() const { return m_session; }
    PartyLineModel& model() { return m_model; }
    const PartyLineModel& model() const { return m_model; }
    // The linked bots of this connection, with their users.
    BotnetModel& botnet() { return m_botnet; }
    ReconnectSchedule* reconnectSchedule() const { return m_reconnect; }
    InputHistory& inputHistory() { return m_history; }
    const HistoryFile& historyFile() const { return m_historyFile; }
    MessageLog& messageLog() const { return *m_messageLog; }

    State state() const { return m_state; }
    // What the status label shows: "Disconnected", "OnLine", "Away", "Reconnecting in 3 s"...
    const QString& status() const { return m_status; }
    bool loggedIn() const;
    bool isOpen() const;
    // Connect may be pressed: nothing open, or waiting to reconnect.
    bool canConnect() const;
    bool canDisconnect() const { return m_state != State::Disconnected; }
    bool canGoAway() const;

    // Adjusts the options read when a connection opens (the options dialog's unsaved on-connect
    // controls, for the profile it shows).
    void setOptionsAdjustment(std::function<void(ProfileOptions&)> adjustment);
    // Reads the profile's options from the settings file again (an OK in the options dialog for
    // this profile), also while connected.
    void refreshOptions();

    // Makes the session one of another profile; only while nothing is open.
    void retarget(const QByteArray& profileName);
    // The profile no longer keeps its input history: its file goes.
    void forgetLastingHistory();
    // The session's tab is closing after Disconnect: the session lives on, a child of `keeper`,
    // until the bot has closed the connection (or the quit timeout), so that ".quit" leaves.
    void closeAfterQuit(QObject& keeper);

    // Starts a connection, or says that one is open already.
    void connectToBot();
    // Escape: ends a reconnection cycle or a connection attempt not yet open. False when there
    // was neither.
    bool cancelPending();
    // Disconnect: ends a reconnection cycle or attempt; otherwise, when open, sends
    // ".quit MESSAGE" and waits for the bot to close. `askMessage` is asked only in that case;
    // nullopt cancels.
    void disconnectFromBot(const std::function<std::optional<QByteArray>()>& askMessage);
    // Sends ".away MESSAGE" and shows the status "Away".
    void goAway(const QByteArray& message);
    // The window is closing: the connection is dropped without a quit message and nothing
    // reconnects.
    void closeNow();
    // A line the user typed: shown (unless a command) and sent when the connection is open,
    // kept in the input history.
    void sendTypedLine(const QByteArray& text);
    // A line for the bot, paced.
    void sendLine(const QByteArray& text);
    // The bytes of one arrival, as taken from the connection.
    void handleArrival(const QByteArray& data);
    // Writes a shown line to the message log (when the profile logs), marked when it is the
    // program's own; one arrival's lines are written at once.
    void logLine(const QByteArray& line, bool own = false);

    void answerTrust(TrustAnswer answer);
    // nullopt: the user cancelled the question, and the connection closes.
    void answerPassword(const std::optional<QByteArray>& password);

    // A connection on which the bot has sent nothing this long after it opened is closed with
    // a message; 0: never.
    void setFirstTextTimeoutMs(int ms);
    int firstTextTimeoutMs() const;
    // Counts one second of the auto-disconnect (driven by its timer; tests call it directly).
    void onAutoDisconnectTick();
    void onConnectionClosed();

signals:
    void stateChanged(BotSession::State state);
    // Another profile, or the same read again for a connection: the user name may differ.
    void profileChanged();
    void statusChanged(const QString& status);
    // A line for the party-line view, as received, and whether it goes to the message log.
    void chatLine(const QByteArray& line, const QList<StyledRun>& runs, bool logged);
    // A line for the notice pane.
    void noticeLine(const QByteArray& line, const QList<StyledRun>& runs);
    void beep();
    void focusInput();
    // The party-line view is to show its end (after the user sent a line).
    void showEnd();
    // The typed line was sent: the input line is emptied.
    void typedLineSent();
    // A line left for the bot (the send lamp) and bytes arrived (the receive lamp).
    void lineSent();
    void bytesArrived();
    // For the user: an information and an error.
    void message(const QString& text);
    void error(const QString& text);
    void certificateNeedsTrust(const CertificateFacts& facts);
    // Asked with the user name; answered by answerPassword.
    void passwordNeeded(const QString& caption, const QString& prompt);

private:
    void wireConnection();
    void wireTimers();
    static const char* stateName(State state);
    void setState(State state, const QString& status);
    void setState(State state);
    bool openConnection();
    // Connects with the profile as read, once its password is known.
    void connectAsRead();
    void onConnectionOpened();
    void onDataArrived(qint64 bytesTotal);
    void onConnectionFailed();
    void onCertificateNeedsTrust(const PeerCertificate& certificate);
    void onNoFirstText();
    void onReconnectDue();
    void reconnectAfterDrop();
    bool retryAfterFailure();
    bool cancelReconnection();
    bool cancelAttempt();
    void sendQuit(const QByteArray& line);
    void useHistoryOf(const QByteArray& profileName);
    void keepInLastingHistory(const QByteArray& line);
    SessionProfile unconnectedProfile(const QByteArray& profileName) const;
    // Runs `body`; a PlatformError (a settings file that cannot be written) becomes an error.
    // True when `body` ran through.
    template <typename Body> bool reportingErrors(Body&& body);

    BotProfiles& m_profiles;
    QByteArray m_profileName;
    PartyLineModel m_model;
    BotnetModel m_botnet{m_model.users()};
    BotConnection* m_connection;
    PartyLineSession* m_session;
    ReconnectSchedule* m_reconnect;
    MessageLog* m_messageLog;
    QTimer* m_quitTimeout;
    QTimer* m_firstTextTimer;
    QTimer* m_autoDisconnectTimer;
    InputHistory m_history;
    HistoryFile m_historyFile{HistoryFile::defaultFolder()};
    State m_state = State::Disconnected;
    QString m_status;
    // The user or the auto-disconnect timer sent ".quit": the close that follows is no drop.
    bool m_closeRequested = false;
    bool m_inArrival = false;
    bool m_askingTrust = false;
    QByteArray m_pendingSha256;
    std::function<void(ProfileOptions&)> m_optionsAdjustment;
    int m_autoDisconnectSeconds = 0;
    quint64 m_attempts = 0;
    int m_autoDisconnectMinutes = 0;
};
