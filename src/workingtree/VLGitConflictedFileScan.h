#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <atomic>
#include <ctime>
#include <functional>
#include <sys/types.h>
#include <vector>

// What one working file of a conflict holds against the index stages: its raw blob hash (as `git
// hash-object --no-filters` has it, a symbolic link's its target) and whether it carries conflict
// markers, read once, piece by piece. A scan keeps the file's stat from before the read, so that a
// later look can tell whether the file still holds what was read.
class VLGitConflictedFileScan {
public:
    // What a scan reads: the hash in the stages' object format, the markers, or both.
    struct Request {
        QByteArray filePath;
        QCryptographicHash::Algorithm algorithm = QCryptographicHash::Sha1;
        bool hashes = true;
        bool scansMarkers = true;
    };

    // A scan that `stops` ended before it was whole answers nothing.
    static VLGitConflictedFileScan scanFile(const QByteArray& path, const Request& request,
                                            const std::atomic<bool>* stops = nullptr);
    // `scan(index)` for every index below the count, in up to `maximumRuns` runs side by side (the
    // calling thread's one of them), in the order of the indexes.
    static std::vector<VLGitConflictedFileScan>
    scanFiles(qsizetype count, qsizetype maximumRuns,
              const std::function<VLGitConflictedFileScan(qsizetype)>& scan);

    // True when this scan answers the request and the file at the path holds what it read: the same
    // stat, changed before the scan began. A file changed in the same tick of the file system's
    // clock as the read may change again unseen, so it is read again.
    bool answers(const QByteArray& path, const Request& request) const;

    bool exists = false;
    QString hash;
    bool hasMarkers = false;
    QString readError;

private:
    struct Stamp {
        bool isPresent = false;
        dev_t device = 0;
        ino_t inode = 0;
        mode_t mode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
    };
    static Stamp stampOfStatus(const struct stat& status);
    static bool isSameStamp(const Stamp& one, const Stamp& other);

    bool m_isWhole = false;
    QCryptographicHash::Algorithm m_algorithm = QCryptographicHash::Sha1;
    bool m_hashes = false;
    bool m_scansMarkers = false;
    timespec m_started{};
    Stamp m_stamp;
};
