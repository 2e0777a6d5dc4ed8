#pragma once

#include <QString>
#include <memory>
#include <mutex>

struct ZODivWorkingTreeSnapshot;

// What a discard keeps on disk (ZODivDiscardSafeguard) for as long as its undo step holds it: the
// discard saves the snapshot's changes just before it changes anything, and the record goes with
// the last holder, once nothing can undo the discard any more or its undo put the changes back.
// Filled on the discard's worker thread.
class VLGitDiscardSafeguard {
public:
    explicit VLGitDiscardSafeguard(std::shared_ptr<const ZODivWorkingTreeSnapshot> snapshot);
    ~VLGitDiscardSafeguard();
    VLGitDiscardSafeguard(const VLGitDiscardSafeguard&) = delete;
    VLGitDiscardSafeguard& operator=(const VLGitDiscardSafeguard&) = delete;

    const std::shared_ptr<const ZODivWorkingTreeSnapshot>& snapshot() const { return m_snapshot; }
    // The record saved for this discard (none for a repository without commits).
    void setRecordPath(const QString& path);
    // Whether a safeguard of this run holds the record: only those an ended Velto left go on the
    // stash list.
    static bool isHeld(const QString& recordPath);

private:
    const std::shared_ptr<const ZODivWorkingTreeSnapshot> m_snapshot;
    std::mutex m_mutex;
    QString m_recordPath;
};
