#pragma once

#include "core/SettingsStorage.h"

// Settings content in a file. Every update rewrites the file atomically (temporary file,
// fsync, rename) under a lock file, so another copy of the program never sees or leaves half a
// file.
class FileSettingsStorage : public SettingsStorage
{
public:
    // A bare name is placed in the user's configuration folder.
    explicit FileSettingsStorage(const QString& fileName);

    QString location() const override { return m_path; }
    QByteArray read() const override;
    bool update(const Change& change) override;

private:
    QString m_path;
};
