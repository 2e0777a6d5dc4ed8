/*
 * Restores deleted branches in up to three steps, each started from the main thread once the one
 * before has succeeded: the local branches, the push of the remote branch, and the upstream. The
 * last two run only when publishesRemoteBranch() holds; otherwise the action finishes after the
 * first. An error at any step ends the action and skips the rest, without undoing what was already
 * restored.
 */
#include "VLGitRestoreBranchesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranchManager.h"
#include "ZODivBranchCommands.h"

VLGitRestoreBranchesAction::VLGitRestoreBranchesAction(
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitBranchInfo> branchInfos,
    std::optional<VLGitTrackedRemoteBranchTransfers::RemoteBranch> remoteBranch,
    VLGitBranchSettings branchSettings)
    : VLGitAction(repository)
    , m_branchInfos(std::move(branchInfos))
    , m_remoteBranch(std::move(remoteBranch))
    , m_branchSettings(std::move(branchSettings))
{
    // The later steps call first() on this list, which requires at least one element.
    VL_PARAMETER_ASSERT(!m_branchInfos.isEmpty(), "branchInfos");
}

void VLGitRestoreBranchesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Held by the callbacks, so the action outlives the asynchronous restore.
    const auto self = std::static_pointer_cast<VLGitRestoreBranchesAction>(shared_from_this());
    // The upstream of a branch whose remote branch went with it is set once that is published again:
    // until then its tracking ref does not exist.
    QList<VLGitBranchInfo> branchInfos = m_branchInfos;
    // Edited as copies: the members are const and keep the full snapshot.
    VLGitBranchSettings branchSettings = m_branchSettings;
    if (publishesRemoteBranch()) {
        const QString& name = branchInfos.first().name;
        branchInfos.first().upstream.clear();
        // The upstream has to be dropped from the settings as well as from the snapshot, or
        // restoring the settings would set it too early. Entries with other keys stay and are
        // restored now.
        if (const auto entries = branchSettings.find(name); entries != branchSettings.end())
            entries->removeIf([&](const auto& entry) {
                return ZODivBranchCommands::isUpstreamEntryKey(name, entry.first);
            });
    }
    manager<VLGitBranchManager>().restoreBranches(branchInfos, branchSettings,
                                                  [self](const QStringList& restored, const ErrorPtr& error) {
                                                      MainQueue::async([self, restored, error] {
                                                          // Stored before the error is looked at, because a
                                                          // failed restore can still have brought some
                                                          // branches back.
                                                          self->m_restoredBranchNames = restored;
                                                          if (error)
                                                              self->actionDidFailWithError(error);
                                                          else
                                                              self->actionDidRestoreLocalBranches();
                                                      });
                                                  });
}

bool VLGitRestoreBranchesAction::publishesRemoteBranch() const
{
    // With one branch and a remote branch this is true; with two branches it is false even if a
    // remote branch was given, and their upstreams are then restored together with them.
    return m_branchInfos.size() == 1 && m_remoteBranch;
}

void VLGitRestoreBranchesAction::actionDidRestoreLocalBranches()
{
    VL_ASSERT_MAIN_THREAD();
    if (!publishesRemoteBranch()) {
        actionDidFinish();
        return;
    }
    const auto self = std::static_pointer_cast<VLGitRestoreBranchesAction>(shared_from_this());
    VLGitTrackedRemoteBranchTransfers::publishBranch(repository(), m_branchInfos.first().name,
                                                     *m_remoteBranch, [self](const ErrorPtr& error) {
                                                         MainQueue::async([self, error] {
                                                             if (error)
                                                                 self->actionDidFailWithError(error);
                                                             else
                                                                 self->actionDidPublishBranch();
                                                         });
                                                     });
}

// The push made the remote-tracking branch again, so the branch can track it once more.
void VLGitRestoreBranchesAction::actionDidPublishBranch()
{
    VL_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<VLGitRestoreBranchesAction>(shared_from_this());
    // The remote-tracking ref comes first and the local branch second. This is the upstream that
    // main() held back.
    manager<VLGitBranchManager>().setUpstream(m_remoteBranch->fullRefName, m_branchInfos.first().name,
                                              [self](const ErrorPtr& error) {
                                                  MainQueue::async([self, error] {
                                                      if (error)
                                                          self->actionDidFailWithError(error);
                                                      else
                                                          self->actionDidFinish();
                                                  });
                                              });
}

void VLGitRestoreBranchesAction::actionDidFinish()
{
    setNeedsReloadBranches(true);
    setNeedsReloadRemotes(m_remoteBranch.has_value());
    VLGitAction::actionDidFinish();
}

void VLGitRestoreBranchesAction::actionDidFailWithError(const ErrorPtr& error)
{
    // A failure may follow a partial restore or a completed push, so the same reloads are
    // requested as on success.
    setNeedsReloadBranches(true);
    setNeedsReloadRemotes(m_remoteBranch.has_value());
    VLGitAction::actionDidFailWithError(error);
}
