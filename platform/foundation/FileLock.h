#pragma once

#include <QString>

// An exclusive advisory lock (flock) on a file, which is made when missing. The kernel drops the
// lock when the process ends, however it ends, so a killed holder leaves no stale lock behind; the
// descriptor is close-on-exec, so no child process keeps it. Two locks on one file conflict even
// inside one process.
class FileLock {
public:
    enum class Result { Locked, HeldElsewhere, Failed };

    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Does not wait. Locked also when this object holds the lock already.
    Result tryLock();
    bool isLocked() const { return m_descriptor >= 0; }
    const QString& path() const { return m_path; }
    // Why the last tryLock failed.
    const QString& errorString() const { return m_errorString; }

private:
    QString m_path;
    int m_descriptor = -1;
    QString m_errorString;
};
