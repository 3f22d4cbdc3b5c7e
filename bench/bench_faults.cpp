// Hostile and broken bots against the main window over a real loopback connection: for each
// one, the longest time the event loop was kept from running (a 5 ms timer records the largest
// gap between its ticks; the goal is under 100 ms) and the memory it added at its peak.
// Each scenario runs in a process of its own, so that its peak is its own; the bot is a thread
// with plain blocking sockets, so that its work never delays the window's event loop.
//   bench_faults            every scenario, one line each
//   bench_faults NAME       one scenario
#include "bench/BenchSupport.h"
#include "core/BotProfiles.h"
#include "net/BotConnection.h"
#include "support/ScriptedLogin.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
using ScriptedLogin::Greeting;
using ScriptedLogin::PasswordPrompt;
using ScriptedLogin::Welcome;
const QByteArray WhomBegin(" Nick        Bot        Host\r\n----------   ---------  ----------\r\n"
                           "*bob         Hub        telnet@localhost\r\n");
const QByteArray WhomEnd("Total users: 1\r\n");
const QByteArray EndText("\r\n*** end of the test text\r\n");

// The bot's side of one connection, in blocking calls on its own thread.
class Peer
{
public:
    explicit Peer(int fd) : m_fd(fd) {}

    void send(const QByteArray& bytes)
    {
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::send(m_fd, data, size_t(left), MSG_NOSIGNAL);
            if (written <= 0)
                return;
            data += written;
            left -= written;
            m_sent += written;
        }
    }
    // Reads what the client sends until `needle` has come, or the client is gone.
    bool waitFor(const QByteArray& needle)
    {
        while (!m_received.contains(needle))
            if (!readSome(10000))
                return false;
        return true;
    }
    // Keeps reading for `ms` milliseconds; false once the client has gone.
    bool drain(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            pollfd waiting{m_fd, POLLIN, 0};
            if (::poll(&waiting, 1, int(ms - clock.elapsed())) > 0 && !readSome(0))
                return false;
        }
        return true;
    }
    qint64 sent() const { return m_sent; }
    void reset()
    {
        const linger immediate{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &immediate, sizeof immediate);
    }

private:
    bool readSome(int timeoutMs)
    {
        pollfd waiting{m_fd, POLLIN, 0};
        if (::poll(&waiting, 1, timeoutMs) <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        m_received.append(buffer, got);
        return true;
    }

    int m_fd;
    qint64 m_sent = 0;
    QByteArray m_received;
};

enum class Stage { Opened, UserNameSent, PasswordSent, WhomReplyBegun, LoggedIn };

void logIn(Peer& peer, Stage upTo)
{
    if (upTo == Stage::Opened)
        return;
    peer.send(Greeting);
    peer.waitFor("bob\r");
    if (upTo == Stage::UserNameSent)
        return;
    peer.send(PasswordPrompt);
    peer.waitFor("secret\r");
    if (upTo == Stage::PasswordSent)
        return;
    peer.send(Welcome);
    peer.waitFor(".whom\r");
    peer.send(WhomBegin);
    if (upTo == Stage::WhomReplyBegun)
        return;
    peer.send(WhomEnd);
}

struct Scenario
{
    const char* name;
    Stage stage;
    std::function<QByteArray()> text; // sent once the stage is reached
    int quietMs = 0;                  // then the bot waits this long before it resets
};

QByteArray lines(int count, const std::function<QByteArray(int)>& line)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += line(i) + "\r\n";
    return text;
}

QByteArray nick(int number)
{
    return "user" + QByteArray::number(number).rightJustified(5, '0');
}

QList<Scenario> scenarios()
{
    const auto nothing = [] { return QByteArray(); };
    return {
        {"reset before the nickname prompt", Stage::Opened, nothing},
        {"reset after the user name", Stage::UserNameSent, nothing},
        {"reset after the password", Stage::PasswordSent, nothing},
        {"reset during the .whom reply", Stage::WhomReplyBegun, nothing},
        {"reset after the login", Stage::LoggedIn, nothing},
        {"stops in the middle of a line", Stage::LoggedIn, [] { return QByteArray("<alice> half a li"); }, 1000},
        {"accepts and never speaks", Stage::Opened, nothing, 2000},
        {"1 MB without a line feed", Stage::LoggedIn, [] { return QByteArray(1000 * 1000, 'x') + EndText; }},
        {"10,000-line burst", Stage::LoggedIn,
         [] {
             return lines(10000,
                          [](int i) {
                              return i % 2 ? "<alice> line " + QByteArray::number(i)
                                           : "*** notice " + QByteArray::number(i);
                          }) +
                    EndText;
         }},
        {"1 MB of NUL bytes", Stage::LoggedIn,
         [] { return QByteArray("<alice> a\0b\r\n", 13) + QByteArray(1000 * 1000, '\0') + EndText; }},
        {"1 MB of lone CRs", Stage::LoggedIn, [] { return QByteArray(1000 * 1000, '\r') + EndText; }},
        {"every byte value, 1 MB", Stage::LoggedIn,
         [] {
             QByteArray text;
             for (int i = 0; i < 1000 * 1000; ++i)
                 text += char(i % 256);
             return text + EndText;
         }},
        {"100,000 WILL and DO offers", Stage::LoggedIn,
         [] {
             QByteArray text;
             for (int i = 0; i < 100 * 1000; ++i)
                 text += QByteArray("\xff") + char(i % 2 ? 0xFB : 0xFD) + char(i / 2 % 256);
             return text + EndText;
         }},
        // Each offer is withdrawn and made again, so each is refused again: the replies grow
        // with what the bot sends, and wait in the client while the bot is not reading.
        {"WILL and WONT see-saw, 3 MB", Stage::LoggedIn,
         [] {
             QByteArray text;
             for (int i = 0; i < 500 * 1000; ++i)
                 text += QByteArray("\xff\xfb") + char(i % 256) + QByteArray("\xff\xfc") + char(i % 256);
             return text + EndText;
         }},
        {"unterminated subnegotiation of 1 MB", Stage::LoggedIn,
         [] { return QByteArray("\xff\xfa\x18") + QByteArray(1000 * 1000, 'z') + EndText; }},
        {"joins of 10,000 users, then departures", Stage::LoggedIn,
         [] {
             return lines(10000, [](int i) { return "*** " + nick(i) + " joined the party line."; }) +
                    lines(10000, [](int i) { return "*** " + nick(i) + " left the party line."; }) + EndText;
         }},
        {".whom reply of 10,000 users", Stage::WhomReplyBegun,
         [] {
             return lines(10000, [](int i) { return ' ' + nick(i) + "  Hub  telnet@localhost\r\n   AWAY: gone"; }) +
                    "Total users: 10001\r\n";
         }},
    };
}

// The bot: accepts one client on loopback, plays the scenario, then waits until told to reset.
class BotThread
{
public:
    explicit BotThread(const Scenario& scenario, const QByteArray& text)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this, scenario, text] { run(scenario, text); });
    }
    ~BotThread()
    {
        finish();
        m_thread.join();
        ::close(m_listener);
    }

    quint16 port() const { return m_port; }
    bool played() const { return m_played; }
    qint64 sent() const { return m_sent; }
    void finish() { m_finish = true; }

private:
    void run(const Scenario& scenario, const QByteArray& text)
    {
        const int fd = ::accept(m_listener, nullptr, nullptr);
        Peer peer(fd);
        logIn(peer, scenario.stage);
        peer.send(text);
        peer.drain(scenario.quietMs);
        m_sent = peer.sent();
        m_played = true;
        while (!m_finish)
            if (!peer.drain(5))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        peer.reset();
        ::close(fd);
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_played{false};
    std::atomic<bool> m_finish{false};
    std::atomic<qint64> m_sent{0};
};

int runScenario(const Scenario& scenario)
{
    BenchProgram program;
    const QByteArray text = scenario.text();
    BotThread bot(scenario, text);
    program.usePort(bot.port());

    qint64 arrived = 0;
    qint64 largestArrival = 0;
    QObject::connect(program.botSession().connection(), &BotConnection::dataArrived, [&](qint64 bytes) {
        arrived += bytes;
        largestArrival = qMax(largestArrival, bytes);
    });
    QElapsedTimer sinceTick;
    qint64 longestGapNs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGapNs = qMax(longestGapNs, sinceTick.nsecsElapsed());
        sinceTick.start();
    });
    const auto runUntil = [](const std::function<bool()>& done) {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };

    const long rssBefore = residentKb();
    QElapsedTimer wall;
    wall.start();
    sinceTick.start();
    ticker.start();
    program.mainWindow()->connectToBot();
    // Everything the bot sent has been read, then the bot resets and the window closes.
    runUntil([&] { return bot.played() && arrived == bot.sent(); });
    bot.finish();
    runUntil([&program] { return program.botSession().connection()->state() == BotConnection::Closed; });
    ticker.stop();
    const double seconds = wall.nsecsElapsed() / 1e9;
    const long peakAdded = peakResidentKb() - rssBefore;

    std::printf("%-40s longest block %7.1f ms   peak memory added %5.1f MB   largest read %6.1f kB   %5.2f s   %s\n",
                scenario.name, longestGapNs / 1e6, peakAdded / 1024.0, largestArrival / 1024.0, seconds,
                longestGapNs < 100 * 1000 * 1000 ? "ok" : "SLOW");
    std::fflush(stdout);
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QList<Scenario> all = scenarios();
    if (argc > 1) {
        for (const Scenario& scenario : all)
            if (QByteArray(scenario.name) == argv[1])
                return runScenario(scenario);
        std::fprintf(stderr, "no scenario named %s\n", argv[1]);
        return 2;
    }
    int failures = 0;
    for (const Scenario& scenario : all) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromUtf8(scenario.name)});
        if (!child.waitForFinished(300 * 1000) || child.exitCode() != 0) {
            std::printf("%-40s did not finish\n", scenario.name);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
