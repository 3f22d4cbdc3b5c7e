#pragma once

#include "core/SessionProfile.h"
#include "session/FormatCodes.h"
#include "session/LoginSequence.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

class BotnetTree;
class PartyLineModel;

// Everything that happens on one connection between the bytes of the connection and what
// the window shows, without any widget:
//  - the telnet layer: commands are taken out of the received bytes and option offers are
//    refused; 0xFF in a sent line is doubled;
//  - the login, which follows the bot's text: the user name at the nickname prompt, the
//    password at the password prompt, ".whom" at the end of the login, the .whom reply read
//    line by line into the user list, then the on-connect commands;
//  - after the login, whole lines: chat to the party-line view, notices to the notice pane
//    and through the notice rules into the user list, the count, the away lists and flags;
//  - after a notice that a bot linked or split off, a quiet ".whom" whose reply, shown nowhere,
//    replaces the user list and the count; such notices reach masters only, so a quiet ".bots"
//    every half minute tells everyone else of the same changes;
//  - the syntax of a command the input line holds, from a quiet ".help COMMAND";
//  - revenge mode: a boot of this user is answered by a boot back after the reconnection;
//  - the pacing of sent lines under the bot's flood limit;
//  - the idle probe: after a while without a byte from the bot a telnet no-op is sent, so
//    that on a connection whose network is gone bytes wait unacknowledged and the system ends
//    it; the connection reports that as any close.
class PartyLineSession : public QObject
{
    Q_OBJECT

public:
    // Why the bot is ending this connection, as far as its text told before it closed.
    enum class Ending : quint8 {
        Unexplained,  // nothing said: a drop, a restart of the bot, a flood kick...
        LoginRefused, // a wrong password or an unknown handle
        Booted,       // the bot booted this user
    };

    explicit PartyLineSession(PartyLineModel& model, QObject* parent = nullptr);
    ~PartyLineSession() override;

    // The login reads the user name and password from the profile's connection target; the
    // on-connect commands, the notice rules and revenge read its options. Set before the
    // connection opens; the options may be refreshed while it is open.
    void setProfile(const SessionProfile& profile);
    const SessionProfile& profile() const;
    void setOptions(const ProfileOptions& options);

    // The connection opened: the login starts from its first step.
    void connectionOpened();
    // The connection closed: pending lines and partial text are dropped, timers stopped.
    void connectionClosed();
    // A connection attempt failed before it opened.
    void connectionFailed();
    // Bytes taken from the connection on one arrival.
    void dataArrived(const QByteArray& bytes);
    // A line for the bot, without its carriage return; it leaves paced, in order. Syntax requests
    // not asked yet are dropped.
    void sendLine(const QByteArray& text);
    // The user gave up answering the bot's secret prompt.
    void endSecretInput();
    // The syntax of `command` (without its dot, any case) is wanted: unless it was read already,
    // the bot is asked ".help COMMAND" without showing it (see CommandSyntax).
    void requestCommandSyntax(const QByteArray& command);
    // The first syntax line of the bot's help on `command`, without its "###"; empty when not
    // read (yet) on this connection or the bot has no help on it.
    QByteArray commandSyntax(const QByteArray& command) const;

    // The user's answer to passwordNeeded; nullopt when cancelled, which ends the login.
    void answerPassword(const std::optional<QByteArray>& password);

    bool loggedIn() const;
    Ending ending() const;
    LoginSequence::Step loginStep() const;
    // The commands the bot listed in its ".help" replies on this connection.
    const QList<QByteArray>& helpCommands() const;
    // The linked bots as the bot drew them last on this connection; empty before.
    const BotnetTree& botnet() const;
    // A quiet .bottree is awaiting its reply.
    bool botnetPending() const;
    // The handles the bot named in its ".whois" and ".match" replies on this connection.
    const QList<QByteArray>& namedHandles() const;
    // The IRC channels the bot named in its replies on this connection (see ChannelNames).
    const QList<QByteArray>& namedChannels() const;
    // The lines of the last batch handled (lines are handled in batches of LineBatchSize).
    const QList<QByteArray>& lastLineBatch() const;

    // Time limits, shortened by tests.
    void setQuietIntervalMs(int ms);  // a step waits this long for a known prompt
    void setWhomTimeoutMs(int ms);    // a quiet .whom, .bottree or .bots reply is given up after this long
    void setResyncIntervalMs(int ms); // quiet .whom and .bottree lines leave at most once in this long
    void setBotnetPollMs(int ms);     // a quiet .bots leaves once in this long after the login
    void setHelpGapMs(int ms);        // a quiet .help reply is over after this long without a line
    void setLinePauseMs(int ms);      // a last piece without line feed is handled after this pause
    void setIdleProbeMs(int ms);      // the probe leaves after this long without a byte from the bot
    void setSendLimit(int lines, int windowMs);

signals:
    // Bytes for the connection to send.
    void sendBytes(const QByteArray& bytes);
    // A chat line for the party-line view, with its formatting.
    void displayLine(const QByteArray& line, const QList<StyledRun>& runs);
    // A line for the notice pane, without its carriage return.
    void noticeLine(const QByteArray& line, const QList<StyledRun>& runs);
    // The bot rang the bell.
    void beep();
    // After each batch of party-line lines the input line takes the focus again.
    void focusInput();
    // The bot answered a quiet ".help" on `command` (in lower case): see commandSyntax().
    void commandSyntaxRead(const QByteArray& command);
    // A quiet .bottree was answered, or the connection closed: see botnet().
    void botnetChanged();
    // The login is over (the .whom reply was read, or given up).
    void loginFinished();
    // The keyring could not tell the password: the user is to be asked for that of `userName`.
    void passwordNeeded(const QByteArray& userName);
    // The user cancelled the login's question for the password: the connection is to close.
    void loginCancelled();
    // After the login, the bot asks for a secret (true) or has read it (false); see SecretPrompt.
    void secretInputChanged(bool secret);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
