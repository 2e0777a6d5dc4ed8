/*
 * Sets and unsets the upstream of a branch as undoable steps. Each step registers its inverse
 * before it runs: setting goes back to the former upstream or to none, and unsetting goes back
 * through restoreUpstream, which writes the removed entries again.
 */
#include "VLRefsRepositoryCommands.h"

#include "VLGitBranch.h"
#include "VLGitRestoreUpstreamBranchAction.h"
#include "VLGitSetUpstreamBranchAction.h"
#include "VLGitUnsetUpstreamBranchAction.h"

namespace {

// The full name of what the branch tracks now; empty for nothing (or an SVN branch).
QString currentUpstreamOfBranch(const VLGitBranch& branch)
{
    if (branch.isTrackingSVN())
        return {};
    const auto tracked = branch.VLGitRef::trackedRef();
    return tracked ? tracked->fullRefName() : QString();
}

} // namespace

void VLRefsRepositoryCommands::setUpstream(const std::shared_ptr<VLGitRef>& upstream,
                                           const std::shared_ptr<VLGitBranch>& branch)
{
    // The present upstream is read before the action replaces it, since the undo needs it.
    setUpstream(upstream->fullRefName(), branch->refName(), currentUpstreamOfBranch(*branch));
}

void VLRefsRepositoryCommands::setUpstream(const QString& upstreamRefName, const QString& branchRefName,
                                           const QString& currentUpstream)
{
    auto action =
        std::make_shared<VLGitSetUpstreamBranchAction>(repository(), branchRefName, upstreamRefName);
    // Changing from A to B registers a change from B to A, which in turn registers A to B as the
    // redo. A branch that had no upstream is unset instead.
    action->setUndoAction(
        registerUndo([upstreamRefName, branchRefName, currentUpstream](VLRefsRepositoryCommands& commands) {
            if (currentUpstream.isEmpty())
                commands.unsetUpstream(branchRefName);
            else
                commands.setUpstream(currentUpstream, branchRefName, upstreamRefName);
        }));
    setUndoActionName(QStringLiteral("Set Upstream"));
    performUndoableAction(action);
}

void VLRefsRepositoryCommands::unsetUpstreamForBranch(const std::shared_ptr<VLGitBranch>& branch)
{
    // A branch that tracks SVN or has no tracked remote name is left alone, and no undo step
    // appears.
    if (!branch->isTrackingSVN() && !branch->trackedRemoteName().isEmpty())
        unsetUpstream(branch->refName());
}

void VLRefsRepositoryCommands::unsetUpstream(const QString& branchRefName)
{
    auto action = std::make_shared<VLGitUnsetUpstreamBranchAction>(repository(), branchRefName);
    // The action hasn't run yet, so the lambda keeps the pointer to the removed entries and reads
    // them only when the undo is carried out.
    action->setUndoAction(
        registerUndo([removed = action->removedEntries(), branchRefName](VLRefsRepositoryCommands& commands) {
            commands.restoreUpstream(branchRefName, *removed);
        }));
    setUndoActionName(QStringLiteral("Unset Upstream"));
    performUndoableAction(action);
}

void VLRefsRepositoryCommands::restoreUpstream(const QString& branchRefName,
                                               const QList<std::pair<QString, QString>>& entries)
{
    auto action = std::make_shared<VLGitRestoreUpstreamBranchAction>(repository(), branchRefName, entries);
    action->setUndoAction(registerUndo(
        [branchRefName](VLRefsRepositoryCommands& commands) { commands.unsetUpstream(branchRefName); }));
    // This runs as the undo of an unset, so the step keeps that name for the redo.
    setUndoActionName(QStringLiteral("Unset Upstream"));
    performUndoableAction(action);
}
