#pragma once

#include <QByteArray>
#include <QString>

// Helpers shared by the benchmarks: a private settings folder with one profile, the program's
// windows, a login completed through the session, and memory readings.
class BenchProgram
{
public:
    explicit BenchProgram(const QByteArray& userName = "bob");
    ~BenchProgram();

    // Feeds a complete login so that later arrivals reach the party-line parser.
    void logIn();

private:
    QString m_folder;
};

// Resident memory now and at its peak, in kB, from /proc/self/status.
long residentKb();
long peakResidentKb();
