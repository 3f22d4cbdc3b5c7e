#pragma once

#include <QString>

// Makes a folder refuse new files for the lifetime of the object: permissions for an ordinary
// user, the immutable attribute for root (whom permissions do not stop).
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    bool active() const { return m_active; }

private:
    QString m_folder;
    bool m_active = false;
};

// Mounts a tiny filesystem (root only) so that writes into it run out of space.
class FullDisk
{
public:
    // Mounts over `folder` a filesystem of `bytes` bytes, keeping the files given.
    explicit FullDisk(const QString& folder, int bytes = 16384);
    ~FullDisk();
    bool active() const { return m_active; }
    // Fills the remaining space.
    void fill();

private:
    QString m_folder;
    bool m_active = false;
};
