#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real Eggdrop for end-to-end tests, started by scripts/eggdrop-bot.sh in a private folder on
// a free port of 127.0.0.1 and stopped again (by its pid) when the object goes away. The version
// is the one the environment variable PELLIX_EGGDROP_VERSION names: 1.8.4 (when unset) or 1.10.
// Accounts on every bot: tester/secret123 (owner), MyUserName/ChangeMe, alice/alicepw and
// bob/bobpw (party line), carol/carolpw (master).
class EggdropBot
{
public:
    struct Setup
    {
        // A second telnet port that speaks TLS, with a throwaway certificate made at every start.
        bool tlsPort = false;
        // Where both ports listen: "127.0.0.1", or "::1" for IPv6.
        QString listenAddress = QStringLiteral("127.0.0.1");
        // Tcl run once the configuration has loaded (settings, user records).
        QByteArray extraTcl;
        // The language file the bot speaks ("french", "german"...); English when empty.
        QString language;
    };

    // The version the tests run against: "1.8.4" or "1.10".
    static QString version();

    explicit EggdropBot(const QString& botName = QStringLiteral("Hub"));
    EggdropBot(const QString& botName, const Setup& setup);
    // A bot that links to hub as its leaf; it is linked once the constructor returns.
    EggdropBot(const QString& botName, const EggdropBot& hub);
    ~EggdropBot();
    EggdropBot(const EggdropBot&) = delete;
    EggdropBot& operator=(const EggdropBot&) = delete;

    bool isRunning() const { return m_pid != 0; }
    // Why the bot did not start, with the script's own words.
    QString errorText() const { return m_error; }
    quint16 port() const { return m_port; }
    quint16 tlsPort() const { return m_tlsPort; }
    // The certificate the TLS port presents; a new one after startAgain.
    QString certificateFile() const;
    // The bot's log file so far.
    QByteArray log() const;
    QString botName() const { return m_botName; }

    // Ends the bot as a crash would, keeping its folder and port.
    void stop();
    // Starts the stopped bot again on the same port, with fresh accounts and no links; false
    // when it did not come up.
    bool startAgain();

    // Logs in as another user, sends the commands one by one and leaves by closing the
    // connection (send ".quit" last to leave politely). Returns all text the bot sent, telnet
    // commands taken out; a refused login returns the bot's refusal.
    QByteArray loginAndRun(const QByteArray& handle, const QByteArray& password,
                           const QList<QByteArray>& commands = {}) const;

private:
    void start(const QStringList& linkArguments);
    bool runScript(const QStringList& arguments, QByteArray* output, QString* error) const;
    quint16 freePort() const;
    QString botFolder() const;

    QTemporaryDir m_dir;
    QString m_botName;
    Setup m_setup;
    quint16 m_port = 0;
    quint16 m_tlsPort = 0;
    qint64 m_pid = 0;
    QString m_error;
};
