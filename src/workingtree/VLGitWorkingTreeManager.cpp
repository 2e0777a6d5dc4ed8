/*
 * Loads the status of the working tree and runs the commands that stage, revert, move, snapshot
 * and commit its entries. Status loads are numbered in a LoadState that the managers of one
 * repository share, and on the main thread a result older than the one already taken is dropped. A
 * change in the file system starts one load for a burst of events, which may be followed by a
 * submodule reload or an index refresh. Commands build an operation and either run it in place,
 * reporting through an ErrorPtr, or queue it with a handler that may be empty.
 */
#include "VLGitWorkingTreeManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLActionManager.h"
#include "VLGitApplyPatchOperation.h"
#include "VLGitBranch.h"
#include "VLGitCommitOperation.h"
#include "VLGitCreateWorkingTreeSnapshotOperation.h"
#include "VLGitEditCommitMessageOperation.h"
#include "VLGitLoadWorkingTreeStatusOperation.h"
#include "VLGitMoveEntryOperation.h"
#include "VLGitNotificationManager.h"
#include "VLGitRefreshIndexOperation.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRemoveEntriesOperation.h"
#include "VLGitRemoveStaleIndexLockOperation.h"
#include "VLGitRepository.h"
#include "VLGitResetWorkingTreeOperation.h"
#include "VLGitRestoreWorkingTreeSnapshotOperation.h"
#include "VLGitRevertEntriesOperation.h"
#include "VLGitStageAllEntriesOperation.h"
#include "VLGitStageEntriesOperation.h"
#include "VLGitStoreInterruptedDiscardsOperation.h"
#include "VLGitSubmodule.h"
#include "VLGitUndoCommitOperation.h"
#include "VLGitUnstageAllEntriesOperation.h"
#include "VLGitUnstageEntriesOperation.h"
#include "VLGitUntrackEntriesOperation.h"
#include "VLGitUpdateIndexFlagsOperation.h"
#include "VLGitWorkingTree.h"

#include <QDeadlineTimer>
#include <QSet>
#include <atomic>
#include <map>
#include <mutex>

namespace {

// A status slower than this is taken for stale stat information in the index.
constexpr double slowStatusSeconds = 0.3;
// The index is refreshed at most this often per repository.
constexpr qint64 refreshIntervalMilliseconds = 60 * 1000;

// What the loads of one repository share, whichever manager enqueued them.
struct LoadState {
    // Atomic because the superseded check reads it from inside the operation while the main thread
    // may be numbering another load.
    std::atomic<quint64> enqueuedLoads{0};
    // True from the first file-system change until its load makes the superseded check; changes
    // that arrive in between add no load.
    std::atomic<bool> isFileSystemLoadWaiting{false};
    // Guards nextRefreshAllowed, which is touched by completion handlers on whatever thread they
    // run.
    std::mutex mutex;
    // Unset until a status has been slow, so the first slow one gets its refresh without waiting.
    std::optional<QDeadlineTimer> nextRefreshAllowed;
    // Main thread: the options of the newest load asked for, which the model is about to hold.
    std::optional<VLGitStatusOptions> requestedOptions;
    // Main thread: the number of the newest load whose result the model took.
    quint64 appliedLoad = 0;
};

// Gives the one state of a repository, made on first request and then kept in the map. The key is
// the text of the object ID's URI, so managers created separately for the same repository count
// their loads together; with a counter each, their numbers couldn't be compared.
std::shared_ptr<LoadState> loadStateForRepository(const ObjectID& repositoryID)
{
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<LoadState>> states;
    // Covers lookup and creation together, so two threads that ask first for the same repository
    // can't end up with two states.
    const std::lock_guard lock(mutex);
    // A reference into the map: operator[] adds a null pointer for a new key, and the assignment
    // below fills that very slot.
    std::shared_ptr<LoadState>& state = states[repositoryID.uriRepresentation().toString()];
    if (!state)
        state = std::make_shared<LoadState>();
    return state;
}

// Main thread. Loads run one after another in the order they were enqueued, but the next one may
// start, and report, before the handler of the one it waited for has run: a result older than the
// one the model took would bring back a state git has left.
bool takesResultOfLoad(LoadState& state, quint64 loadNumber)
{
    VL_ASSERT_MAIN_THREAD();
    // With appliedLoad at 5, load 4 is dropped, while 5 and 6 are taken. Failed loads pass through
    // here too, so an old error can't cover a newer status any more than an old status can.
    if (loadNumber < state.appliedLoad)
        return false;
    state.appliedLoad = loadNumber;
    return true;
}

// Main thread: the model takes the status whole, and its observers hear of it unless nothing changed.
void applyWorkingTreeStatus(const ObjectID& repositoryID, const VLGitWorkingTreeStatus& status,
                            quint64 loadNumber)
{
    VL_ASSERT_MAIN_THREAD();
    // Comes before the comparison with the model on purpose: a result equal to what the model
    // holds must still raise appliedLoad, or an older load reporting later would be let in.
    if (!takesResultOfLoad(*loadStateForRepository(repositoryID), loadNumber))
        return;
    VLGitWorkingTree& workingTree = VLGitWorkingTree::workingTreeForRepositoryWithID(repositoryID);
    if (workingTree.holdsWorkingTreeStatus(status)) {
        // An unchanged status still has work to do after a failed load. The error has to go and
        // the observers have to hear of it, or the views would go on saying that their content may
        // be stale.
        if (!workingTree.lastLoadError())
            return;
        workingTree.setLastLoadError(nullptr);
        VLGitNotificationManager::sharedManager()
            .postRepositoryDidUpdateWorkingTreeNotificationWithRepositoryID(repositoryID, std::nullopt);
        return;
    }
    if (!VLGitWorkingTree::updateWorkingTreeWithWorkingTreeStatus(status, repositoryID, nullptr))
        return;
    VLGitNotificationManager::sharedManager().postRepositoryDidUpdateWorkingTreeNotificationWithRepositoryID(
        repositoryID, std::nullopt);
}

// A submodule whose record the status contradicts: a gitlink with no record (staged from a
// terminal), a checked-out commit other than the one the record holds, or the status sees its own
// files changed while the record counts none, or the other way round (an ignore mode of its own
// hides changes from the status, not from the record).
bool hasStaleSubmoduleRecord(const VLGitRepository& repository)
{
    // A record in any other state is passed over by the comparisons below. Otherwise a submodule
    // whose commit and counts can't be compared might ask for a reload after every status.
    const auto isReadable = [](const VLGitSubmodule& submodule) {
        return submodule.isStatusClean() || submodule.isStatusUpdated();
    };
    // Filled in the first pass with submodules whose own files the status sees changed, and used
    // in the second to find those it doesn't. Pointers serve as identity here, nothing is read
    // through them.
    QSet<const VLGitSubmodule*> changedInStatus;
    for (const VLGitWorkingTreeEntry& entry : repository.workingTree().workingTreeEntries()) {
        if (!entry.isSubmodule())
            continue;
        // Null when the repository has no record for this path. That is a reason to reload only if
        // the entry has a checked-out revision.
        const auto submodule = repository.submoduleForPath(entry.path());
        // A gitlink taken out of the index has no revision, and no record either.
        if (!submodule && entry.currentSubmoduleRevision())
            return true;
        if (!submodule || !isReadable(*submodule))
            continue;
        // An entry at commit b2 whose record still holds a1 ends the search here. Without a
        // revision in the entry there is nothing to compare, so the check is left out.
        if (entry.currentSubmoduleRevision() && submodule->commitHash() != *entry.currentSubmoduleRevision())
            return true;
        // A gitlink staged or unstaged in a terminal moves the commit the record compares its own with.
        if (entry.indexSubmoduleRevision() && submodule->indexCommitHash() != *entry.indexSubmoduleRevision())
            return true;
        // Also for a submodule at another commit, whose entry reads as modified, not as dirty.
        if (entry.hasChangesInsideSubmodule() && submodule->numberOfDirtyChanges() == 0)
            return true;
        if (entry.hasChangesInsideSubmodule())
            changedInStatus.insert(submodule.get());
    }
    // The second pass looks the other way, for changes the record counts and the status doesn't
    // show. A record with 3 dirty changes and no matching entry means that they were committed or
    // undone inside the submodule since the record was read. Submodules whose ignore mode hides
    // changes are left out, because for them a missing entry proves nothing.
    for (const std::shared_ptr<VLGitSubmodule>& submodule : repository.allSubmodules()) {
        const bool statusSeesAllChanges = submodule->ignore() == VLGitSubmoduleIgnoreMode::NotSet ||
                                          submodule->ignore() == VLGitSubmoduleIgnoreMode::None;
        if (isReadable(*submodule) && statusSeesAllChanges && submodule->numberOfDirtyChanges() > 0 &&
            !changedInStatus.contains(submodule.get()))
            return true;
    }
    return false;
}

// The views say that what they show may be stale, and nothing is committed from it.
void keepLoadError(const ObjectID& repositoryID, const ErrorPtr& error, quint64 loadNumber)
{
    // Handlers may run on any thread, while the load numbers taken and the working tree belong to
    // the main thread. The check is made inside the block, since a newer load may report before
    // the block runs.
    MainQueue::async([repositoryID, error, loadNumber] {
        if (!takesResultOfLoad(*loadStateForRepository(repositoryID), loadNumber))
            return;
        VLGitWorkingTree::workingTreeForRepositoryWithID(repositoryID).setLastLoadError(error);
        VLGitNotificationManager::sharedManager()
            .postRepositoryDidUpdateWorkingTreeNotificationWithRepositoryID(repositoryID, std::nullopt);
    });
}

// Background status never writes the index back, so once its stat information is stale every
// status re-reads every file. A slow status earns one refresh, as a change of the working tree.
bool needsIndexRefresh(LoadState& state, double statusSeconds)
{
    // A load of 0.2 seconds leaves the index alone; one of 0.5 seconds goes on to the check of the
    // interval.
    if (statusSeconds < slowStatusSeconds)
        return false;
    // The deadline is read and moved under one lock, so two slow loads that finish together earn a
    // single refresh.
    const std::lock_guard lock(state.mutex);
    if (state.nextRefreshAllowed && !state.nextRefreshAllowed->hasExpired())
        return false;
    // Counted from the moment the refresh is granted, not from its end. With slow loads at 0, 20
    // and 65 seconds, those at 0 and 65 are granted a refresh and the one at 20 is not.
    state.nextRefreshAllowed = QDeadlineTimer(refreshIntervalMilliseconds);
    return true;
}

} // namespace

VLGitWorkingTreeManager::VLGitWorkingTreeManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

// The manager has to be owned by a shared pointer: queued methods take weak_from_this(), which
// would be empty for a manager on the stack, and their handlers would then skip the work they do
// through it.
std::shared_ptr<VLGitWorkingTreeManager>
VLGitWorkingTreeManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitWorkingTreeManager>(repository);
}

// Blocks the main thread until the load is done and applies the result directly instead of posting
// it to the main queue. After a success that brought a status, the model therefore already holds
// it, or something newer, when this returns.
bool VLGitWorkingTreeManager::reloadStatusWithOptions(VLGitStatusOptions options, ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    const auto operation = VLGitLoadWorkingTreeStatusOperation::operationWithManagedObjectContext(
        backgroundContext(), repository(), options);
    const std::shared_ptr<LoadState> state = loadStateForRepository(repository()->objectID());
    state->requestedOptions = options;
    // Taken before the run, so that a load enqueued later has a higher number even if it reports
    // first.
    const quint64 loadNumber = ++state->enqueuedLoads;
    ErrorPtr loadError;
    if (!runOperation(operation, &loadError)) {
        // An error older than the result the model took isn't recorded, but the caller still gets
        // it, together with false.
        if (takesResultOfLoad(*state, loadNumber))
            repository()->workingTree().setLastLoadError(loadError);
        VLGitNotificationManager::sharedManager()
            .postRepositoryDidUpdateWorkingTreeNotificationWithRepositoryID(repository()->objectID(),
                                                                            std::nullopt);
        setError(error, loadError);
        return false;
    }
    // A run that succeeds without a status leaves the model as it is and still returns true.
    if (const std::optional<VLGitWorkingTreeStatus> status = operation->workingTreeStatus())
        applyWorkingTreeStatus(repository()->objectID(), *status, loadNumber);
    return true;
}

void VLGitWorkingTreeManager::reloadStatusWithOptions(VLGitStatusOptions options,
                                                      CompletionHandler completionHandler)
{
    enqueueStatusLoad(options, false, std::move(completionHandler));
}

// Called for changes seen on disk, which tend to come in bursts. It loads the status with the
// options last asked for and then, if the submodule records contradict the new status, starts a
// reload of the submodules.
void VLGitWorkingTreeManager::reloadStatusForFileSystemChange()
{
    const std::shared_ptr<LoadState> state = loadStateForRepository(repository()->objectID());
    // exchange sets the flag and returns its old value in one step. Of three changes in quick
    // succession the first gets false and enqueues a load; the other two get true and leave,
    // because that load hasn't read anything yet and will see their changes.
    if (state->isFileSystemLoadWaiting.exchange(true))
        return;
    // A commit, checkout or edit inside a submodule shows in the status first; its record, which says
    // what the submodule is at and what it holds, follows with a reload of the submodules.
    const std::weak_ptr<VLGitRepository> weakRepository = repository();
    // A load asked for with other options (the view's mode changed) may not have reported yet.
    enqueueStatusLoad(state->requestedOptions.value_or(repository()->workingTree().options()), true,
                      [weakRepository](const ErrorPtr& error) {
                          // After a failed load the model still holds an earlier status, and
                          // comparing the records with that could ask for a needless reload.
                          if (error)
                              return;
                          // After the status, which the load hands to the main queue before this.
                          MainQueue::async([weakRepository] {
                              // Held weakly until here, so a waiting load doesn't keep a
                              // repository alive that nothing else uses any more.
                              const auto repository = weakRepository.lock();
                              if (!repository || !hasStaleSubmoduleRecord(*repository))
                                  return;
                              auto reload = std::make_shared<VLGitReloadRepositoryAction>(repository);
                              reload->setOptions(qint64(VLGitReloadRepositoryOption::Submodules));
                              VLActionManager::sharedManager().performAction(reload);
                          });
                      });
}

// The queued path behind both reloads. The load runs in its turn, its status or error is handed to
// the main queue, a slow one may add an index refresh, and the caller's handler comes last. It
// must be called on the main thread, although the handler may run on another.
void VLGitWorkingTreeManager::enqueueStatusLoad(VLGitStatusOptions options, bool isForFileSystemChange,
                                                CompletionHandler completionHandler)
{
    // Numbered here, in the order of the repository queue, which runs them in that order.
    VL_ASSERT_MAIN_THREAD();
    const ObjectID repositoryID = repository()->objectID();
    const std::shared_ptr<LoadState> state = loadStateForRepository(repositoryID);
    const auto operation = VLGitLoadWorkingTreeStatusOperation::operationWithManagedObjectContext(
        backgroundContext(), repository(), options);
    // Recorded when the load is asked for, not when it reports, so that a file-system load
    // enqueued in between doesn't go back to the options the view has just left.
    state->requestedOptions = options;
    const quint64 loadNumber = ++state->enqueuedLoads;
    // Only a load for a file-system change may give way to a newer one. A load that someone asked
    // for always runs, since its caller expects the result.
    if (isForFileSystemChange) {
        // Changes seen from now on need a load of their own; one enqueued after this covers it.
        operation->setSupersededCheck([state, loadNumber] {
            // Cleared before the load reads anything rather than after it. A change made during
            // the read may be missed by it and must be able to enqueue another load.
            state->isFileSystemLoadWaiting = false;
            // For load 7 this is true once enqueuedLoads has reached 8, because load 8 will read
            // everything 7 would have. At 7 it is false and the load goes on.
            return state->enqueuedLoads > loadNumber;
        });
    }
    // Made here, on the caller's thread, which may read the record.
    const auto refresh = std::make_shared<VLGitRefreshIndexOperation>(backgroundContext(), repository());
    // If the manager is gone when the load ends, only the index refresh is lost. The status or the
    // error still reaches the model, because the handler carries the repository ID and the shared
    // state itself.
    const std::weak_ptr<VLGitManager> weakSelf = weak_from_this();
    enqueueOperation(operation, [operation, repositoryID, state, refresh, weakSelf, loadNumber,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        if (error) {
            keepLoadError(repositoryID, error, loadNumber);
        } else if (const std::optional<VLGitWorkingTreeStatus> status = operation->workingTreeStatus()) {
            // The status is copied into the block, since the one in this handler no longer exists
            // when the main queue gets to it.
            MainQueue::async([repositoryID, status = *status, loadNumber] {
                applyWorkingTreeStatus(repositoryID, status, loadNumber);
            });
            const auto self = weakSelf.lock();
            // self is tested first, so a manager that is gone doesn't use up the one refresh
            // allowed per interval.
            if (self && needsIndexRefresh(*state, operation->entriesLoadSeconds()))
                self->enqueueOperation(refresh, nullptr);
        }
        // Called after the status has been handed to the main queue, never before.
        // reloadStatusForFileSystemChange counts on this: the block its handler posts must find
        // the new status already applied.
        if (completionHandler)
            completionHandler(error);
    });
}

void VLGitWorkingTreeManager::stageEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                           CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(VLGitStageEntriesOperation::operationWithManagedObjectContext(
                                 backgroundContext(), repository(), entries),
                             std::move(completionHandler));
}

void VLGitWorkingTreeManager::stageAllEntriesWithCompletionHandler(CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(
        VLGitStageAllEntriesOperation::operationWithManagedObjectContext(backgroundContext(), repository()),
        std::move(completionHandler));
}

void VLGitWorkingTreeManager::unstageEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                             CompletionHandler completionHandler)
{
    // A staged rename is the old path's deletion and the new path's addition: both leave the index,
    // or the deletion would stay staged on its own.
    QList<QByteArray> paths;
    // A staged rename of a.txt to b.txt puts b.txt and a.txt in the list; a modified c.txt puts in
    // c.txt alone. The list can thus be longer than the entries.
    for (const VLGitWorkingTreeEntry& entry : entries) {
        paths.append(entry.filePath());
        if (entry.isRenamed() && !entry.originalFilePath().isEmpty())
            paths.append(entry.originalFilePath());
    }
    unstageEntriesWithFilePaths(paths, std::move(completionHandler));
}

// Works on bare paths, so it adds nothing for renames. A caller that passes paths directly has to
// include the old one itself.
void VLGitWorkingTreeManager::unstageEntriesWithFilePaths(const QList<QByteArray>& filePaths,
                                                          CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(VLGitUnstageEntriesOperation::operationWithManagedObjectContext(
                                 backgroundContext(), repository(), filePaths),
                             std::move(completionHandler));
}

void VLGitWorkingTreeManager::unstageAllEntriesWithCompletionHandler(CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(
        VLGitUnstageAllEntriesOperation::operationWithManagedObjectContext(backgroundContext(), repository()),
        std::move(completionHandler));
}

void VLGitWorkingTreeManager::removeEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                            CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(VLGitRemoveEntriesOperation::operationWithManagedObjectContext(
                                 backgroundContext(), repository(), entries),
                             std::move(completionHandler));
}

// Blocks until the operation has run and announces the change itself, but only if it succeeded.
// The queued overload leaves this to enqueueWorkingTreeChange.
bool VLGitWorkingTreeManager::untrackEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error)
{
    if (!runOperation(VLGitUntrackEntriesOperation::operationWithManagedObjectContext(backgroundContext(),
                                                                                      repository(), entries),
                      error))
        return false;
    postRepositoryDidChangeWorkingTreeNotification();
    return true;
}

void VLGitWorkingTreeManager::untrackEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                             CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(VLGitUntrackEntriesOperation::operationWithManagedObjectContext(
                                 backgroundContext(), repository(), entries),
                             std::move(completionHandler));
}

// Adds no notification of its own, unlike the blocking untrackEntries. A caller can't count on the
// model having heard of the revert when this returns.
bool VLGitWorkingTreeManager::revertEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                            const QString& revision, ErrorPtr* error)
{
    return runOperation(VLGitRevertEntriesOperation::operationWithManagedObjectContext(
                            backgroundContext(), repository(), revision, entries),
                        error);
}

void VLGitWorkingTreeManager::revertEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                            const QString& revision,
                                            std::shared_ptr<VLGitDiscardSafeguard> safeguard,
                                            CompletionHandler completionHandler)
{
    const auto operation = VLGitRevertEntriesOperation::operationWithManagedObjectContext(
        backgroundContext(), repository(), revision, entries);
    // Has to be in place before the operation is queued, as it may start at once. The pointer may
    // be null, which is what discardLocalChangesForEntries passes.
    operation->setSafeguard(std::move(safeguard));
    enqueueWorkingTreeChange(operation, std::move(completionHandler));
}

void VLGitWorkingTreeManager::discardLocalChangesForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                            CompletionHandler completionHandler)
{
    // Discarding is a revert to the last commit, without a safeguard. Code that wants one calls
    // the longer overload itself.
    revertEntries(entries, QStringLiteral("HEAD"), nullptr, std::move(completionHandler));
}

void VLGitWorkingTreeManager::storeInterruptedDiscards(const QString& gitDirectoryPath,
                                                       CompletionHandler completionHandler)
{
    // Only the repository notification is posted, not the one for the working tree.
    enqueueCommand(
        std::make_shared<VLGitStoreInterruptedDiscardsOperation>(backgroundContext(), repository(),
                                                                 gitDirectoryPath),
        [](VLGitManager& manager) { manager.postRepositoryDidChangeNotification(); },
        std::move(completionHandler));
}

void VLGitWorkingTreeManager::moveEntry(const VLGitWorkingTreeEntry& entry,
                                        const QByteArray& destinationFilePath, unsigned options,
                                        CompletionHandler completionHandler)
{
    const auto operation = VLGitMoveEntryOperation::operationWithManagedObjectContext(
        backgroundContext(), repository(), entry, destinationFilePath);
    // The options aren't part of the factory's arguments, so they must be set between building and
    // queueing.
    operation->setOptions(options);
    enqueueWorkingTreeChange(operation, std::move(completionHandler));
}

void VLGitWorkingTreeManager::resetToRevision(const QString& revision, qint64 mode,
                                              CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(VLGitResetWorkingTreeOperation::operationWithManagedObjectContext(
                                 backgroundContext(), repository(), revision, mode),
                             std::move(completionHandler));
}

void VLGitWorkingTreeManager::setAssumeUnchangedBitForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                              CompletionHandler completionHandler)
{
    // The 1 sets the bit and the 0 in the method below clears it; nothing else differs between the
    // two. While it is set, git takes the file as unchanged without looking at the disk, so edits
    // to it don't show in the status.
    enqueueWorkingTreeChange(VLGitUpdateIndexFlagsOperation::operationWithManagedObjectContext(
                                 backgroundContext(), repository(), entries, 1),
                             std::move(completionHandler));
}

void VLGitWorkingTreeManager::unsetAssumeUnchangedBitForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                                CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(VLGitUpdateIndexFlagsOperation::operationWithManagedObjectContext(
                                 backgroundContext(), repository(), entries, 0),
                             std::move(completionHandler));
}

// Common start of all the snapshot methods. Callers pass mode 0 for a snapshot of the entries and
// 1 for one of the index, and may set up the operation further before it runs.
std::shared_ptr<VLGitCreateWorkingTreeSnapshotOperation>
VLGitWorkingTreeManager::makeSnapshotOperation(const QList<VLGitWorkingTreeEntry>& entries, int snapshotMode)
{
    // The head commit is read now, from the repository's model, not when the operation runs.
    // Without a head branch the operation gets no commit at all rather than an empty hash.
    const std::shared_ptr<VLGitBranch> head = repository()->headBranch();
    const auto operation = std::make_shared<VLGitCreateWorkingTreeSnapshotOperation>(
        backgroundContext(), repository(), head ? std::optional<QString>(head->commitHash()) : std::nullopt,
        entries);
    operation->setSnapshotMode(snapshotMode);
    return operation;
}

std::optional<VLGitWorkingTreeSnapshot>
VLGitWorkingTreeManager::snapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error)
{
    // Blocks and returns the snapshot, or no value with the error set; the queued overload hands
    // over an empty snapshot instead.
    return runQuery(makeSnapshotOperation(entries, 0), &VLGitCreateWorkingTreeSnapshotOperation::snapshot,
                    error);
}

void VLGitWorkingTreeManager::snapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                 SnapshotHandler completionHandler)
{
    enqueueSnapshot(makeSnapshotOperation(entries, 0), std::move(completionHandler));
}

std::optional<VLGitWorkingTreeSnapshot>
VLGitWorkingTreeManager::indexSnapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error)
{
    return runQuery(makeSnapshotOperation(entries, 1), &VLGitCreateWorkingTreeSnapshotOperation::snapshot,
                    error);
}

void VLGitWorkingTreeManager::indexSnapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                      SnapshotHandler completionHandler)
{
    enqueueSnapshot(makeSnapshotOperation(entries, 1), std::move(completionHandler));
}

void VLGitWorkingTreeManager::snapshotForApplyingRevisions(const QList<VLGitWorkingTreeEntry>& entries,
                                                           const QStringList& revisions, unsigned mainline,
                                                           bool mergesRevision,
                                                           SnapshotHandler completionHandler)
{
    const auto operation = makeSnapshotOperation(entries, 0);
    // An ordinary snapshot in mode 0 that also knows which revisions are about to be applied. The
    // operation must be told before it is queued, or it could run without them.
    operation->setRevisionsToApply(revisions, mainline, mergesRevision);
    enqueueSnapshot(operation, std::move(completionHandler));
}

void VLGitWorkingTreeManager::enqueueSnapshot(
    const std::shared_ptr<VLGitCreateWorkingTreeSnapshotOperation>& operation,
    SnapshotHandler completionHandler)
{
    // The ID is enough to post the notification, so the handler needs no manager and works even
    // after this one is gone.
    const ObjectID repositoryID = repository()->objectID();
    enqueueOperation(operation, [operation, repositoryID,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // Only a failure is announced, which makes the views read the working tree again. A
        // successful snapshot posts nothing here.
        if (error)
            VLGitNotificationManager::sharedManager()
                .postRepositoryDidChangeWorkingTreeNotificationWithRepositoryID(repositoryID);
        // After an error the snapshot is a default-constructed one, so the handler has to check
        // the error before it keeps or restores it.
        if (completionHandler)
            completionHandler(error ? VLGitWorkingTreeSnapshot() : operation->snapshot(), error);
    });
}

bool VLGitWorkingTreeManager::restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, bool resetsEntries,
                                              ErrorPtr* error)
{
    const auto operation = std::make_shared<VLGitRestoreWorkingTreeSnapshotOperation>(backgroundContext(),
                                                                                      repository(), snapshot);
    // Decided by the caller for each restore and set before the run; both overloads must pass it
    // on, or the same snapshot would be restored differently depending on which one is called.
    operation->setResetsEntries(resetsEntries);
    if (!runOperation(operation, error))
        return false;
    postRepositoryDidChangeWorkingTreeNotification();
    return true;
}

void VLGitWorkingTreeManager::restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, bool resetsEntries,
                                              CompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitRestoreWorkingTreeSnapshotOperation>(backgroundContext(),
                                                                                      repository(), snapshot);
    operation->setResetsEntries(resetsEntries);
    const std::weak_ptr<VLGitManager> weakSelf = weak_from_this();
    enqueueOperation(operation,
                     [weakSelf, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                         // A failed restore is announced here. After a success nothing is posted,
                         // and the handler is how the caller learns that the entries are back.
                         if (const auto self = weakSelf.lock(); self && error)
                             self->postRepositoryDidChangeWorkingTreeNotification();
                         if (completionHandler)
                             completionHandler(error);
                     });
}

// Blocks until the commit is made and returns its hash. No value means failure, with the reason in
// error, and then no notification is posted here.
std::optional<QString> VLGitWorkingTreeManager::commitWithMessage(const QString& message, quint64 options,
                                                                  ErrorPtr* error)
{
    const auto operation =
        std::make_shared<VLGitCommitOperation>(backgroundContext(), repository(), message, options);
    if (!runOperation(operation, error))
        return std::nullopt;
    // A commit moves the branch and settles what was staged, so both the history and the status
    // that views hold are out of date.
    postRepositoryDidChangeNotification();
    postRepositoryDidChangeWorkingTreeNotification();
    return operation->commitHash();
}

// The operation is returned while it may still be waiting or running, so that the caller has a
// hold on it. Its commitHash() is of use only after the handler has reported success.
std::shared_ptr<VLGitCommitOperation>
VLGitWorkingTreeManager::commitWithMessage(const QString& message, quint64 options,
                                           CommitHandler completionHandler,
                                           VLGitRepositoryOperation::StartHandler startHandler)
{
    const auto operation =
        std::make_shared<VLGitCommitOperation>(backgroundContext(), repository(), message, options);
    operation->setStartHandler(std::move(startHandler));
    const std::weak_ptr<VLGitManager> weakSelf = weak_from_this();
    enqueueOperation(operation, [weakSelf, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // The notifications need the manager, the handler doesn't: if the manager is gone the
        // caller still gets its answer. Views are told before the handler runs.
        if (const auto self = weakSelf.lock(); self && !error) {
            self->postRepositoryDidChangeNotification();
            self->postRepositoryDidChangeWorkingTreeNotification();
        }
        // The hash is an empty string after an error.
        if (completionHandler)
            completionHandler(error ? QString() : operation->commitHash(), error);
    });
    return operation;
}

// A commit's hash covers its message and its parent, so a new message gives new hashes to the
// commit and all that follow it. With c1, c2, c3 and a new message for c2, both c2 and c3 are
// replaced. The handler therefore gets the head from before and after the rewrite.
void VLGitWorkingTreeManager::setCommitMessage(const QString& message, const QString& revision,
                                               RewriteHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitEditCommitMessageOperation>(backgroundContext(),
                                                                             repository(), revision, message);
    const std::weak_ptr<VLGitManager> weakSelf = weak_from_this();
    enqueueOperation(operation, [weakSelf, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // A rewrite that stopped halfway changed the tree as well.
        if (const auto self = weakSelf.lock())
            self->postRepositoryDidChangeWorkingTreeNotification();
        if (completionHandler) {
            // On an error both hashes are left empty, even though part of the rewrite may have
            // taken place; they can't be used to find out how far it got.
            if (error)
                completionHandler({}, {}, error);
            else
                completionHandler(operation->originalHeadCommitHash(), operation->headCommitHash(), nullptr);
        }
    });
}

void VLGitWorkingTreeManager::undoCommit(const QString& commitHash, const QString& parentCommitHash,
                                         CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(std::make_shared<VLGitUndoCommitOperation>(backgroundContext(), repository(),
                                                                        commitHash, parentCommitHash),
                             std::move(completionHandler));
}

// Git creates a lock file before it writes the index and refuses to write while one exists, so a
// lock left behind by a process that died blocks every later change. The removal is queued like
// the other changes and waits its turn among this repository's operations.
void VLGitWorkingTreeManager::removeStaleIndexLock(CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(
        std::make_shared<VLGitRemoveStaleIndexLockOperation>(backgroundContext(), repository()),
        std::move(completionHandler));
}

// The patch stays raw bytes all the way to the operation. It can hold lines from files in any
// encoding, and a detour through a QString could alter them so that the patch no longer matches.
void VLGitWorkingTreeManager::applyPatch(const QByteArray& patchData, unsigned options,
                                         CompletionHandler completionHandler)
{
    const auto operation =
        std::make_shared<VLGitApplyPatchOperation>(backgroundContext(), repository(), patchData, options);
    // Announced whatever the outcome, so that views read the working tree again.
    enqueueCommand(
        operation, [](VLGitManager& manager) { manager.postRepositoryDidChangeWorkingTreeNotification(); },
        std::move(completionHandler));
}
