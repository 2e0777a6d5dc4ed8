/*
 * Keeps a file locked for as long as its descriptor stays open: tryLock opens and locks, and the
 * destructor's close releases.
 */
#include "FileLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::FileLock(QString path)
    : m_path(std::move(path))
{
}

FileLock::~FileLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

FileLock::Result FileLock::tryLock()
{
    if (m_descriptor >= 0)
        return Result::Locked;
    const int descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        m_errorString = QString::fromLocal8Bit(std::strerror(errno));
        return Result::Failed;
    }
    int result;
    // A signal can interrupt flock, and only that outcome is tried again.
    do
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, because close may overwrite errno.
        const int reason = errno;
        ::close(descriptor);
        m_errorString = QString::fromLocal8Bit(std::strerror(reason));
        return reason == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    // Stored only after flock succeeded, so isLocked never answers true for a file that is merely
    // open.
    m_descriptor = descriptor;
    return Result::Locked;
}
