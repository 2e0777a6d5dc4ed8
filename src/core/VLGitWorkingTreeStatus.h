#pragma once

#include "VLGitEnumerations.h"
#include "VLGitMergeStatus.h"
#include "VLGitWorkingTreeEntry.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <array>

// The result of one status load: made on the load's thread, read-only once handed over.
struct VLGitWorkingTreeStatus {
    QString revision; // a new UUID per load
    VLGitStatusOptions options = 0;
    // In git's order, then (tree mode) the folder entries.
    QList<VLGitWorkingTreeEntry> workingTreeEntries;
    VLGitMergeStatus mergeStatus;
    // While a merge is in progress: the paths whose conflict was resolved and can be recreated, with
    // the object hashes of the stages 1 to 3 git kept (empty for a stage the conflict lacked).
    QHash<QByteArray, std::array<QString, 3>> resolvedConflictStageHashes;
};
