#pragma once

#include "VLGitEnumerations.h"
#include "VLGitMergeStatus.h"
#include "VLGitWorkingTreeEntry.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

// The result of one status load: made on the load's thread, read-only once handed over.
struct VLGitWorkingTreeStatus {
    QString revision; // a new UUID per load
    VLGitStatusOptions options = 0;
    // In git's order, then (tree mode) the folder entries.
    QList<VLGitWorkingTreeEntry> workingTreeEntries;
    VLGitMergeStatus mergeStatus;
    // While a merge is in progress: the paths whose conflict was resolved and can be recreated.
    QSet<QByteArray> resolvedConflictFilePaths;
};
