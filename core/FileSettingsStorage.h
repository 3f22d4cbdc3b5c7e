#pragma once

#include "core/SettingsStorage.h"

// Settings content in a file. Every update rewrites the file atomically (temporary file,
// fsync, rename) under a lock file, so another copy of the program never sees or leaves half a
// file. A file that exists but cannot be read whole (too large, unreadable) reads as empty and
// is never written: the user's file stays as it is, and problem() says why.
class FileSettingsStorage : public SettingsStorage
{
public:
    // A bare name is placed in the user's configuration folder.
    explicit FileSettingsStorage(const QString& fileName);

    QString location() const override { return m_path; }
    QByteArray read() const override;
    bool update(const Change& change) override;
    QString problem() const override { return m_problem; }

    // How long an update waits for the lock file of another copy of the program.
    void setLockWaitMs(int ms) { m_lockWaitMs = ms; }

private:
    QString m_path;
    int m_lockWaitMs = 3000;
    mutable QString m_problem;
};
