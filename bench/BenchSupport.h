#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class BotSession;
class BotTab;
class MainWindow;
class Program;

// Helpers shared by the benchmarks: a private settings folder with one profile, the program's
// windows, a login completed through the session, and memory readings.
class BenchProgram
{
public:
    // The settings hold the profile PELLIX and then `extraSettings` (more profiles).
    explicit BenchProgram(const QByteArray& userName = "bob", const QByteArray& extraSettings = {});
    ~BenchProgram();

    // Feeds a complete login so that later arrivals reach the party-line parser.
    void logIn();
    // The login up to the user's join, so that the next arrival is read as the .whom reply.
    void beginLogin();
    MainWindow* mainWindow() const;
    // The tab in front and its bot's session, which the benchmarks drive directly.
    BotTab& tab() const;
    BotSession& botSession() const;
    // The profile connects to this port on loopback.
    void usePort(quint16 port);

private:
    QString m_folder;
    std::unique_ptr<Program> m_program;
};

// A party-line flood of `lines` lines: chat, actions, notices, joins and parts in turn.
QByteArray partyLineFlood(int lines);

// CPU time of the calling thread, in nanoseconds: unlike wall time, not lengthened when another
// process takes the core for a while.
qint64 threadCpuNs();
// CPU time of the whole process (every thread), in nanoseconds.
qint64 processCpuNs();

// Resident memory now and at its peak, in kB, from /proc/self/status.
long residentKb();
long peakResidentKb();
