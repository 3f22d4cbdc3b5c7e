#include "session/LoginSequence.h"

#include "core/SecretWipe.h"
#include "core/SessionProfile.h"
#include "core/TextHelpers.h"
#include "session/PartyLineModel.h"
#include "session/WhomReader.h"

#include <QTimer>
#include <algorithm>

// What an Eggdrop bot sends on a telnet connection (lines end in CR LF):
//   Hub  (Eggdrop v1.8.4 (C) 1997 Robey Pointer (C) 2010-2018 Eggheads)
//   Please enter your nickname.                 (1.10: "Please enter your handle.")
//   Enter your password.IAC WILL ECHO           (a wrong one: "Negative on that, Houston.")
//   Used your fingerprint for automatic authentication.   (instead, over TLS with a client
//                                               certificate that the bot knows for the user)
//   Connected to Hub, running eggdrop v1.8.4    the greeting, the motd...
//   You have no messages.
//   *** tester joined the party line.
// and after ".whom" its reply, up to "Total users: N". The reads may cut all of this anywhere.
// A bot in another language asks in its words ("Entrez votre surnom." / "Entrez votre mot de
// passe.", "Bitte gib Deinen Nickname ein:" / "Gib Dein Passwort ein."), so the steps go by what
// every Eggdrop does: the user-name prompt is the first line after the banner, and the
// password prompt carries the offer to echo. The words of the prompts in the languages Eggdrop
// ships are a further hint, for bots that arrange their text otherwise.
namespace {
// In every language file of Eggdrop 1.8.4 and 1.10, lower case.
const QByteArrayList UserNameWords{"nick", "handle", "surnom", "soprannome"};
const QByteArrayList PasswordWords{"password", "passwort", "mot de passe", "salasana"};

bool containsAny(const QByteArray& text, const QByteArrayList& words)
{
    const QByteArray lower = text.toLower();
    return std::any_of(words.cbegin(), words.cend(), [&lower](const QByteArray& word) { return lower.contains(word); });
}

// "Hub  (Eggdrop v1.10.0 (C) 1997 Robey Pointer ...)": the first line of the bot's own text.
bool isBanner(const QByteArray& line)
{
    return line.contains("(Eggdrop v") || line.contains("(eggdrop v");
}

bool isBlank(const QByteArray& text)
{
    for (const char c : text)
        if (c != ' ' && c != '\r' && c != '\n')
            return false;
    return true;
}

QByteArray firstWord(const QByteArray& line)
{
    qsizetype start = 0;
    while (start < line.size() && (line.at(start) == ' ' || line.at(start) == '\r' || line.at(start) == '\n'))
        ++start;
    QByteArray word = wordAt(line.mid(start), ' ', 1);
    const qsizetype lineBreak = word.indexOf('\r');
    if (lineBreak >= 0)
        word.truncate(lineBreak);
    return word;
}

} // namespace

LoginSequence::LoginSequence(PartyLineModel& model, const SessionProfile& profile, QObject* parent)
    : QObject(parent), m_model(model), m_profile(profile), m_quiet(new QTimer(this)), m_whomTimeout(new QTimer(this))
{
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(1000);
    m_whomTimeout->setSingleShot(true);
    m_whomTimeout->setInterval(5000);
    connect(m_quiet, &QTimer::timeout, this, &LoginSequence::answer);
    connect(m_whomTimeout, &QTimer::timeout, this, &LoginSequence::finish);
}

void LoginSequence::start()
{
    m_quiet->stop();
    m_whomTimeout->stop();
    m_piece.clear();
    m_pieceAnswered = false;
    m_running = true;
    // Each connection takes the name of its own bot.
    m_botNameCaptured = false;
    m_bannerSeen = false;
    setStep(Step::UserName);
}

void LoginSequence::stop()
{
    m_running = false;
    m_askingPassword = false;
    m_quiet->stop();
    m_whomTimeout->stop();
    m_piece.clear();
    m_pieceAnswered = false;
}

void LoginSequence::setQuietIntervalMs(int ms)
{
    m_quiet->setInterval(ms);
}

void LoginSequence::setWhomTimeoutMs(int ms)
{
    m_whomTimeout->setInterval(ms);
}

// The part of a line or piece that the last piece seen did not hold yet.
QByteArray LoginSequence::newPart(const QByteArray& text) const
{
    return text.startsWith(m_piece) ? text.mid(m_piece.size()) : text;
}

void LoginSequence::takeLine(const QByteArray& line)
{
    if (!running() || m_askingPassword)
        return;
    // A line completes the piece seen before it; what a step answered there is not read again.
    const QByteArray unanswered = m_pieceAnswered ? newPart(line) : line;
    const QByteArray fresh = newPart(line);
    m_piece.clear();
    m_pieceAnswered = false;
    captureBotName(line);
    if (!react(unanswered, true))
        noteText(fresh);
    if (m_step == Step::UserName && isBanner(line))
        m_bannerSeen = true;
}

void LoginSequence::takeEchoOffer()
{
    if (!running() || m_askingPassword || m_step != Step::Password)
        return;
    answer();
    if (!m_piece.isEmpty())
        m_pieceAnswered = true;
}

void LoginSequence::takePiece(const QByteArray& piece)
{
    if (!running() || m_askingPassword)
        return;
    const QByteArray unanswered = m_pieceAnswered ? newPart(piece) : piece;
    const QByteArray fresh = newPart(piece);
    m_piece = piece;
    if (react(unanswered, false))
        m_pieceAnswered = true;
    else
        noteText(fresh);
}

// Returns whether the text answered the step it came to.
bool LoginSequence::react(const QByteArray& text, bool wholeLine)
{
    switch (m_step) {
    case Step::Password:
        if (loggedInWithoutPassword(text, wholeLine))
            return true;
        [[fallthrough]];
    case Step::UserName:
        if (!waitsForPrompt(text))
            return false;
        answer();
        return true;
    case Step::LoginEnd:
        if (!wholeLine || !isOwnJoin(text))
            return false;
        answer();
        return true;
    case Step::WhomReply:
        if (wholeLine && parseWhomLine(text, m_model, m_whomUsersCounted) == WhomLineKind::Total)
            finish();
        return false;
    case Step::Done:
        break;
    }
    return false;
}

bool LoginSequence::waitsForPrompt(const QByteArray& text) const
{
    if (m_step == Step::UserName)
        return (m_bannerSeen && !isBlank(text)) || containsAny(text, UserNameWords);
    return containsAny(text, PasswordWords);
}

// A bot that knows the user's client certificate asks no password: the password is then never
// sent, also not when the bot goes quiet (it would reach the party line as chat).
bool LoginSequence::loggedInWithoutPassword(const QByteArray& text, bool wholeLine)
{
    const bool ownJoin = wholeLine && isOwnJoin(text);
    if (!ownJoin && !text.contains("Used your fingerprint for automatic authentication"))
        return false;
    m_quiet->stop();
    setStep(Step::LoginEnd);
    if (ownJoin)
        answer();
    return true;
}

bool LoginSequence::isOwnJoin(const QByteArray& line) const
{
    QByteArray text = line;
    if (text.endsWith('\r'))
        text.chop(1);
    const QByteArray join = "*** " + m_profile.connectionTarget().userName + " joined the party line.";
    return text.compare(join, Qt::CaseInsensitive) == 0;
}

// Text that a step does not wait for lets it answer once the bot has gone quiet.
void LoginSequence::noteText(const QByteArray& text)
{
    const bool waiting = m_step == Step::UserName || m_step == Step::Password || m_step == Step::LoginEnd;
    if (waiting && !isBlank(text))
        m_quiet->start();
}

void LoginSequence::answer()
{
    m_quiet->stop();
    switch (m_step) {
    case Step::UserName:
        setStep(Step::Password);
        emit send(m_profile.connectionTarget().userName);
        break;
    case Step::Password:
        setStep(Step::LoginEnd);
        sendPassword();
        break;
    case Step::LoginEnd:
        setStep(Step::WhomReply);
        m_whomUsersCounted = 0;
        m_whomTimeout->start();
        emit send(".whom");
        break;
    case Step::WhomReply:
    case Step::Done:
        break;
    }
}

// The profile's password; when the keyring could not tell it, the user is asked for it, and the
// bot's text waits until the answer.
void LoginSequence::sendPassword()
{
    const ConnectionTarget& target = m_profile.connectionTarget();
    if (!target.passwordUnknown) {
        emit send(target.password);
        return;
    }
    m_askingPassword = true;
    emit passwordNeeded(target.userName);
}

// The typed password goes to the bot only and is kept nowhere.
void LoginSequence::answerPassword(const std::optional<QByteArray>& typed)
{
    if (!m_askingPassword)
        return;
    m_askingPassword = false;
    if (!m_running)
        return; // the connection closed while the question was open
    if (!typed) {
        stop();
        emit cancelled();
        return;
    }
    QByteArray line = *typed;
    emit send(line);
    wipeSecret(line);
}

void LoginSequence::finish()
{
    m_quiet->stop();
    m_whomTimeout->stop();
    // The list was emptied when the connection opened: it holds the users of the reply.
    m_model.setUserCount(int(m_model.users().size()));
    setStep(Step::Done);
    emit finished();
}

// The first line that is not blank names the bot: its first word.
void LoginSequence::captureBotName(const QByteArray& line)
{
    if (m_botNameCaptured || isBlank(line))
        return;
    m_model.setBotName(firstWord(line));
    m_botNameCaptured = true;
}

void LoginSequence::setStep(Step step)
{
    m_step = step;
}
