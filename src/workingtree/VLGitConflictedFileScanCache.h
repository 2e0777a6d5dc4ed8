#pragma once

#include "VLGitConflictedFileScan.h"

#include <QHash>
#include <QList>
#include <memory>
#include <mutex>

class ObjectID;
class VLGitWorkingTreeEntry;

// The files one repository's last status load found in conflict, and their scans, made by the next
// load beside git's status (a conflict outlives many loads) for the conflict infos read after it.
// One per repository, shared by all its loads; a scan serves only while its file holds what it read.
class VLGitConflictedFileScanCache {
public:
    using Scans = QHash<QByteArray, VLGitConflictedFileScan>;

    static std::shared_ptr<VLGitConflictedFileScanCache> cacheForRepository(const ObjectID& repositoryID);

    // What the last load found in conflict, to be scanned whole; none outside a conflict.
    QList<VLGitConflictedFileScan::Request> guessedRequests() const;
    // After a load: its unmerged entries, and the scans made beside it.
    void setConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries, Scans scans);
    // Never changed once handed out, so read without a lock.
    std::shared_ptr<const Scans> scans() const;

    // The scan of an unmerged file in the object format of its stages' hashes.
    static QCryptographicHash::Algorithm algorithmOfStageHash(const QString& hash);

private:
    mutable std::mutex m_mutex;
    QList<VLGitConflictedFileScan::Request> m_guessedRequests;
    std::shared_ptr<const Scans> m_scans = std::make_shared<const Scans>();
};
