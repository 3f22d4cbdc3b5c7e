#include "core/FileSettingsStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Above this size the file is not ours: read it as empty rather than load it whole.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

QString resolvePath(const QString& fileName)
{
    if (fileName.contains(QLatin1Char('/')))
        return fileName;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(fileName);
}

// The whole content goes to a temporary file beside the target, reaches the disk, and then
// replaces the target in one rename: readers see the old file or the new one, never a part.
// (QSaveFile is not used: it reports success when the disk fills up while it commits.)
bool writeFileAtomically(const QString& path, const QByteArray& content)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    const char* data = content.constData();
    qsizetype left = content.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        ok = written > 0;
        if (ok) {
            data += written;
            left -= written;
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

// Serialises the read-modify-write of two copies of the program on one file.
class FileLock
{
public:
    explicit FileLock(const QString& path) : m_lock(path + QStringLiteral(".lock"))
    {
        m_lock.setStaleLockTime(10000);
        m_locked = m_lock.tryLock(3000);
    }
    ~FileLock()
    {
        if (m_locked)
            m_lock.unlock();
    }

private:
    QLockFile m_lock;
    bool m_locked = false;
};

} // namespace

FileSettingsStorage::FileSettingsStorage(const QString& fileName) : m_path(resolvePath(fileName))
{
}

QByteArray FileSettingsStorage::read() const
{
    QFile file(m_path);
    if (file.size() > MaxFileSize || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool FileSettingsStorage::update(const Change& change)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    FileLock lock(m_path);
    const std::optional<QByteArray> changed = change(read());
    return !changed || writeFileAtomically(m_path, *changed);
}
