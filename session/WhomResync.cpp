/*
 * Asks the bot for ".whom" unseen and swaps the reply in for the user list shown. A request goes
 * to the pacing object, whose ask signal sends the command and starts the reply timer. takeLine
 * then waits for the header, and from there gathers users in a private model, m_reply. Only the
 * total line copies that model into the one shown, so a reply cut short by the timer leaves the
 * list as it was.
 */
#include "session/WhomResync.h"

#include "core/SessionProfile.h"
#include "session/NoticeRules.h"
#include "session/QuestionPacing.h"
#include "session/WhomReader.h"

#include <QTimer>

namespace {
QByteArray withoutCarriageReturn(const QByteArray& line)
{
    return line.endsWith('\r') ? line.chopped(1) : line;
}

//  Nick        Bot        Host
bool isWhomHeader(const QByteArray& line)
{
    return withoutCarriageReturn(line).simplified() == "Nick Bot Host";
}

// ----------   ---------  --------------------
bool isWhomRule(const QByteArray& line)
{
    const QByteArray text = withoutCarriageReturn(line);
    // Dashes and spaces together make up the whole length, so no other character occurs.
    return text.startsWith("---") && text.count('-') + text.count(' ') == text.size();
}
} // namespace

WhomResync::WhomResync(PartyLineModel& model, const SessionProfile& profile, QObject* parent)
    : QObject(parent), m_model(model), m_profile(profile),
      m_pacing(new QuestionPacing([this] { return m_state != State::Idle; }, this)), m_replyTimeout(new QTimer(this))
{
    m_replyTimeout->setSingleShot(true);
    // The time covers the whole reply and runs from the sending; lines that arrive do not start it
    // afresh.
    m_replyTimeout->setInterval(10000);
    connect(m_pacing, &QuestionPacing::ask, this, &WhomResync::sendWhom);
    connect(m_replyTimeout, &QTimer::timeout, this, &WhomResync::replyEnded);
}

void WhomResync::request()
{
    m_pacing->request();
}

bool WhomResync::takeLine(const QByteArray& line)
{
    switch (m_state) {
    case State::Idle:
        return false;
    case State::AwaitingReply:
        // The echo is swallowed without a change of state, since the header is still to come.
        if (isOwnEcho(line))
            return true;
        if (!isWhomHeader(line))
            return false;
        // parseWhomLine finds the user of an away line by counting, the n-th at entry n - 1, so
        // the list and the counter must start from nothing together.
        m_reply.users().clear();
        m_reply.awayList().clear();
        m_reply.setBotName(m_model.botName());
        m_replyUsersCounted = 0;
        m_state = State::ReadingReply;
        return true;
    case State::ReadingReply:
        // The rule starts with '-', which parseWhomLine knows as no user mark; it would come back
        // as Other and be shown.
        if (isWhomRule(line))
            return true;
        switch (parseWhomLine(line, m_reply, m_replyUsersCounted)) {
        case WhomLineKind::User:
        case WhomLineKind::Away:
            return true;
        case WhomLineKind::Total:
            adoptReply();
            replyEnded();
            return true;
        case WhomLineKind::Other:
            return false;
        }
    }
    return false;
}

void WhomResync::noteNotice(const QByteArray& line)
{
    // Until the header arrives, m_reply still holds the previous reply, which the header clears.
    if (m_state != State::ReadingReply)
        return;
    QByteArray text = line;
    applyNoticeRules(text, m_reply, m_profile);
}

void WhomResync::stop()
{
    m_pacing->stop();
    m_replyTimeout->stop();
    m_state = State::Idle;
}

bool WhomResync::isBusy() const
{
    return m_pacing->isBusy();
}

void WhomResync::setIntervalMs(int ms)
{
    m_pacing->setIntervalMs(ms);
}

void WhomResync::setReplyTimeoutMs(int ms)
{
    m_replyTimeout->setInterval(ms);
}

void WhomResync::sendWhom()
{
    // Set before the signal goes out, so that takeLine is already waiting if a line comes back at
    // once.
    m_state = State::AwaitingReply;
    m_replyTimeout->start();
    emit send(".whom");
}

void WhomResync::replyEnded()
{
    // The total line and the timer both end here. After a timeout, late lines of the reply find
    // the state Idle and are handed back to the session.
    m_replyTimeout->stop();
    m_state = State::Idle;
    m_pacing->replyEnded();
}

// The list shown becomes the reply's, like the list the login reads; the ignore and away-notice
// lists, which the bot does not report, stay.
void WhomResync::adoptReply()
{
    UserListModel& users = m_model.users();
    users.clear();
    for (const QByteArray& key : m_reply.users().keys())
        users.append(key);
    m_model.awayList() = m_reply.awayList();
    m_model.setUserCount(int(users.size()));
    users.repaintAll();
}

// Masters see their own command first: "[13:17:46] #tester# whom ".
bool WhomResync::isOwnEcho(const QByteArray& line) const
{
    const QByteArray text = withoutCarriageReturn(line);
    // In "[13:17:46] #tester# whom " the "] " is found at 9, so the text compared starts at 11
    // with "#tester#"; the space at the end counts too.
    const qsizetype stampEnd = text.indexOf("] ");
    return text.startsWith('[') && stampEnd > 0 &&
           text.mid(stampEnd + 2) == '#' + m_profile.connectionTarget().userName + "# whom ";
}
