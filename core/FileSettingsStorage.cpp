#include "core/FileSettingsStorage.h"

#include <QCoreApplication>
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

// Above this size the file is not ours: it is not loaded, and not replaced either.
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

// Serialises the read-modify-write of two copies of the program on one file. A lock that stays
// taken by a live program past the wait is not broken: the write is given up and reported.
class FileLock
{
public:
    FileLock(const QString& path, int waitMs) : m_lock(path + QStringLiteral(".lock"))
    {
        m_lock.setStaleLockTime(10000);
        m_locked = m_lock.tryLock(waitMs);
    }
    ~FileLock()
    {
        if (m_locked)
            m_lock.unlock();
    }
    bool locked() const { return m_locked; }
    QString failure() const
    {
        qint64 pid = 0;
        QString host;
        QString program;
        const QString holder =
            m_lock.getLockInfo(&pid, &host, &program)
                ? QCoreApplication::translate("FileSettingsStorage", " (held by %1, process %2)").arg(program).arg(pid)
                : QString();
        return QCoreApplication::translate("FileSettingsStorage", "the lock file %1 could not be taken%2")
            .arg(QDir::toNativeSeparators(m_lock.fileName()), holder);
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
    m_problem.clear();
    QFile file(m_path);
    if (!file.exists())
        return {};
    const QString where = QDir::toNativeSeparators(m_path);
    if (file.size() > MaxFileSize) {
        m_problem = QCoreApplication::translate("FileSettingsStorage", "%1 is larger than %2 MiB")
                        .arg(where)
                        .arg(MaxFileSize / (1024 * 1024));
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_problem =
            QCoreApplication::translate("FileSettingsStorage", "%1 cannot be read (%2)").arg(where, file.errorString());
        return {};
    }
    // Asks for what the opened file holds (one byte more tells that it grew), not for the cap:
    // the settings are read often, and a buffer of the cap's size each time is costly.
    QByteArray content = file.read(qMin(file.size(), MaxFileSize) + 1);
    if (file.error() != QFileDevice::NoError || content.size() > MaxFileSize || !file.atEnd()) {
        m_problem = QCoreApplication::translate("FileSettingsStorage", "%1 could not be read whole (%2)")
                        .arg(where, file.errorString());
        return {};
    }
    return content;
}

bool FileSettingsStorage::update(const Change& change)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const FileLock lock(m_path, m_lockWaitMs);
    if (!lock.locked()) {
        m_problem = lock.failure();
        return false;
    }
    const QByteArray content = read();
    if (!m_problem.isEmpty())
        return false;
    const std::optional<QByteArray> changed = change(content);
    return !changed || writeFileAtomically(m_path, *changed);
}
