/*
 * Implements the repository's snapshot, restore and conflict-recreating methods by forwarding them
 * to its VLGitWorkingTreeManager. They come in pairs: one form returns its result and fills an
 * ErrorPtr, the other takes a completion handler. The manager is looked up again for each call
 * through managerForRepository(), so this code keeps no state of its own.
 */
#include "VLGitRepository.h"

#include "VLGitWorkingTreeManager.h"

namespace {

// The repository must already be owned by a shared_ptr, since shared_from_this() throws
// std::bad_weak_ptr otherwise; these methods therefore cannot be used from its constructor. The
// cast turns the pointer that shared_from_this() returns into one to VLGitRepository.
std::shared_ptr<VLGitWorkingTreeManager> managerForRepository(VLGitRepository& repository)
{
    return VLGitWorkingTreeManager::managerWithRepository(
        std::static_pointer_cast<VLGitRepository>(repository.shared_from_this()));
}

} // namespace

std::optional<VLGitWorkingTreeSnapshot>
VLGitRepository::snapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error)
{
    return managerForRepository(*this)->snapshotForEntries(entries, error);
}

void VLGitRepository::snapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                         SnapshotHandler completionHandler)
{
    // The handler is moved into the manager's call, so it must not be used here afterwards.
    managerForRepository(*this)->snapshotForEntries(entries, std::move(completionHandler));
}

std::optional<VLGitWorkingTreeSnapshot>
VLGitRepository::indexSnapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error)
{
    return managerForRepository(*this)->indexSnapshotForEntries(entries, error);
}

void VLGitRepository::indexSnapshotForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                              SnapshotHandler completionHandler)
{
    managerForRepository(*this)->indexSnapshotForEntries(entries, std::move(completionHandler));
}

bool VLGitRepository::restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, ErrorPtr* error)
{
    // The short form means resetsEntries = false. The type of the third argument selects the
    // overload: an ErrorPtr* leads to the form that returns bool, a handler to the one that
    // returns nothing.
    return restoreSnapshot(snapshot, false, error);
}

void VLGitRepository::restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot,
                                      ErrorHandler completionHandler)
{
    restoreSnapshot(snapshot, false, std::move(completionHandler));
}

bool VLGitRepository::restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, bool resetsEntries,
                                      ErrorPtr* error)
{
    // Both restore forms that return bool end here, so a change to this call also affects callers
    // that do not pass resetsEntries.
    return managerForRepository(*this)->restoreSnapshot(snapshot, resetsEntries, error);
}

void VLGitRepository::restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, bool resetsEntries,
                                      ErrorHandler completionHandler)
{
    managerForRepository(*this)->restoreSnapshot(snapshot, resetsEntries, std::move(completionHandler));
}

bool VLGitRepository::recreateUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries, ErrorPtr* error)
{
    return managerForRepository(*this)->recreateUnmergedEntries(entries, error);
}

void VLGitRepository::recreateUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                              ErrorHandler completionHandler)
{
    managerForRepository(*this)->recreateUnmergedEntries(entries, std::move(completionHandler));
}
