#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

// Revenge mode: when the bot boots this user and the profile asks for it, the reconnection
// that follows boots the booter back, once, when its login has finished, and may put the
// booter on the ignore list.
//  - One boot-back per boot, armed on the connection that was booted, kept across its close,
//    and spent or dropped on the next connection that opens.
//  - Never against this user's own nick (compared without letter case, as Eggdrop does).
//  - A boot that comes within RepeatWindowMs of the previous one turns revenge off until
//    the program restarts, so that two clients doing the same cannot boot each other forever.
class BootRevenge
{
public:
    static constexpr qint64 RepeatWindowMs = 60 * 1000;

    // Milliseconds of a monotonic clock; tests give their own.
    using Clock = std::function<qint64()>;

    // The profile's options as they stand when the boot comes.
    struct Options
    {
        bool revenge = false;      // OBREVENGE
        QByteArray reason;         // OBREASON
        bool ignoreBooter = false; // OBPUTIGNORE
        bool reconnects = false;   // a reconnection follows the boot (OBRECONNECT)
    };

    // What the reconnection does once its login has finished.
    struct Reply
    {
        QByteArray bootLine;  // without its carriage return
        QByteArray ignoreKey; // empty: the booter is not ignored
    };

    explicit BootRevenge(Clock clock = {});

    // The bot booted this user. `booter` is the nick of the boot notice ("alice", or
    // "alice@Leaf" from a linked bot), `ownNick` this user's and `botName` the connected bot's.
    // Returns a line for the notice pane when revenge was just turned off, empty otherwise.
    QByteArray booted(const QByteArray& booter, const QByteArray& ownNick, const QByteArray& botName,
                      const Options& options);

    void connectionOpened();
    void connectionClosed();
    // A connection attempt failed: the reconnection that was awaited will not come.
    void connectionFailed();
    // The login of this connection finished: the boot-back it owes, at most once.
    std::optional<Reply> takeReply();

    bool turnedOff() const { return m_turnedOff; }

private:
    enum class Stage { None, OnBootedConnection, AwaitingReconnection, OnReconnection };

    Clock m_clock;
    std::optional<qint64> m_lastBootMs;
    bool m_turnedOff = false;
    Stage m_stage = Stage::None;
    Reply m_pending;
};

// The booter named by the bot's "You've been booted from the bot by alice." (or "... by alice:
// reason"), formatting taken out, carriage return allowed; empty for any other line.
QByteArray booterOfNotice(const QByteArray& line);
