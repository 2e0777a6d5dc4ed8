/*
 * Holds the default drop rules as a local array and copies them one by one into the shared
 * manager, where later queries find them. It has to run before the first query, since an empty
 * table answers nothing.
 */
#include "VLRepositoryDraggingActionsInitializer.h"

#include "VLRepositoryDraggingActionManager.h"

// The flags are part of the match, so a combination needs its own record. One commit dropped on
// the working copy is cherry-picked, or reverted with the alternate key, and two further records
// say the same for several commits. Several branches at once match nothing, as the branch records
// have the several-items flag false.
void VLRepositoryDraggingActionsInitializer::install()
{
    using S = VLRepositoryDraggingSource;
    using D = VLRepositoryDraggingDestination;
    using A = VLRepositoryDraggingActionOperation;
    // source, destination, action, several items, alternate key. A branch onto a branch other
    // than HEAD has no record: nothing would say which of the two moves.
    const VLRepositoryDraggingAction records[] = {
        {S::Branch, D::WorkingCopy, A::Merge, false, false},
        {S::Branch, D::WorkingCopy, A::Rebase, false, true},
        {S::Branch, D::HeadBranch, A::Merge, false, false},
        {S::Branch, D::HeadBranch, A::Rebase, false, true},
        {S::Branch, D::Branches, A::CreateNewBranch, false, false},
        {S::Branch, D::Tags, A::CreateNewTag, false, false},
        {S::Branch, D::Remote, A::PublishBranch, false, false},
        {S::Branch, D::RemoteBranch, A::Push, false, false},
        {S::Tag, D::Branches, A::CreateNewBranch, false, false},
        {S::Tag, D::Remote, A::PublishTag, false, false},
        {S::RemoteBranch, D::WorkingCopy, A::Pull, false, false},
        {S::RemoteBranch, D::HeadBranch, A::Pull, false, false},
        {S::RemoteBranch, D::HeadBranch, A::TrackRemoteBranch, false, true},
        {S::RemoteBranch, D::Branches, A::TrackRemoteBranch, false, false},
        {S::Stash, D::WorkingCopy, A::ApplyStash, false, false},
        {S::Stash, D::HeadBranch, A::ApplyStash, false, false},
        {S::Commit, D::WorkingCopy, A::CherryPick, false, false},
        {S::Commit, D::WorkingCopy, A::Revert, false, true},
        {S::Commit, D::HeadBranch, A::CherryPick, false, false},
        {S::Commit, D::HeadBranch, A::Revert, false, true},
        {S::Commit, D::Branches, A::CreateNewBranch, false, false},
        {S::Commit, D::Tags, A::CreateNewTag, false, false},
        {S::Commit, D::WorkingCopy, A::CherryPick, true, false},
        {S::Commit, D::WorkingCopy, A::Revert, true, true},
        {S::Commit, D::HeadBranch, A::CherryPick, true, false},
        {S::Commit, D::HeadBranch, A::Revert, true, true},
        {S::Patch, D::WorkingCopy, A::ApplyPatch, false, false},
        {S::Patch, D::HeadBranch, A::ApplyPatch, false, false},
    };
    // Adding replaces a record of the same four values, so a second run leaves the table
    // unchanged. Within the array, these four values must differ between records, or the later one
    // would win.
    VLRepositoryDraggingActionManager& manager = VLRepositoryDraggingActionManager::sharedManager();
    for (const VLRepositoryDraggingAction& record : records)
        manager.addDraggingAction(record);
}
