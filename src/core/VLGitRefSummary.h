#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLGitRef.h"

#include <QList>
#include <QString>
#include <optional>

class PersistentStoreCoordinator;

// What a list of many refs needs of each: its names and kind, its record's ID to load it when the
// user acts on it, and what a branch's row shows. Read from the store's values without making a
// record, so that thousands of refs cost a window no records. Any thread.
struct VLGitRefSummary {
    ObjectID objectID;
    VLGitRefType type = VLGitRefType::Branch;
    // Both empty for the detached-HEAD record.
    QString refName;
    QString fullRefName;
    QString commitHash;
    bool isHead = false;
    quint64 ahead = 0;
    quint64 behind = 0;
    bool isUpstreamGone = false;

    bool isDetached() const { return type == VLGitRefType::Branch && fullRefName.isEmpty(); }

    static VLGitRefSummary summaryOfRef(const VLGitRef& ref);
    // The repository's branches in relevance order (VLGitIsBranchBeforeBranchByRelevance).
    static std::optional<QList<VLGitRefSummary>>
    fetchBranchesSortedByRelevance(PersistentStoreCoordinator& coordinator, const ObjectID& repositoryID,
                                   ErrorPtr* error);
    // The repository's tags in name order.
    static std::optional<QList<VLGitRefSummary>>
    fetchTagsSortedByName(PersistentStoreCoordinator& coordinator, const ObjectID& repositoryID,
                          ErrorPtr* error);
};

// A repository's branches and tags read together; either is missing when its read failed.
struct VLGitRefSummaries {
    std::optional<QList<VLGitRefSummary>> branches;
    std::optional<QList<VLGitRefSummary>> tags;
};
