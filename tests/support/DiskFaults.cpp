/*
 * Makes writes to a folder fail while an object lives, and undoes it in the destructor. Both
 * classes choose what to do by the effective user and keep in m_active whether the fault took
 * hold; tests can ask for it, and the destructors undo nothing without it.
 */
#include "support/DiskFaults.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <unistd.h>

namespace {
bool run(const QString& program, const QStringList& arguments)
{
    return QProcess::execute(program, arguments) == 0;
}
} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : m_folder(folder)
{
    if (geteuid() == 0)
        m_active = run(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
    else
        m_active = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (!m_active)
        return;
    if (geteuid() == 0)
        run(QStringLiteral("chattr"), {QStringLiteral("-i"), m_folder});
    else
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

FullDisk::FullDisk(const QString& folder, int bytes) : m_folder(folder)
{
    if (geteuid() != 0)
        return;
    // Keep what the folder holds: copy it aside, mount, copy it back.
    const QString aside = folder + QStringLiteral(".aside");
    run(QStringLiteral("cp"), {QStringLiteral("-a"), folder, aside});
    m_active = run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                             QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), folder});
    // The shell gets the copy as $0 and the folder as $1; the "/." takes the contents, hidden
    // files included, rather than the folder itself.
    if (m_active)
        run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cp -a \"$0\"/. \"$1\"/"), aside, folder});
    QDir(aside).removeRecursively();
}

FullDisk::~FullDisk()
{
    // The lazy unmount works even while files there are open. What was written to the mount is
    // lost, and the folder's earlier contents show again.
    if (m_active)
        run(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
}

void FullDisk::fill()
{
    QFile filler(m_folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(1024, 'f');
    // QFile buffers its writes, so the flush is what brings a full disk to light; either call
    // failing ends the loop.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}
