#include "session/PartyLineSession.h"

#include "core/TextEncoding.h"
#include "core/TextHelpers.h"
#include "session/BootRevenge.h"
#include "session/BotnetPoll.h"
#include "session/BotnetWatch.h"
#include "session/ChannelNames.h"
#include "session/CommandSyntax.h"
#include "session/ConnectActions.h"
#include "session/HelpCommands.h"
#include "session/LineCutter.h"
#include "session/LoginSequence.h"
#include "session/NoticeRules.h"
#include "session/OwnLines.h"
#include "session/PartyLineModel.h"
#include "session/SafeLines.h"
#include "session/SecretPrompt.h"
#include "session/SendPacer.h"
#include "session/SessionLimits.h"
#include "session/TelnetFilter.h"
#include "session/UserRecordHandles.h"
#include "session/WhomResync.h"

#include <QTimer>

// After the login the bot's lines are of two sorts:
//   chat:    <bob> text      * bob text (an action)      -bob-> text
//   notices: everything else, "-=- poof -=-", "---..." and the legend of 1.10's .bottree
//            ("- Link    = Encrypted link    + Userfile Sharing") included.
// Chat goes to the party-line view unless its sender is ignored; notices go to the notice pane
// and through the notice rules.
namespace {
bool isChatLine(const QByteArray& line)
{
    switch (line.isEmpty() ? '\0' : line.front()) {
    case '<':
        return true;
    case '*':
        return line.startsWith("* ");
    case '-':
        return !line.startsWith("-=- poof -=-") && !line.startsWith("---") && !line.startsWith("- ");
    default:
        return false;
    }
}

// Only "<nick>" as the first word counts; actions and "-" lines of an ignored user are shown.
bool isIgnored(const QByteArray& chatLine, const NameList& ignored)
{
    const QByteArray sender = wordAt(chatLine, ' ', 1);
    for (const QByteArray& entry : ignored) {
        const qsizetype at = entry.indexOf('@');
        if (sender == '<' + (at < 0 ? entry : entry.left(at)) + '>')
            return true;
    }
    return false;
}

// The bot's answers to a wrong password, in the words of each language file, and to an unknown
// handle, after which it closes.
bool isLoginRefusal(const QByteArray& line)
{
    static const QByteArrayList refusals{
        "You don't have access.",
        "Negative on that, Houston.",
        "T\xc3\xa4m\xc3\xa4 on negatiivinen, Houston.",
        "N\xc3\xa9gatif, Houston.",
        "N\xc3\xaf\xc2\xbf\xc2\xbdgatif, Houston.", // 1.10's French file, broken before its conversion
        "Negativ, Houston.",
        "Esito negativo, Ti saluto!",
        "Negativo nisso, Houston.",
    };
    return refusals.contains(line.trimmed());
}
} // namespace

struct PartyLineSession::Private
{
    Private(PartyLineSession* session, PartyLineModel& partyLine)
        : q(session), model(partyLine), login(new LoginSequence(partyLine, profile, session)),
          pacer(new SendPacer([session](const QByteArray& bytes) { emit session->sendBytes(bytes); }, session)),
          linePause(new QTimer(session)), idleProbe(new QTimer(session)),
          resync(new WhomResync(partyLine, profile, session)), botnet(new BotnetWatch(session)),
          botnetPoll(
              // While the bot waits for a secret, the next line it reads is taken for it: the poll
              // skips its tick.
              new BotnetPoll(
                  [this] {
                      return resync->isBusy() || botnet->isBusy() || syntax->isWaiting() || secretPrompt->active();
                  },
                  session)),
          // As the poll, the syntax waits while the bot waits for a secret.
          syntax(new CommandSyntax(
              [this] {
                  return resync->isBusy() || botnet->isBusy() || botnetPoll->isWaiting() || secretPrompt->active();
              },
              session)),
          secretPrompt(new SecretPrompt(session))
    {
        linePause->setSingleShot(true);
        linePause->setInterval(300);
        idleProbe->setInterval(120000);
    }

    void handleLines(const QList<QByteArray>& lines);
    void handleLine(QByteArray& line, const PlainLine& plain);
    void handlePartyLine(QByteArray& line, const PlainLine& plain);
    void showChat(const QByteArray& line, const PlainLine& plain);
    void showNotice(const QByteArray& line, const QList<StyledRun>& runs);
    void flushPiece();
    void runConnectActions();
    void noteBoot(const QByteArray& line);
    void takeRevenge();
    void sendLine(const QByteArray& text);
    PlainLine readLine(const QByteArray& line) const;

    PartyLineSession* q;
    PartyLineModel& model;
    SessionProfile profile;
    TelnetFilter telnet;
    LineCutter cutter;
    QList<QByteArray> lineBatch;
    LoginSequence* login;
    SendPacer* pacer;
    QTimer* linePause;
    // Runs while the connection is open and restarts at every arrival; each time it runs out
    // the probe is sent.
    QTimer* idleProbe;
    WhomResync* resync;
    BotnetWatch* botnet;
    BotnetPoll* botnetPoll;
    CommandSyntax* syntax;
    SecretPrompt* secretPrompt;
    bool open = false;
    Ending ending = Ending::Unexplained;
    TextEncoding encoding = TextEncoding::Utf8WithFallback;
    // An unfinished character held back once by the line pause, waiting for its last bytes.
    bool tailHeld = false;
    HelpCommands help;
    UserRecordHandles recordHandles;
    ChannelNames channelNames;
    // Lives as long as the session, so that revenge once turned off stays off.
    BootRevenge revenge;
};

PartyLineSession::PartyLineSession(PartyLineModel& model, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>(this, model))
{
    connect(d->login, &LoginSequence::send, this, [this](const QByteArray& line) { d->sendLine(line); });
    connect(d->login, &LoginSequence::finished, this, [this] {
        d->runConnectActions();
        d->takeRevenge();
        d->botnet->start(d->profile.connectionTarget().userName, d->model.botName());
        d->botnetPoll->start(d->profile.connectionTarget().userName, d->model.botName());
        d->syntax->start(d->profile.connectionTarget().userName);
        emit loginFinished();
    });
    connect(d->login, &LoginSequence::passwordNeeded, this, &PartyLineSession::passwordNeeded);
    connect(d->login, &LoginSequence::cancelled, this, &PartyLineSession::loginCancelled);
    connect(d->linePause, &QTimer::timeout, this, [this] { d->flushPiece(); });
    // The no-op bypasses the pacer: it is no line, and the bot counts only lines against its
    // flood limit. Eggdrop holds it until the next line and drops it from there.
    connect(d->idleProbe, &QTimer::timeout, this, [this] { emit sendBytes(TelnetFilter::noOperation()); });
    connect(d->resync, &WhomResync::send, this, [this](const QByteArray& line) { d->sendLine(line); });
    connect(d->botnet, &BotnetWatch::send, this, [this](const QByteArray& line) { d->sendLine(line); });
    connect(d->botnetPoll, &BotnetPoll::send, this, [this](const QByteArray& line) { d->sendLine(line); });
    connect(d->syntax, &CommandSyntax::send, this, [this](const QByteArray& line) { d->sendLine(line); });
    connect(d->syntax, &CommandSyntax::syntaxRead, this, &PartyLineSession::commandSyntaxRead);
    connect(d->botnetPoll, &BotnetPoll::botnetChanged, this, [this] {
        d->resync->request();
        d->botnet->request();
    });
    connect(d->botnet, &BotnetWatch::treeChanged, this, [this] {
        d->botnetPoll->knowBots(d->botnet->tree());
        emit botnetChanged();
    });
    connect(d->secretPrompt, &SecretPrompt::changed, this, &PartyLineSession::secretInputChanged);
}

PartyLineSession::~PartyLineSession() = default;

void PartyLineSession::setProfile(const SessionProfile& profile)
{
    d->profile = profile;
}

const SessionProfile& PartyLineSession::profile() const
{
    return d->profile;
}

void PartyLineSession::setOptions(const ProfileOptions& options)
{
    d->profile.options = options;
}

void PartyLineSession::connectionOpened()
{
    d->encoding = d->profile.options.encoding;
    d->tailHeld = false;
    d->telnet.reset();
    d->cutter.clear();
    d->pacer->clear();
    d->linePause->stop();
    d->resync->stop();
    d->botnet->stop();
    d->botnetPoll->stop();
    d->syntax->stop();
    d->open = true;
    d->idleProbe->start();
    d->ending = Ending::Unexplained;
    d->revenge.connectionOpened();
    d->help.clear();
    d->recordHandles.clear();
    d->channelNames.clear();
    d->secretPrompt->reset();
    d->login->start();
}

void PartyLineSession::connectionClosed()
{
    d->open = false;
    d->idleProbe->stop();
    d->login->stop();
    d->resync->stop();
    d->botnet->stop();
    d->botnetPoll->stop();
    d->syntax->stop();
    d->linePause->stop();
    d->cutter.clear();
    d->pacer->clear();
    d->telnet.reset();
    d->secretPrompt->reset();
    d->revenge.connectionClosed();
}

void PartyLineSession::connectionFailed()
{
    d->revenge.connectionFailed();
}

void PartyLineSession::dataArrived(const QByteArray& bytes)
{
    if (!d->open)
        return;
    d->idleProbe->start();
    d->tailHeld = false;
    const bool wasLoggedIn = loggedIn();
    const quint32 echoOffers = d->telnet.echoOffers();
    QByteArray replies;
    const QByteArray text = d->telnet.filter(bytes, replies);
    if (!replies.isEmpty())
        emit sendBytes(replies);

    {
        const PartyLineModel::CountBatch countBatch(d->model);
        d->handleLines(d->cutter.append(text));
    }
    const QByteArray& piece = d->cutter.pending();
    if (piece.isEmpty()) {
        d->linePause->stop();
    } else {
        // A prompt may come without a line feed: the login looks at the piece at once.
        if (d->login->running() && piece.size() <= MaxPromptLength)
            d->login->takePiece(d->readLine(piece).text);
        d->linePause->start();
    }
    if (d->telnet.echoOffers() != echoOffers)
        d->login->takeEchoOffer();
    d->secretPrompt->update(d->telnet.echoOffered(), d->telnet.echoOffers(), wasLoggedIn);
    if (loggedIn())
        emit focusInput();
}

void PartyLineSession::endSecretInput()
{
    d->secretPrompt->end();
}

void PartyLineSession::sendLine(const QByteArray& text)
{
    d->syntax->dropRequests();
    d->sendLine(text);
}

void PartyLineSession::requestCommandSyntax(const QByteArray& command)
{
    d->syntax->request(command);
}

QByteArray PartyLineSession::commandSyntax(const QByteArray& command) const
{
    return d->syntax->syntax(command);
}

void PartyLineSession::answerPassword(const std::optional<QByteArray>& password)
{
    d->login->answerPassword(password);
}

bool PartyLineSession::loggedIn() const
{
    return d->login->done();
}

PartyLineSession::Ending PartyLineSession::ending() const
{
    return d->ending;
}

LoginSequence::Step PartyLineSession::loginStep() const
{
    return d->login->step();
}

const QList<QByteArray>& PartyLineSession::helpCommands() const
{
    return d->help.commands();
}

const BotnetTree& PartyLineSession::botnet() const
{
    return d->botnet->tree();
}

bool PartyLineSession::botnetPending() const
{
    return d->botnet->isWaiting();
}

const QList<QByteArray>& PartyLineSession::namedHandles() const
{
    return d->recordHandles.handles();
}

const QList<QByteArray>& PartyLineSession::namedChannels() const
{
    return d->channelNames.channels();
}

const QList<QByteArray>& PartyLineSession::lastLineBatch() const
{
    return d->lineBatch;
}

void PartyLineSession::setQuietIntervalMs(int ms)
{
    d->login->setQuietIntervalMs(ms);
}

void PartyLineSession::setWhomTimeoutMs(int ms)
{
    d->login->setWhomTimeoutMs(ms);
    d->resync->setReplyTimeoutMs(ms);
    d->botnet->setReplyTimeoutMs(ms);
    d->botnetPoll->setReplyTimeoutMs(ms);
    d->syntax->setReplyTimeoutMs(ms);
}

void PartyLineSession::setResyncIntervalMs(int ms)
{
    d->resync->setIntervalMs(ms);
    d->botnet->setIntervalMs(ms);
}

void PartyLineSession::setBotnetPollMs(int ms)
{
    d->botnetPoll->setIntervalMs(ms);
}

void PartyLineSession::setHelpGapMs(int ms)
{
    d->syntax->setGapMs(ms);
}

void PartyLineSession::setLinePauseMs(int ms)
{
    d->linePause->setInterval(ms);
}

void PartyLineSession::setIdleProbeMs(int ms)
{
    d->idleProbe->setInterval(ms);
}

void PartyLineSession::setSendLimit(int lines, int windowMs)
{
    d->pacer->setLimit(lines, windowMs);
}

// Lines for the bot come as UTF-8; a bot whose profile asks for Windows-1252 gets them so.
void PartyLineSession::Private::sendLine(const QByteArray& text)
{
    const QByteArray bytes = encoding == TextEncoding::Windows1252 ? encodeWindows1252(QString::fromUtf8(text)) : text;
    pacer->enqueue(TelnetFilter::escapeOutgoing(bytes) + '\r');
}

// A received line with its formatting taken out, as UTF-8: a line that is not valid UTF-8 once
// its codes are out (or every line, when the profile says so) is read as Windows-1252.
PlainLine PartyLineSession::Private::readLine(const QByteArray& line) const
{
    if (encoding == TextEncoding::Utf8WithFallback) {
        PlainLine plain = stripFormatting(line);
        if (isValidUtf8(plain.text))
            return plain;
    }
    return stripFormatting(decodeWindows1252(line).toUtf8());
}

void PartyLineSession::Private::handleLines(const QList<QByteArray>& lines)
{
    QList<PlainLine> plainLines;
    QList<QByteArray> texts;
    plainLines.reserve(lines.size());
    texts.reserve(lines.size());
    for (const QByteArray& line : lines) {
        plainLines.append(readLine(line));
        texts.append(plainLines.last().text);
    }
    handleInBatches(texts, lineBatch,
                    [this, &plainLines](QByteArray& line, qsizetype index) { handleLine(line, plainLines.at(index)); });
}

void PartyLineSession::Private::handleLine(QByteArray& line, const PlainLine& plain)
{
    if (login->done()) {
        handlePartyLine(line, plain);
        return;
    }
    // Once the user is on the party line, others may chat before the .whom reply is over.
    if (login->step() == LoginSequence::Step::WhomReply && isChatLine(line)) {
        showChat(line, plain);
        return;
    }
    if (isLoginRefusal(line))
        ending = Ending::LoginRefused;
    // All the rest that the bot says during the login goes to the notice pane.
    if (plain.bells > 0)
        emit q->beep();
    showNotice(line, plain.runs);
    login->takeLine(line);
}

void PartyLineSession::Private::handlePartyLine(QByteArray& line, const PlainLine& plain)
{
    if (isChatLine(line)) {
        showChat(line, plain);
        return;
    }
    // A quiet .bots leaves only when no other quiet reply is awaited or about to be asked, so a
    // reply it awaits comes first; "No bots linked." answers both it and .bottree. A quiet .help
    // comes last: its reply has no end, and a .whom or .bottree may leave while it is read.
    if (resync->takeLine(line) || botnetPoll->takeLine(line) || botnet->takeLine(line) || syntax->takeLine(line))
        return;
    if (plain.bells > 0)
        emit q->beep();
    showNotice(line, plain.runs);
    // Linked bots bring their users without a join, and split ones take them without a leave.
    if (isBotLinkNotice(line)) {
        resync->request();
        botnet->request();
    }
    resync->noteNotice(line);
    help.takeLine(line);
    recordHandles.takeLine(line);
    channelNames.takeLine(line);
    applyNoticeRules(line, model, profile);
    noteBoot(line);
}

// A chat line goes to the party-line view as received, carriage return included.
void PartyLineSession::Private::showChat(const QByteArray& line, const PlainLine& plain)
{
    if (!model.ignoreList().isEmpty() && isIgnored(line, model.ignoreList()))
        return;
    if (plain.bells > 0)
        emit q->beep();
    const SafeLine safe = safeChatLine(line, plain.runs);
    emit q->displayLine(safe.text, safe.runs);
}

// The pane shows the line without its carriage return; a line with nothing else shows nothing.
void PartyLineSession::Private::showNotice(const QByteArray& line, const QList<StyledRun>& runs)
{
    const QByteArray shown = line.endsWith('\r') ? line.chopped(1) : line;
    if (shown.isEmpty())
        return;
    const SafeLine safe = safeNoticeLine(shown, runs);
    emit q->noticeLine(safe.text, safe.runs);
}

// A piece that waited the line pause without its line feed (a prompt, say) is a line.
void PartyLineSession::Private::flushPiece()
{
    // A piece that ends inside a character waits one more pause for the character's last bytes.
    if (!tailHeld && encoding == TextEncoding::Utf8WithFallback && unfinishedUtf8Tail(cutter.pending()) > 0) {
        tailHeld = true;
        linePause->start();
        return;
    }
    const QByteArray piece = cutter.takePending();
    if (piece.isEmpty())
        return;
    handleLines({piece});
    if (login->done())
        emit q->focusInput();
}

void PartyLineSession::Private::runConnectActions()
{
    for (const ConnectCommand& command : connectCommands(profile.options)) {
        if (command.shown)
            emit q->displayLine("> " + command.line, {});
        sendLine(command.line);
    }
}

// After the notice rules, which set the pending reconnect that revenge waits for.
void PartyLineSession::Private::noteBoot(const QByteArray& line)
{
    const QByteArray booter = booterOfNotice(line);
    if (booter.isEmpty())
        return;
    ending = Ending::Booted;
    const ProfileOptions& options = profile.options;
    const BootRevenge::Options current{options.revenge, options.revengeReason, options.ignoreBooter,
                                       model.reconnectPending()};
    const QByteArray notice = revenge.booted(booter, profile.target.userName, model.botName(), current);
    if (notice.isEmpty())
        return;
    const QByteArray own = OwnLines::marked(notice);
    showNotice(own, OwnLines::runs(int(own.size())));
}

void PartyLineSession::Private::takeRevenge()
{
    const std::optional<BootRevenge::Reply> reply = revenge.takeReply();
    if (!reply)
        return;
    sendLine(reply->bootLine);
    if (!reply->ignoreKey.isEmpty() && !model.ignoreList().contains(reply->ignoreKey) &&
        model.ignoreList().size() < MaxNameListMembers) {
        model.ignoreList().append(reply->ignoreKey);
        model.users().repaintAll();
    }
}
