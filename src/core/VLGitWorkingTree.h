#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLGitWorkingTreeStatus.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <array>
#include <memory>
#include <optional>

// The ways the working-tree model filters its entries.
enum class VLGitWorkingTreeEntryCategory {
    Changed,          // modified or untracked (folder entries only without tree mode)
    ChangedDirectory, // folder entries that are modified or untracked
    Modified,         // no folders
    Staged,           // folder entries only without tree mode
    Unstaged,         // folder entries only without tree mode; no submodule with only its own files changed
    Deleted,          // no folders
    Unmerged,         // no folders
    Untracked,        // folders too
    Ignored,          // folders too
    AssumeUnchanged,  // no folders
};

// The in-memory working-tree model of one repository: the entries of the last successful status
// load, its options and the merge in progress, with filtered views. Main thread only. A load
// replaces it whole; one hash per load answers lookups by path (the exact bytes).
class VLGitWorkingTree {
public:
    explicit VLGitWorkingTree(ObjectID repositoryID);

    const ObjectID& repositoryID() const { return m_repositoryID; }

    // The model of the main context's record with that ID, kept for the life of the process so
    // that it outlives the record objects views come and go with.
    static VLGitWorkingTree& workingTreeForRepositoryWithID(const ObjectID& repositoryID);
    // Fails with the fetch's error, changing nothing, when the main context has no such record.
    static bool updateWorkingTreeWithWorkingTreeStatus(const VLGitWorkingTreeStatus& workingTreeStatus,
                                                       const ObjectID& repositoryID, ErrorPtr* error);

    void updateWithWorkingTreeStatus(const VLGitWorkingTreeStatus& workingTreeStatus);
    // The status shows exactly what the model holds (the load's revision aside).
    bool holdsWorkingTreeStatus(const VLGitWorkingTreeStatus& workingTreeStatus) const;
    bool hasLoadedStatus() const { return m_hasLoadedStatus; }
    // The error of the last load that failed after the last that succeeded; the model keeps showing
    // the status it had.
    const ErrorPtr& lastLoadError() const { return m_lastLoadError; }
    void setLastLoadError(const ErrorPtr& error) { m_lastLoadError = error; }

    const std::optional<VLGitMergeStatus>& mergeStatus() const { return m_mergeStatus; }
    // A rebase stopped before its step's commit, every conflict resolved, nothing staged and no
    // tracked file changed unstaged (git's continue refuses those): continued, the step's commit
    // is left out of the branch.
    bool continuingLeavesTheStoppedCommitOut() const;
    VLGitStatusOptions options() const { return m_options; }
    const QList<VLGitWorkingTreeEntry>& workingTreeEntries() const { return m_workingTreeEntries; }

    bool isMerging() const;
    // The entry's conflict was resolved during the merge in progress and git kept its stages.
    bool isResolvedConflictFilePath(const QByteArray& filePath) const
    {
        return m_resolvedConflictStageHashes.contains(filePath);
    }
    const QHash<QByteArray, std::array<QString, 3>>& resolvedConflictStageHashes() const
    {
        return m_resolvedConflictStageHashes;
    }
    bool isInteractiveRebase() const;
    bool showsDirectories() const { return m_options & VLGitStatusOptionIncludeDirectories; }
    bool showsNonModifiedFiles() const { return m_options & VLGitStatusOptionIncludeNonModifiedFiles; }
    bool showsIgnoredFiles() const { return m_options & VLGitStatusOptionIncludeIgnoredFiles; }
    bool showsAssumeUnchangedFiles() const
    {
        return m_options & VLGitStatusOptionIncludeAssumeUnchangedFiles;
    }

    const QList<VLGitWorkingTreeEntry>& rootWorkingTreeEntries() const;
    // The entries directly inside the folder; the root entries for none.
    QList<VLGitWorkingTreeEntry> childWorkingTreeEntriesForPath(const std::optional<QByteArray>& path) const;
    std::optional<VLGitWorkingTreeEntry> workingTreeEntryForPath(const QByteArray& path) const;
    // In entry order; empty when none match.
    QList<VLGitWorkingTreeEntry> workingTreeEntriesForPaths(const QList<QByteArray>& paths) const;

    // Each category is filtered once per load, when first asked for, and keeps the entries' order.
    const QList<VLGitWorkingTreeEntry>& workingTreeEntries(VLGitWorkingTreeEntryCategory category) const;
    qsizetype numberOfWorkingTreeEntries(VLGitWorkingTreeEntryCategory category) const;
    bool hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory category) const;
    std::optional<VLGitWorkingTreeEntry> workingTreeEntryForPath(VLGitWorkingTreeEntryCategory category,
                                                                 const QByteArray& path) const;

    const QList<VLGitWorkingTreeEntry>& allChangedWorkingTreeEntries() const;
    qsizetype numberOfChangedWorkingTreeEntries() const;
    qsizetype numberOfStagedWorkingTreeEntries() const;
    const QList<VLGitWorkingTreeEntry>& allUnmergedWorkingTreeEntries() const;
    QList<QByteArray> allChangedDirectoryPaths() const;

private:
    bool isInCategory(const VLGitWorkingTreeEntry& entry, VLGitWorkingTreeEntryCategory category) const;

    ObjectID m_repositoryID;
    std::optional<VLGitMergeStatus> m_mergeStatus;
    QHash<QByteArray, std::array<QString, 3>> m_resolvedConflictStageHashes;
    VLGitStatusOptions m_options = 0;
    QList<VLGitWorkingTreeEntry> m_workingTreeEntries;
    QHash<QByteArray, qsizetype> m_positionsByPath;
    bool m_hasLoadedStatus = false;
    ErrorPtr m_lastLoadError;
    mutable std::optional<QList<VLGitWorkingTreeEntry>> m_rootWorkingTreeEntries;
    mutable std::array<std::optional<QList<VLGitWorkingTreeEntry>>, 10> m_categoryEntries;
};
