#include "SessionRun.h"

#include "FuzzInput.h"
#include "core/BotProfiles.h"
#include "core/MemorySettingsStorage.h"
#include "core/SecretStore.h"
#include "core/SessionProfile.h"
#include "core/SettingsFile.h"
#include "core/TextHelpers.h"
#include "session/SessionLimits.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
// What the client sends on a connection of "bob" whose profile holds no options: the login's
// three lines, then the echo mode and the quiet question for the linked bots. A bot that says
// the user joined before asking the password (a certificate login) gets no password.
const QByteArray AllSentLines = QByteArrayLiteral("bob\rsecret\r.whom\r.echo on\r.bottree\r");
const QByteArray LoginLines = QByteArrayLiteral("bob\rsecret\r.whom\r");
const QByteArray AllSentLinesWithoutPassword = QByteArrayLiteral("bob\r.whom\r.echo on\r.bottree\r");
const QByteArray LoginLinesWithoutPassword = QByteArrayLiteral("bob\r.whom\r");

constexpr char Iac = char(255);
constexpr char Dont = char(254);
constexpr char Wont = char(252);

// After the login's lines only the questions the session asks without showing them leave, in any
// number: after link notices, and the poll of the linked bots.
bool onlyQuietQuestions(const QByteArray& lines)
{
    const QList<QByteArray> sent = lines.split('\r');
    return std::all_of(sent.cbegin(), sent.cend(), [](const QByteArray& line) {
        return line.isEmpty() || line == ".whom" || line == ".bottree" || line == ".bots";
    });
}

// `sent` is a start of the login's lines, or all of them and then quiet questions.
bool isLoginThenQuiet(const QByteArray& sent, const QByteArray& login)
{
    return login.startsWith(sent) || (sent.startsWith(login) && onlyQuietQuestions(sent.mid(login.size())));
}

bool isChatLine(const QByteArray& line)
{
    if (line.startsWith("-=- poof -=-") || line.startsWith("---"))
        return false;
    return line.startsWith('<') || line.startsWith("* ") || line.startsWith('-');
}

bool runsInside(const QList<StyledRun>& runs, const QByteArray& line)
{
    for (const StyledRun& run : runs)
        if (run.start < 0 || run.length <= 0 || run.start + run.length > line.size())
            return false;
    return true;
}

// The profile every run connects with, made once per process.
const SessionProfile* sessionProfile = nullptr;

void checkKeys(const QList<QByteArray>& keys)
{
    for (const QByteArray& key : keys) {
        FUZZ_CHECK(key.contains('@') && !key.contains('\n') && !key.contains('\0'));
        FUZZ_CHECK(key.size() <= 2 * MaxLineLength + 1);
    }
}
} // namespace

void InitSessionFuzzing(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    // The session reads the profile on every connection: from memory, which costs no file access.
    static SettingsFile settings(std::make_unique<MemorySettingsStorage>());
    static SecretStore secrets;
    static BotProfiles profiles(settings, secrets);
    settings.writeString("PELLIX", "IP", "127.0.0.1");
    settings.writeString("PELLIX", "PORT", "3333");
    settings.writeString("PELLIX", "USERNAME", "bob");
    settings.writeString("PELLIX", "USERPASS", "secret");
    settings.writeString("PELLIX", "OBRECONNECT", "TRUE");
    profiles.setMovesPlainPasswords(false);
    profiles.load();
    // A password in the settings file is read at once.
    profiles.readPasswordLater("PELLIX", [] {});
    const std::optional<ConnectionTarget> target = profiles.connectionTargetAsRead("PELLIX");
    if (!target)
        std::abort();
    static SessionProfile profile{*target, ProfileOptions::read(settings, "PELLIX")};
    sessionProfile = &profile;
}

SessionRun::SessionRun() : m_session(m_model)
{
    m_session.setProfile(*sessionProfile);
    m_session.setQuietIntervalMs(0);
    m_session.setWhomTimeoutMs(0);
    m_session.setLinePauseMs(0);
    m_session.setSendLimit(3, 0);

    QObject::connect(&m_session, &PartyLineSession::sendBytes, [this](const QByteArray& bytes) { checkSent(bytes); });
    QObject::connect(&m_session, &PartyLineSession::displayLine,
                     [this](const QByteArray& line, const QList<StyledRun>& runs) { checkShown(line, runs, true); });
    QObject::connect(&m_session, &PartyLineSession::noticeLine,
                     [this](const QByteArray& line, const QList<StyledRun>& runs) { checkShown(line, runs, false); });
    QObject::connect(&m_session, &PartyLineSession::loginFinished, [this] { ++m_loginsFinished; });

    // BotSession empties the user list, its count and the name lists as the connection opens.
    m_model.users().clear();
    m_model.setUserCount(0);
    m_model.ignoreList().clear();
    m_model.awayList().clear();
    m_session.connectionOpened();
    checkState();
}

SessionRun::~SessionRun()
{
    m_session.connectionClosed();
}

void SessionRun::arrive(const QByteArray& bytes, bool timePasses)
{
    m_session.dataArrived(bytes);
    checkState();
    if (timePasses)
        letTimePass();
}

void SessionRun::letTimePass()
{
    QCoreApplication::processEvents();
    checkState();
}

void SessionRun::setIgnored(const NameList& keys)
{
    m_ignored = keys;
    m_model.ignoreList() = keys;
}

// Telnet answers are refusals; everything else is the next of the lines a login sends, each whole.
void SessionRun::checkSent(const QByteArray& bytes)
{
    if (bytes.startsWith(Iac)) {
        FUZZ_CHECK(bytes.size() % 3 == 0);
        for (qsizetype i = 0; i < bytes.size(); i += 3)
            FUZZ_CHECK(bytes[i] == Iac && (bytes[i + 1] == Dont || bytes[i + 1] == Wont));
        return;
    }
    FUZZ_CHECK(bytes.endsWith('\r') && bytes.count('\r') == 1);
    m_sentLines += bytes;
    FUZZ_CHECK(isLoginThenQuiet(m_sentLines, AllSentLines) ||
               isLoginThenQuiet(m_sentLines, AllSentLinesWithoutPassword));
}

void SessionRun::checkShown(const QByteArray& line, const QList<StyledRun>& runs, bool chat) const
{
    // The bot's line was cut at MaxLineLength bytes; read as Windows-1252, each byte is one
    // character that may take up to three bytes in UTF-8.
    FUZZ_CHECK(!line.contains('\n') && QString::fromUtf8(line).size() <= MaxLineLength);
    FUZZ_CHECK(runsInside(runs, line));
    if (!chat) {
        FUZZ_CHECK(!line.isEmpty());
        return;
    }
    FUZZ_CHECK(isChatLine(line));
    // No chat from an ignored nick ("<nick>" as the first word) is shown.
    const QByteArray sender = wordAt(line, ' ', 1);
    for (const QByteArray& key : m_model.ignoreList()) {
        const qsizetype at = key.indexOf('@');
        FUZZ_CHECK(sender != '<' + (at < 0 ? key : key.left(at)) + '>');
    }
}

void SessionRun::checkState() const
{
    const UserListModel& users = m_model.users();
    FUZZ_CHECK(users.size() <= MaxUserEntries);
    FUZZ_CHECK(m_model.awayList().size() <= MaxNameListMembers &&
               m_model.awayNoticeList().size() <= MaxNameListMembers);
    FUZZ_CHECK(m_model.ignoreList() == m_ignored);
    checkKeys(users.keys());
    checkKeys(m_model.awayList());
    checkKeys(m_model.awayNoticeList());
    for (const QByteArray& line : m_session.lastLineBatch())
        FUZZ_CHECK(QString::fromUtf8(line).size() <= MaxLineLength);
    FUZZ_CHECK(!m_model.botName().contains('\n') && !m_model.botName().contains('\0'));

    FUZZ_CHECK(m_loginsFinished == (loggedIn() ? 1 : 0));
    if (loggedIn()) {
        // The count follows the list: the reply's users, then one up or down per change.
        FUZZ_CHECK(m_model.userCount() == users.size());
        // The pacer may still hold the quiet .bottree that ends the login.
        FUZZ_CHECK(isLoginThenQuiet(m_sentLines, AllSentLines) ||
                   isLoginThenQuiet(m_sentLines, AllSentLinesWithoutPassword));
        FUZZ_CHECK(m_sentLines.contains(".echo on\r"));
        return;
    }
    FUZZ_CHECK(m_model.userCount() == 0);
    FUZZ_CHECK(LoginLines.startsWith(m_sentLines) || LoginLinesWithoutPassword.startsWith(m_sentLines));
    // During the login only the reply's "AWAY:" lines mark users, each one just read.
    for (const QByteArray& key : m_model.awayList())
        FUZZ_CHECK(users.keys().contains(key));
}
