#pragma once

#include <QByteArray>
#include <QObject>
#include <optional>

struct SessionProfile;
class PartyLineModel;
class QTimer;

// The login on a fresh connection, led by the bot's text rather than by how its reads fall.
// Each step waits for what it answers and sends its line once:
//  - the user name, at the first text after the bot's banner line, or at a prompt that names
//    the user name in a language Eggdrop speaks;
//  - the password, at the bot's offer to echo (see takeEchoOffer), or at a prompt that names the
//    password in a language Eggdrop speaks; when the keyring could not tell it, the user is
//    asked for it there (passwordNeeded, answered later by answerPassword), and a cancelled
//    question ends the login; none when the bot logs the user in by a client certificate;
//  - ".whom", at the bot's "*** HANDLE joined the party line.";
// a step that sees text but not what it waits for answers once the bot has been quiet for the
// quiet interval. Then the reply to ".whom" is read line by line into the user list up to its
// total line, or until the reply timeout, and the login is over.
// The bot's name (in the model) is the first word of the first line of its text that is not blank.
class LoginSequence : public QObject
{
    Q_OBJECT

public:
    enum class Step : quint8 { UserName = 0, Password = 1, LoginEnd = 3, WhomReply = 5, Done = 6 };

    // The user name and password come from the profile's connection target.
    LoginSequence(PartyLineModel& model, const SessionProfile& profile, QObject* parent = nullptr);

    void start();
    // The connection closed: nothing more is sent.
    void stop();
    Step step() const { return m_step; }
    bool running() const { return m_running && m_step != Step::Done; }
    bool done() const { return m_running && m_step == Step::Done; }

    // A whole line of the bot's text, formatting taken out, carriage return kept; also a piece
    // that has waited too long for its line feed.
    void takeLine(const QByteArray& line);
    // The text after the last line feed as it stands now; it may grow with the next read.
    void takePiece(const QByteArray& piece);
    // The bot offered to echo (telnet WILL ECHO), as it does right after its password prompt.
    void takeEchoOffer();

    // The user's answer to passwordNeeded; nullopt when the question was cancelled.
    void answerPassword(const std::optional<QByteArray>& typed);

    void setQuietIntervalMs(int ms);
    void setWhomTimeoutMs(int ms);

signals:
    // A line for the bot, without its carriage return.
    void send(const QByteArray& line);
    // The reply to ".whom" was read or given up.
    void finished();
    // The keyring could not tell the password: the user is to be asked for the password of
    // `userName`, and the answer given to answerPassword.
    void passwordNeeded(const QByteArray& userName);
    // The user cancelled the question for the password: the connection is to be closed.
    void cancelled();

private:
    bool react(const QByteArray& text, bool wholeLine);
    bool waitsForPrompt(const QByteArray& text) const;
    bool loggedInWithoutPassword(const QByteArray& text, bool wholeLine);
    bool isOwnJoin(const QByteArray& line) const;
    void noteText(const QByteArray& text);
    void answer();
    void sendPassword();
    void finish();
    void captureBotName(const QByteArray& line);
    void setStep(Step step);
    QByteArray newPart(const QByteArray& text) const;

    PartyLineModel& m_model;
    const SessionProfile& m_profile;
    QTimer* m_quiet;
    QTimer* m_whomTimeout;
    Step m_step = Step::UserName;
    bool m_running = false;
    // The user is being asked for the password: the bot's text waits until the answer.
    bool m_askingPassword = false;
    // The unterminated piece last seen, and whether a step has answered it already.
    QByteArray m_piece;
    bool m_pieceAnswered = false;
    bool m_botNameCaptured = false;
    // The banner line came: the next text that is not blank asks for the user name.
    bool m_bannerSeen = false;
    // Users of the .whom reply read so far.
    int m_whomUsersCounted = 0;
};
