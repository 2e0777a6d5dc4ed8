/*
 * Reads a working file once to get git's blob hash of its raw bytes and to look for conflict
 * markers, and tells later whether that result still stands. scanFile notes the clock, takes the
 * stat and then reads, in that order; answers compares a fresh lstat with the kept stamp and wants
 * the change time to lie before the noted clock. In another order, a write during the read could
 * go unnoticed.
 */
#include "VLGitConflictedFileScan.h"

#include "ParallelParts.h"
#include "VLGitMergeMarkerScanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString errorText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

bool isEarlier(const timespec& one, const timespec& other)
{
    return one.tv_sec < other.tv_sec || (one.tv_sec == other.tv_sec && one.tv_nsec < other.tv_nsec);
}

} // namespace

VLGitConflictedFileScan VLGitConflictedFileScan::scanFile(const QByteArray& path, const Request& request,
                                                          const std::atomic<bool>* stops)
{
    VLGitConflictedFileScan file;
    // Set before anything is read, because a stopped scan returns a fresh object instead, whose
    // flag is still false.
    file.m_isWhole = true;
    file.m_algorithm = request.algorithm;
    file.m_hashes = request.hashes;
    file.m_scansMarkers = request.scansMarkers;
    // The clock the file system stamps changes with: a change after this instant has a later stamp.
    clock_gettime(CLOCK_REALTIME_COARSE, &file.m_started);
    QCryptographicHash hash(request.algorithm);
    // Opened first and looked at through the descriptor, so a plain file costs no lookup of its path
    // beyond the open; without following links, which are hashed by their target path.
    const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat status;
    if (descriptor < 0) {
        // Kept at once, since the lstat below may overwrite errno.
        const int openError = errno;
        // A missing path is a result, not an error: the stamp stays absent, and answers accepts it
        // for as long as lstat keeps failing.
        if (::lstat(path.constData(), &status) != 0)
            return file;
        file.m_stamp = stampOfStatus(status);
        if (!S_ISLNK(status.st_mode)) {
            if (S_ISREG(status.st_mode)) {
                file.exists = true;
                file.readError = errorText(openError);
            }
            return file;
        }
        file.exists = true;
        QByteArray target(qsizetype(status.st_size) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length < 0) {
            file.readError = errorText(errno);
            return file;
        }
        // readlink adds no terminator and returns the length: a target of 5 bytes gets a buffer of
        // 6 and is cut back to 5.
        target.truncate(length);
        // Git hashes this header ahead of the content; for a target of 5 bytes it is "blob 5" and
        // a zero byte.
        hash.addData("blob " + QByteArray::number(target.size()) + '\0');
        hash.addData(target);
        file.hash = QString::fromLatin1(hash.result().toHex());
        return file;
    }
    if (::fstat(descriptor, &status) != 0) {
        file.readError = errorText(errno);
        ::close(descriptor);
        return file;
    }
    file.m_stamp = stampOfStatus(status);
    // A directory or a pipe can be opened as well, but counts as not existing.
    file.exists = S_ISREG(status.st_mode);
    if (!file.exists || (!request.hashes && !request.scansMarkers)) {
        ::close(descriptor);
        return file;
    }
    // The header fixes the length before the content is read. A file that shrinks meanwhile ends
    // the loop with a read of zero bytes, and its new size makes answers refuse the hash.
    hash.addData("blob " + QByteArray::number(qint64(status.st_size)) + '\0');
    VLGitMergeMarkerScanner scanner;
    char buffer[65536];
    // Up to the size the stat gave: the read that would find the end is left out. A file that grows
    // meanwhile has a new stat, by which a later look knows it.
    for (off_t remaining = status.st_size; remaining > 0;) {
        if (stops && *stops) {
            ::close(descriptor);
            return VLGitConflictedFileScan();
        }
        // With full reads, a file of 150000 bytes comes in pieces of 65536, 65536 and 18928.
        const ssize_t count = ::read(descriptor, buffer, size_t(std::min<off_t>(remaining, sizeof buffer)));
        if (count < 0 && errno == EINTR)
            continue;
        // The hash and markers are still filled in from what was read so far, but answers refuses
        // a scan that has a read error.
        if (count < 0)
            file.readError = errorText(errno);
        if (count <= 0)
            break;
        remaining -= count;
        const QByteArrayView piece(buffer, count);
        if (request.hashes)
            hash.addData(piece);
        if (request.scansMarkers)
            scanner.addData(piece);
    }
    ::close(descriptor);
    if (request.hashes)
        file.hash = QString::fromLatin1(hash.result().toHex());
    file.hasMarkers = request.scansMarkers && scanner.hasMarkers();
    return file;
}

std::vector<VLGitConflictedFileScan>
VLGitConflictedFileScan::scanFiles(qsizetype count, qsizetype maximumRuns,
                                   const std::function<VLGitConflictedFileScan(qsizetype)>& scan)
{
    // Every index has its slot from the start, so the runs write to separate elements and the
    // result keeps the order of the indexes.
    std::vector<VLGitConflictedFileScan> files{size_t(count)};
    runForEachInParts(count, maximumRuns, [&](qsizetype index) { files[size_t(index)] = scan(index); });
    return files;
}

// A scan that did both jobs also serves a request for one of them, but not the other way round.
bool VLGitConflictedFileScan::answers(const QByteArray& path, const Request& request) const
{
    if (!m_isWhole || !readError.isEmpty() || m_algorithm != request.algorithm ||
        (request.hashes && !m_hashes) || (request.scansMarkers && !m_scansMarkers))
        return false;
    struct stat status;
    const Stamp now = ::lstat(path.constData(), &status) == 0 ? stampOfStatus(status) : Stamp();
    if (!isSameStamp(now, m_stamp))
        return false;
    if (!m_stamp.isPresent)
        return true;
    // A file system that stamps whole seconds (or two) tells no change within them apart.
    if (m_stamp.changed.tv_nsec == 0)
        return m_stamp.changed.tv_sec + 2 < m_started.tv_sec;
    // Equal instants are refused: the coarse clock may stand still while the file is written
    // again.
    return isEarlier(m_stamp.changed, m_started);
}

VLGitConflictedFileScan::Stamp VLGitConflictedFileScan::stampOfStatus(const struct stat& status)
{
    return {true,           status.st_dev,  status.st_ino, status.st_mode,
            status.st_size, status.st_mtim, status.st_ctim};
}

// Device and inode reveal a file replaced by another of the same size; the change time reveals a
// write whose modification time was set back.
bool VLGitConflictedFileScan::isSameStamp(const Stamp& one, const Stamp& other)
{
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return one.isPresent == other.isPresent && one.device == other.device && one.inode == other.inode &&
           one.mode == other.mode && one.size == other.size && same(one.modified, other.modified) &&
           same(one.changed, other.changed);
}
