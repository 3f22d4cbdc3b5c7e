#include "session/BotSession.h"

#include "core/BotAddress.h"
#include "core/BotProfiles.h"
#include "core/NumberText.h"
#include "core/PlatformError.h"
#include "core/SettingsFile.h"
#include "net/BotConnection.h"
#include "net/PeerCertificate.h"
#include "net/TlsOptions.h"
#include "session/MessageLog.h"
#include "session/OwnLines.h"
#include "session/PartyLineSession.h"
#include "session/ReconnectSchedule.h"
#include "session/SecretLines.h"
#include "session/SessionLog.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>

namespace {
// A bot greets every new connection at once; one that sends nothing for this long is most
// often a TLS port used without TLS.
constexpr int FirstTextTimeoutMs = 15000;
// A bot that does not answer ".quit" by closing is left after this long.
constexpr int QuitTimeoutMs = 5000;

QString timeoutMessage(const ConnectionTarget& target, int timeoutMs)
{
    const int seconds = timeoutMs / 1000;
    return BotSession::tr("The bot at %1 did not answer within %2 %3.")
        .arg(QString::fromUtf8(addressText(target.host, target.port)))
        .arg(seconds)
        .arg(seconds == 1 ? BotSession::tr("second") : BotSession::tr("seconds"));
}

QString silenceMessage(const ConnectionTarget& target, int timeoutMs)
{
    const QString address = QString::fromUtf8(addressText(target.host, target.port));
    const QString silence = BotSession::tr("The bot at %1 has sent nothing in the %2 seconds since the connection "
                                           "opened, so the connection was closed.")
                                .arg(address)
                                .arg(timeoutMs / 1000);
    if (target.tls)
        return silence;
    return silence + BotSession::tr(" If this is a TLS port (written +%1 in the bot's configuration), tick "
                                    "\"Use TLS\" for this bot or write its port as +%1.")
                         .arg(target.port);
}

QString readableTime(const QDateTime& time)
{
    return QLocale().toString(time.toLocalTime(), QLocale::LongFormat);
}

CertificateFacts factsOf(const PeerCertificate& certificate, const ConnectionTarget& target)
{
    CertificateFacts facts;
    facts.address = QString::fromUtf8(addressText(target.host, target.port));
    facts.subject = certificate.subject;
    facts.issuer = certificate.issuer;
    facts.validFrom = readableTime(certificate.validFrom);
    facts.validUntil = readableTime(certificate.validUntil);
    facts.sha256 = QString::fromUtf8(certificate.sha256);
    facts.problems = certificate.problems;
    return facts;
}
} // namespace

template <typename Body> bool BotSession::reportingErrors(Body&& body)
{
    try {
        body();
        return true;
    } catch (const PlatformError& failure) {
        emit error(QString::fromLocal8Bit(failure.what()));
        return false;
    }
}

BotSession::BotSession(BotProfiles& profiles, const QByteArray& profileName, QObject* parent)
    : QObject(parent), m_profiles(profiles), m_profileName(profileName), m_connection(new BotConnection(this)),
      m_session(new PartyLineSession(m_model, this)), m_reconnect(new ReconnectSchedule({}, this)),
      m_messageLog(new MessageLog(this)), m_quitTimeout(new QTimer(this)), m_firstTextTimer(new QTimer(this)),
      m_autoDisconnectTimer(new QTimer(this)), m_status(tr("Disconnected"))
{
    m_connection->setObjectName(QStringLiteral("botConnection"));
    m_reconnect->setObjectName(QStringLiteral("reconnectSchedule"));
    m_quitTimeout->setObjectName(QStringLiteral("quitTimeout"));
    m_firstTextTimer->setObjectName(QStringLiteral("firstTextTimer"));
    m_autoDisconnectTimer->setObjectName(QStringLiteral("autoDisconnectTimer"));
    m_session->setProfile(unconnectedProfile(profileName));
    wireConnection();
    wireTimers();
    useHistoryOf(profileName);
}

BotSession::~BotSession() = default;

// The profile as known before a connection: its address and user name, but no password.
SessionProfile BotSession::unconnectedProfile(const QByteArray& profileName) const
{
    SessionProfile known;
    known.target.profileName = profileName;
    if (const BotProfile* bot = m_profiles.find(profileName)) {
        known.target.host = hostWithoutBrackets(bot->host);
        known.target.userName = bot->userName;
        known.target.tls = bot->useTls;
    }
    known.options = ProfileOptions::read(m_profiles.settings(), profileName);
    return known;
}

void BotSession::retarget(const QByteArray& profileName)
{
    if (m_connection->state() != BotConnection::Closed)
        return;
    cancelReconnection();
    m_profileName = profileName;
    m_session->setProfile(unconnectedProfile(profileName));
    useHistoryOf(profileName);
    emit profileChanged();
}

void BotSession::forgetLastingHistory()
{
    m_historyFile.remove(m_profileName);
}

void BotSession::closeAfterQuit(QObject& keeper)
{
    if (m_state != State::Disconnecting) {
        deleteLater();
        return;
    }
    setParent(&keeper);
    connect(this, &BotSession::stateChanged, this, [this](State state) {
        if (state == State::Disconnected)
            deleteLater();
    });
}

const SessionProfile& BotSession::profile() const
{
    return m_session->profile();
}

void BotSession::wireConnection()
{
    connect(m_connection, &BotConnection::connected, this, &BotSession::onConnectionOpened);
    connect(m_connection, &BotConnection::dataArrived, this, &BotSession::onDataArrived);
    connect(m_connection, &BotConnection::closed, this, &BotSession::onConnectionClosed);
    connect(m_connection, &BotConnection::failed, this, &BotSession::onConnectionFailed);
    connect(m_connection, &BotConnection::certificateNeedsTrust, this, &BotSession::onCertificateNeedsTrust);
    connect(m_connection, &BotConnection::sendComplete, this, &BotSession::lineSent);

    connect(m_session, &PartyLineSession::sendBytes, m_connection, &BotConnection::send);
    connect(m_session, &PartyLineSession::displayLine, this,
            [this](const QByteArray& line, const QList<StyledRun>& runs) { emit chatLine(line, runs, true); });
    connect(m_session, &PartyLineSession::noticeLine, this,
            [this](const QByteArray& line, const QList<StyledRun>& runs) {
                logLine(line, OwnLines::isOwn(runs));
                emit noticeLine(line, runs);
            });
    connect(m_session, &PartyLineSession::beep, this, &BotSession::beep);
    connect(m_session, &PartyLineSession::botnetChanged, this, [this] { m_botnet.setTree(m_session->botnet()); });
    connect(m_session, &PartyLineSession::focusInput, this, &BotSession::focusInput);
    // While connected the status says what the bot last said of the user's own away state.
    connect(&m_model, &PartyLineModel::awayIndicatorChanged, this, [this](bool away) {
        if (m_state == State::LoggingIn || m_state == State::Online)
            setState(m_state, away ? tr("Away") : tr("OnLine"));
    });
    connect(m_session, &PartyLineSession::loginFinished, this, [this] {
        // A login that finishes ends the cycle: the next drop starts again from the shortest wait.
        m_reconnect->stop();
        if (m_state == State::LoggingIn)
            setState(State::Online, m_status);
    });
    connect(m_session, &PartyLineSession::passwordNeeded, this, [this](const QByteArray& userName) {
        emit passwordNeeded(
            tr("Password"),
            tr("The keyring did not give the password of %1. Password:").arg(QString::fromUtf8(userName)));
    });
    // Closed once the read that led to the cancelled question has been handled.
    connect(m_session, &PartyLineSession::loginCancelled, this, &BotSession::onConnectionClosed, Qt::QueuedConnection);
    connect(m_messageLog, &MessageLog::failed, this, [this](const QByteArray& report) {
        const QByteArray line = OwnLines::marked(report);
        emit noticeLine(line, OwnLines::runs(int(line.size())));
    });

    connect(m_reconnect, &ReconnectSchedule::countdown, this,
            [this](int seconds) { setState(State::WaitingToReconnect, tr("Reconnecting in %1 s").arg(seconds)); });
    connect(m_reconnect, &ReconnectSchedule::due, this, &BotSession::onReconnectDue);
}

void BotSession::wireTimers()
{
    m_quitTimeout->setSingleShot(true);
    m_quitTimeout->setInterval(QuitTimeoutMs);
    connect(m_quitTimeout, &QTimer::timeout, this, [this] {
        if (m_connection->state() != BotConnection::Closed)
            onConnectionClosed();
    });
    m_firstTextTimer->setSingleShot(true);
    m_firstTextTimer->setInterval(FirstTextTimeoutMs);
    connect(m_firstTextTimer, &QTimer::timeout, this, &BotSession::onNoFirstText);
    m_autoDisconnectTimer->setInterval(1000);
    connect(m_autoDisconnectTimer, &QTimer::timeout, this, &BotSession::onAutoDisconnectTick);
}

const char* BotSession::stateName(State state)
{
    switch (state) {
    case State::Disconnected:
        return "disconnected";
    case State::Connecting:
        return "connecting";
    case State::CheckingCertificate:
        return "checking the certificate";
    case State::LoggingIn:
        return "logging in";
    case State::Online:
        return "online";
    case State::Disconnecting:
        return "disconnecting";
    case State::WaitingToReconnect:
        return "waiting to reconnect";
    }
    return "unknown";
}

void BotSession::setState(State state, const QString& status)
{
    const bool stateChanges = state != m_state;
    const bool statusChanges = status != m_status;
    m_state = state;
    m_status = status;
    if (stateChanges) {
        qCDebug(sessionLog) << m_profileName << "is now" << stateName(state);
        emit stateChanged(state);
    }
    if (statusChanges)
        emit statusChanged(status);
}

void BotSession::setState(State state)
{
    setState(state, state == State::Disconnected ? tr("Disconnected") : m_status);
}

bool BotSession::loggedIn() const
{
    return m_session->loggedIn();
}

bool BotSession::isOpen() const
{
    return m_connection->state() == BotConnection::Connected;
}

bool BotSession::canConnect() const
{
    return m_state == State::Disconnected || m_state == State::WaitingToReconnect;
}

bool BotSession::canGoAway() const
{
    return m_state == State::LoggingIn || m_state == State::Online || m_state == State::Disconnecting;
}

void BotSession::refreshOptions()
{
    reportingErrors([this] { m_session->setOptions(ProfileOptions::read(m_profiles.settings(), m_profileName)); });
    // Changed options end a reconnection cycle: the user may have meant another bot.
    cancelReconnection();
    // While a connection is in use its lines stay in the history it started with.
    if (m_connection->state() == BotConnection::Closed)
        useHistoryOf(m_profileName);
}

void BotSession::setOptionsAdjustment(std::function<void(ProfileOptions&)> adjustment)
{
    m_optionsAdjustment = std::move(adjustment);
}

void BotSession::setFirstTextTimeoutMs(int ms)
{
    m_firstTextTimer->setInterval(ms);
}

int BotSession::firstTextTimeoutMs() const
{
    return m_firstTextTimer->interval();
}

void BotSession::connectToBot()
{
    if (m_connection->state() != BotConnection::Closed || m_state == State::Connecting) {
        emit message(tr("You are already connected !"));
        return;
    }
    m_reconnect->stop();
    openConnection();
}

// The profile is read now, its password without waiting for the keyring: the connection acts on
// this snapshot. False when there is no such profile.
bool BotSession::openConnection()
{
    m_model.setReconnectPending(false);
    m_closeRequested = false;
    if (!m_profiles.find(m_profileName)) {
        emit error(tr("Can't make connection\r\nCheck in the options section"));
        return false;
    }
    setState(State::Connecting);
    // An attempt cancelled while the keyring was asked, or replaced by another, ends there.
    const QPointer<BotSession> self(this);
    const quint64 attempt = ++m_attempts;
    m_profiles.readPasswordLater(m_profileName, [self, attempt] {
        if (self && self->m_attempts == attempt && self->m_state == State::Connecting)
            self->connectAsRead();
    });
    return true;
}

void BotSession::connectAsRead()
{
    std::optional<ConnectionTarget> target;
    // A port that is no number is reported as such; a profile removed meanwhile as missing.
    if (reportingErrors([&] { target = m_profiles.connectionTargetAsRead(m_profileName); }) && !target)
        emit error(tr("Can't make connection\r\nCheck in the options section"));
    if (!target) {
        m_reconnect->stop();
        setState(State::Disconnected);
        return;
    }
    ProfileOptions options = ProfileOptions::read(m_profiles.settings(), m_profileName);
    if (m_optionsAdjustment)
        m_optionsAdjustment(options);
    m_session->setProfile({*target, options});
    emit profileChanged();
    useHistoryOf(m_profileName);
    TlsOptions tls;
    tls.enabled = target->tls;
    tls.pinnedSha256 = target->pinnedCertificate;
    tls.clientCertificateFile = QString::fromUtf8(target->clientCertificateFile);
    tls.clientKeyFile = QString::fromUtf8(target->clientKeyFile);
    m_connection->setLocalPort(0);
    m_connection->setConnectTimeoutMs(options.connectTimeoutSeconds * 1000);
    m_connection->connectTo(QString::fromUtf8(target->host), target->port, tls);
}

void BotSession::onConnectionOpened()
{
    if (m_firstTextTimer->interval() > 0)
        m_firstTextTimer->start();
    m_session->connectionOpened();
    setState(State::LoggingIn, tr("OnLine"));
    m_model.setUserCount(0);
    // Minutes that are no number stop the rest with an error, the lists kept as they were.
    reportingErrors([this] {
        const ProfileOptions& options = profile().options;
        if (options.autoDisconnect) {
            // Each connection counts its own minutes from the moment it opened.
            m_autoDisconnectSeconds = 0;
            m_autoDisconnectTimer->start();
            m_autoDisconnectMinutes = parseInteger(options.autoDisconnectMinutes);
        }
        if (options.logMessages)
            m_messageLog->connectionOpened(QString::fromUtf8(options.logFile), m_profileName);
        m_model.ignoreList().clear();
        m_model.awayList().clear();
        m_model.users().clear();
        emit focusInput();
    });
}

void BotSession::onDataArrived(qint64 bytesTotal)
{
    m_firstTextTimer->stop();
    emit bytesArrived();
    handleArrival(m_connection->read(bytesTotal));
}

void BotSession::handleArrival(const QByteArray& data)
{
    // The message log is written once for all the lines of an arrival.
    m_inArrival = true;
    m_session->dataArrived(data);
    m_inArrival = false;
    m_messageLog->flush();
}

void BotSession::logLine(const QByteArray& line, bool own)
{
    m_messageLog->addLine(line, own);
    if (!m_inArrival)
        m_messageLog->flush();
}

void BotSession::onConnectionClosed()
{
    m_firstTextTimer->stop();
    m_connection->close();
    m_quitTimeout->stop();
    // A late answer to the trust question is for no connection.
    m_askingTrust = false;
    m_session->connectionClosed();
    m_messageLog->connectionClosed();
    m_autoDisconnectTimer->stop();
    m_model.users().clear();
    m_model.setUserCount(0);
    m_model.setAwayIndicator(false);
    setState(State::Disconnected);
    if (m_model.reconnectPending())
        connectToBot();
    else
        reconnectAfterDrop();
}

void BotSession::onConnectionFailed()
{
    m_session->connectionFailed();
    // A late answer to the trust question is for no connection.
    m_askingTrust = false;
    const BotConnection::Failure failure = m_connection->lastFailure();
    // A refused certificate or an unusable client certificate stays so however often it is tried.
    if (failure == BotConnection::Failure::Refused || failure == BotConnection::Failure::Tls)
        m_reconnect->stop();
    else if (retryAfterFailure())
        return;
    setState(State::Disconnected);
    if (failure == BotConnection::Failure::Refused)
        return;
    if (failure == BotConnection::Failure::Tls)
        emit error(m_connection->lastFailureText());
    else if (failure == BotConnection::Failure::TimedOut)
        emit error(timeoutMessage(profile().target, m_connection->connectTimeoutMs()));
    else
        emit error(tr("An error has occured"));
}

// The handshake waits while the user decides.
void BotSession::onCertificateNeedsTrust(const PeerCertificate& certificate)
{
    m_askingTrust = true;
    m_pendingSha256 = certificate.sha256;
    setState(State::CheckingCertificate, tr("Checking certificate"));
    emit certificateNeedsTrust(factsOf(certificate, profile().target));
}

// "Trust always" pins the certificate in the profile that the connection was made for.
void BotSession::answerTrust(TrustAnswer answer)
{
    if (!m_askingTrust)
        return;
    m_askingTrust = false;
    if (answer == TrustAnswer::Always)
        reportingErrors([this] { m_profiles.pinCertificate(profile().target.profileName, m_pendingSha256); });
    if (m_state == State::CheckingCertificate)
        setState(State::Connecting);
    m_connection->answerTrust(answer != TrustAnswer::Cancel);
}

void BotSession::answerPassword(const std::optional<QByteArray>& password)
{
    // The user quit while the question was open: nothing more goes to the bot.
    if (m_state != State::LoggingIn)
        return;
    m_session->answerPassword(password);
}

void BotSession::onNoFirstText()
{
    if (m_connection->state() != BotConnection::Connected)
        return;
    const ConnectionTarget target = profile().target;
    m_closeRequested = true;
    onConnectionClosed();
    emit error(silenceMessage(target, m_firstTextTimer->interval()));
}

void BotSession::onAutoDisconnectTick()
{
    ++m_autoDisconnectSeconds;
    const qint32 limit = qint32(quint32(m_autoDisconnectMinutes) * 60u);
    if (m_autoDisconnectSeconds != limit)
        return;
    m_closeRequested = true;
    sendQuit(".quit Time reached");
    setState(State::Disconnecting, tr("Disconnected"));
    emit message(tr("Time reached."));
}

// After a close: waits and reconnects when the bot dropped the connection (without refusing
// the login or booting the user) and the profile asks for it.
void BotSession::reconnectAfterDrop()
{
    const bool dropped = !m_closeRequested && m_session->ending() == PartyLineSession::Ending::Unexplained;
    if (!dropped || !profile().options.reconnectOnDrop) {
        m_reconnect->stop();
        return;
    }
    m_reconnect->scheduleNext();
    setState(State::WaitingToReconnect);
}

// A failed attempt of a reconnection cycle waits longer and tries again; false outside one.
bool BotSession::retryAfterFailure()
{
    if (!m_reconnect->active())
        return false;
    m_reconnect->scheduleNext();
    setState(State::WaitingToReconnect);
    return true;
}

void BotSession::onReconnectDue()
{
    if (m_connection->state() != BotConnection::Closed)
        return;
    setState(State::Connecting, tr("Reconnecting"));
    if (!openConnection()) {
        m_reconnect->stop();
        setState(State::Disconnected);
    }
}

// Ends a reconnection cycle and the attempt it has under way, if not yet open. True when
// nothing is left open, so that the caller has no connection to end.
bool BotSession::cancelReconnection()
{
    if (!m_reconnect->active())
        return false;
    m_reconnect->stop();
    // A connection of the cycle that is already open (its login under way) is the user's to end.
    if (m_connection->state() == BotConnection::Connected)
        return false;
    m_connection->close();
    setState(State::Disconnected);
    return true;
}

// Drops the attempt in progress without a word to the bot, which has not answered yet; false
// when no attempt is in progress.
bool BotSession::cancelAttempt()
{
    const qint16 state = m_connection->state();
    const bool askingKeyring = m_state == State::Connecting && state == BotConnection::Closed;
    if (state != BotConnection::ResolvingHost && state != BotConnection::Connecting && !askingKeyring)
        return false;
    m_reconnect->stop();
    m_connection->close();
    m_session->connectionFailed();
    // A late answer to the trust question is for no connection.
    m_askingTrust = false;
    setState(State::Disconnected);
    return true;
}

bool BotSession::cancelPending()
{
    return cancelReconnection() || cancelAttempt();
}

void BotSession::disconnectFromBot(const std::function<std::optional<QByteArray>()>& askMessage)
{
    if (cancelPending())
        return;
    if (m_connection->state() == BotConnection::Closed) {
        emit message(tr("You are already disconnected !"));
        return;
    }
    std::optional<QByteArray> quitMessage;
    reportingErrors([&] { quitMessage = askMessage(); });
    if (!quitMessage)
        return;
    m_closeRequested = true;
    sendQuit(".quit " + *quitMessage);
    setState(State::Disconnecting, tr("Disconnected"));
}

// The bot answers ".quit" by closing the connection; one that does not is left all the same.
void BotSession::sendQuit(const QByteArray& line)
{
    sendLine(line);
    emit lineSent();
    m_quitTimeout->start();
}

void BotSession::goAway(const QByteArray& message)
{
    sendLine(".away " + message);
    setState(m_state, tr("Away"));
}

void BotSession::closeNow()
{
    m_reconnect->stop();
    m_connection->close();
    m_messageLog->connectionClosed();
}

void BotSession::sendLine(const QByteArray& text)
{
    m_session->sendLine(text);
}

void BotSession::sendTypedLine(const QByteArray& typed)
{
    QByteArray text = typed;
    m_history.store(text);
    if (m_connection->state() != BotConnection::Connected) {
        emit message(tr("Error: Not connected"));
        return;
    }
    if (text.isEmpty())
        text = " ";
    // Until the login is over a typed line may answer the bot's password prompt: it is shown
    // but never logged.
    if (!text.startsWith('.'))
        emit chatLine("> " + text, {}, m_session->loggedIn());
    // What the user sends is what the user wants to see.
    emit showEnd();
    sendLine(text);
    keepInLastingHistory(text);
    emit typedLineSent();
}

// The input history of `profileName`, kept from earlier runs, replaces the one in use; the same
// profile keeps the history in use.
void BotSession::useHistoryOf(const QByteArray& profileName)
{
    if (profileName == m_historyFile.profileName())
        return;
    m_historyFile.open(profileName);
    m_history.replaceLines(profile().options.keepHistory ? m_historyFile.lines() : QList<QByteArray>());
}

// A line sent after the login is kept for later runs, unless it carries a secret or the profile
// keeps no history.
void BotSession::keepInLastingHistory(const QByteArray& line)
{
    // Until the login is over a typed line may be the password asked at the bot's prompt.
    if (!m_session->loggedIn() || line.trimmed().isEmpty() || carriesSecret(line) || !profile().options.keepHistory)
        return;
    // A history that cannot be written costs only the recall of its lines in later runs.
    m_historyFile.append(line);
}
