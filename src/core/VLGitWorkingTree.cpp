/*
 * Keeps one status model per repository and answers queries about the status it last took in. A
 * load enters through updateWorkingTreeWithWorkingTreeStatus, which finds the repository's record
 * and hands the status to its model; that replaces the entries, rebuilds the path index and drops
 * the filtered lists. Path lookups then go through the index, and category queries through
 * isInCategory, whose results are cached until the next load. The caches are filled inside const
 * methods without a lock, so even reading belongs on the main thread.
 */
#include "VLGitWorkingTree.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

#include <algorithm>
#include <map>

namespace {

// Backs holdsWorkingTreeStatus: a new entry field that views depend on must be compared here too,
// or a status that differs only in that field would pass as already held.
bool haveEqualContents(const VLGitWorkingTreeEntry& a, const VLGitWorkingTreeEntry& b)
{
    return a.filePath() == b.filePath() && a.originalFilePath() == b.originalFilePath() &&
           a.currentStatus() == b.currentStatus() && a.stagedStatus() == b.stagedStatus() &&
           a.unmergedOursStatus() == b.unmergedOursStatus() &&
           a.unmergedTheirsStatus() == b.unmergedTheirsStatus() && a.fileMode() == b.fileMode() &&
           a.indexFlags() == b.indexFlags() && a.currentSubmoduleRevision() == b.currentSubmoduleRevision() &&
           a.indexSubmoduleRevision() == b.indexSubmoduleRevision() &&
           a.hasChangesInsideSubmodule() == b.hasChangesInsideSubmodule() &&
           a.indexObjectHash() == b.indexObjectHash();
}

} // namespace

VLGitWorkingTree::VLGitWorkingTree(ObjectID repositoryID)
    : m_repositoryID(std::move(repositoryID))
{
}

VLGitWorkingTree& VLGitWorkingTree::workingTreeForRepositoryWithID(const ObjectID& repositoryID)
{
    VL_ASSERT_MAIN_THREAD();
    // Keyed by the ID's URI text, so separate ObjectID objects for one record reach the same
    // model. Each model lives behind its own pointer and is not removed here, so the returned
    // reference stays valid as the map grows.
    static std::map<QString, std::unique_ptr<VLGitWorkingTree>> workingTrees;
    std::unique_ptr<VLGitWorkingTree>& workingTree =
        workingTrees[repositoryID.uriRepresentation().toString()];
    if (!workingTree)
        workingTree = std::make_unique<VLGitWorkingTree>(repositoryID);
    return *workingTree;
}

bool VLGitWorkingTree::updateWorkingTreeWithWorkingTreeStatus(const VLGitWorkingTreeStatus& workingTreeStatus,
                                                              const ObjectID& repositoryID, ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr fetchError;
    const std::shared_ptr<VLGitRepository> repository =
        VLGitRepository::repositoryWithID(repositoryID, *ManagedObjectContext::mainContext(), &fetchError);
    // This is the only way to fail; once the record is found, the status is taken in and the
    // result is true.
    if (!repository) {
        setError(error, fetchError);
        return false;
    }
    repository->workingTree().updateWithWorkingTreeStatus(workingTreeStatus);
    return true;
}

void VLGitWorkingTree::updateWithWorkingTreeStatus(const VLGitWorkingTreeStatus& workingTreeStatus)
{
    // The index holds positions in this list, so the two must be replaced together: a position
    // from an earlier load could name another entry or lie past the end.
    m_workingTreeEntries = workingTreeStatus.workingTreeEntries;
    m_positionsByPath.clear();
    m_positionsByPath.reserve(m_workingTreeEntries.size());
    // Runs backwards because insert() overwrites an existing key: if a path stood at positions 3
    // and 7, 3 would be inserted last, so lookups find the first entry.
    for (qsizetype i = m_workingTreeEntries.size() - 1; i >= 0; --i)
        m_positionsByPath.insert(m_workingTreeEntries[i].filePath(), i);
    // The lists derive from the old entries and, through showsDirectories(), from the old options,
    // so they are dropped here and rebuilt on demand. References handed out earlier by
    // rootWorkingTreeEntries() or for a category must not be used after this.
    m_rootWorkingTreeEntries.reset();
    for (auto& entries : m_categoryEntries)
        entries.reset();
    m_options = workingTreeStatus.options;
    m_mergeStatus = workingTreeStatus.mergeStatus;
    m_resolvedConflictStageHashes = workingTreeStatus.resolvedConflictStageHashes;
    m_hasLoadedStatus = true;
    m_lastLoadError.reset();
}

bool VLGitWorkingTree::holdsWorkingTreeStatus(const VLGitWorkingTreeStatus& workingTreeStatus) const
{
    // Before the first load even an empty status counts as new, though a fresh model has no
    // entries either. The sizes must agree before the loop below indexes both lists.
    if (!m_hasLoadedStatus || m_options != workingTreeStatus.options ||
        m_mergeStatus != workingTreeStatus.mergeStatus ||
        m_resolvedConflictStageHashes != workingTreeStatus.resolvedConflictStageHashes ||
        m_workingTreeEntries.size() != workingTreeStatus.workingTreeEntries.size())
        return false;
    for (qsizetype i = 0; i < m_workingTreeEntries.size(); ++i) {
        // Entries are compared position by position, so the same ones in another order count as a
        // different status.
        if (!haveEqualContents(m_workingTreeEntries[i], workingTreeStatus.workingTreeEntries[i]))
            return false;
    }
    return true;
}

bool VLGitWorkingTree::isMerging() const
{
    // A merge status can be there with the mode None, so its presence alone is not enough. Any
    // other mode counts, an interactive rebase included.
    return m_mergeStatus && m_mergeStatus->mergeMode() != VLGitMergeMode::None;
}

bool VLGitWorkingTree::isInteractiveRebase() const
{
    return m_mergeStatus && m_mergeStatus->mergeMode() == VLGitMergeMode::VLGitMergeModeInteractiveRebase;
}

const QList<VLGitWorkingTreeEntry>& VLGitWorkingTree::rootWorkingTreeEntries() const
{
    if (!m_rootWorkingTreeEntries)
        m_rootWorkingTreeEntries = childWorkingTreeEntriesForPath(QByteArray());
    return *m_rootWorkingTreeEntries;
}

QList<VLGitWorkingTreeEntry>
VLGitWorkingTree::childWorkingTreeEntriesForPath(const std::optional<QByteArray>& path) const
{
    // No path and an empty path both mean the root.
    const QByteArray folder = path.value_or(QByteArray());
    QList<VLGitWorkingTreeEntry> children;
    // Each call walks all the entries; only the root's children are cached, by
    // rootWorkingTreeEntries().
    for (const VLGitWorkingTreeEntry& entry : m_workingTreeEntries) {
        if (entry.parentDirectoryPath() == folder)
            children.append(entry);
    }
    return children;
}

std::optional<VLGitWorkingTreeEntry> VLGitWorkingTree::workingTreeEntryForPath(const QByteArray& path) const
{
    const auto position = m_positionsByPath.constFind(path);
    if (position == m_positionsByPath.constEnd())
        return std::nullopt;
    return m_workingTreeEntries[*position];
}

QList<VLGitWorkingTreeEntry>
VLGitWorkingTree::workingTreeEntriesForPaths(const QList<QByteArray>& paths) const
{
    QList<qsizetype> positions;
    for (const QByteArray& path : paths) {
        const auto position = m_positionsByPath.constFind(path);
        // Unknown paths are passed over, and a path given twice yields its entry once.
        if (position != m_positionsByPath.constEnd() && !positions.contains(*position))
            positions.append(*position);
    }
    // Sorting the positions restores the entries' order whatever the order of the request: paths
    // found at 5 and 2 come back as 2, 5.
    std::sort(positions.begin(), positions.end());
    QList<VLGitWorkingTreeEntry> entries;
    for (const qsizetype position : positions)
        entries.append(m_workingTreeEntries[position]);
    return entries;
}

bool VLGitWorkingTree::isInCategory(const VLGitWorkingTreeEntry& entry,
                                    VLGitWorkingTreeEntryCategory category) const
{
    using Category = VLGitWorkingTreeEntryCategory;
    // Without directories shown, a changed folder entry belongs to Changed as well as
    // ChangedDirectory; with them shown, only to ChangedDirectory of the two. Categories overlap
    // in general, so their counts cannot be added up.
    const bool isListedFile = !entry.isDirectory() || !showsDirectories();
    switch (category) {
    case Category::Changed:
        return isListedFile && (entry.isModified() || entry.isUntracked());
    case Category::ChangedDirectory:
        return entry.isDirectory() && (entry.isModified() || entry.isUntracked());
    case Category::Modified:
        return !entry.isDirectory() && entry.isModified();
    case Category::Staged:
        return isListedFile && entry.hasStagedChanges();
    case Category::Unstaged:
        // A submodule whose own files changed, at the commit the index records, gives `git add`
        // nothing to take: only its commit is staged.
        return isListedFile && entry.hasUnstagedChanges() &&
               entry.currentStatus() != VLGitFileStatus::DirtySubmodule;
    case Category::Deleted:
        return !entry.isDirectory() && entry.isDeleted();
    case Category::Unmerged:
        return !entry.isDirectory() && entry.isUnmerged();
    case Category::Untracked:
        return entry.isUntracked();
    case Category::Ignored:
        return entry.isIgnored();
    case Category::AssumeUnchanged:
        return !entry.isDirectory() && entry.isAssumeUnchanged();
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here.
    return false;
}

const QList<VLGitWorkingTreeEntry>&
VLGitWorkingTree::workingTreeEntries(VLGitWorkingTreeEntryCategory category) const
{
    // The category's number is the index, so the array needs a slot for each enumerator: ten now,
    // 0 to 9. A new category needs a larger array as well as a case in isInCategory.
    std::optional<QList<VLGitWorkingTreeEntry>>& cached = m_categoryEntries[size_t(category)];
    if (!cached) {
        // The attributes are bits computed with each entry: one pass over a large tree is cheap.
        cached.emplace();
        // The list already exists at this point, so a category that matches nothing is cached as
        // empty and not filtered again.
        for (const VLGitWorkingTreeEntry& entry : m_workingTreeEntries) {
            if (isInCategory(entry, category))
                cached->append(entry);
        }
    }
    return *cached;
}

qsizetype VLGitWorkingTree::numberOfWorkingTreeEntries(VLGitWorkingTreeEntryCategory category) const
{
    // Counting builds and caches the category's list, so a later request for the entries costs no
    // further pass.
    return workingTreeEntries(category).size();
}

bool VLGitWorkingTree::hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory category) const
{
    return numberOfWorkingTreeEntries(category) != 0;
}

bool VLGitWorkingTree::continuingLeavesTheStoppedCommitOut() const
{
    using Category = VLGitWorkingTreeEntryCategory;
    if (!m_mergeStatus || !m_mergeStatus->isStoppedCommitPending() ||
        hasWorkingTreeEntries(Category::Staged) || hasWorkingTreeEntries(Category::Unmerged))
        return false;
    const QList<VLGitWorkingTreeEntry>& unstaged = workingTreeEntries(Category::Unstaged);
    // Untracked entries do not matter, but a single tracked one makes the answer false. With no
    // unstaged entries none_of is true. A submodule with changes only inside it is not in this
    // category and so does not count.
    return std::none_of(unstaged.begin(), unstaged.end(),
                        [](const VLGitWorkingTreeEntry& entry) { return !entry.isUntracked(); });
}

std::optional<VLGitWorkingTreeEntry>
VLGitWorkingTree::workingTreeEntryForPath(VLGitWorkingTreeEntryCategory category,
                                          const QByteArray& path) const
{
    const auto position = m_positionsByPath.constFind(path);
    // Tests just the one entry, without building the category's list.
    if (position == m_positionsByPath.constEnd() || !isInCategory(m_workingTreeEntries[*position], category))
        return std::nullopt;
    return m_workingTreeEntries[*position];
}

const QList<VLGitWorkingTreeEntry>& VLGitWorkingTree::allChangedWorkingTreeEntries() const
{
    return workingTreeEntries(VLGitWorkingTreeEntryCategory::Changed);
}

qsizetype VLGitWorkingTree::numberOfChangedWorkingTreeEntries() const
{
    return numberOfWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Changed);
}

qsizetype VLGitWorkingTree::numberOfStagedWorkingTreeEntries() const
{
    return numberOfWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Staged);
}

const QList<VLGitWorkingTreeEntry>& VLGitWorkingTree::allUnmergedWorkingTreeEntries() const
{
    return workingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged);
}

QList<QByteArray> VLGitWorkingTree::allChangedDirectoryPaths() const
{
    QList<QByteArray> paths;
    // ChangedDirectory does not depend on showsDirectories(), so folder entries are found with
    // either setting, in the entries' order.
    for (const VLGitWorkingTreeEntry& entry :
         workingTreeEntries(VLGitWorkingTreeEntryCategory::ChangedDirectory))
        paths.append(entry.filePath());
    return paths;
}
