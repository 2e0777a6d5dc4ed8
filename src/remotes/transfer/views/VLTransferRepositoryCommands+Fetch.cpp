/*
 * Starts fetches and fast-forwards as actions on the repository and presents their errors. The
 * sheet, the fetch of all remotes, the quick fetch and the auto-fetch differ in their options and
 * in the auto-fetching flag, and all end in performFetchRemote. Its completion goes to
 * controllerDidPerformFetchAction, which decides whether an error is shown. Completions hold the
 * controller weakly, so a result that arrives after it is gone is dropped.
 */
#include "VLTransferRepositoryCommands.h"

#include "VLFetchRemoteViewController.h"
#include "VLGitBranch.h"
#include "VLGitFastForwardBranchAction.h"
#include "VLGitFetchAction.h"
#include "VLGitFetchOperation.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"

#include "Assert.h"
#include "UserDefaults.h"

void VLTransferRepositoryCommands::fetchRemote(const std::shared_ptr<VLGitRemote>& remote)
{
    // The first function refers to the caller's remote, so it must run before this call returns;
    // the second captures nothing and works on the self it is given.
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLFetchRemoteViewController>(repository());
            dialogue->setSelectedRemote(remote);
            return dialogue;
        },
        [](VLTransferRepositoryCommands& self, VLFetchRemoteViewController& dialogue) {
            // When the sheet neither fetches all remotes nor has one selected, nothing is fetched.
            if (dialogue.fetchesAllRemotes())
                self.fetchAllRemotes(dialogue.fetchOptions());
            else if (const auto selected = dialogue.selectedRemote())
                self.fetchRemote(selected, dialogue.fetchOptions());
        });
}

void VLTransferRepositoryCommands::fetchAllRemotes()
{
    fetchAllRemotes(userDefaultFetchOptions());
}

void VLTransferRepositoryCommands::fetchAllRemotes(quint64 options)
{
    // Each remote gets its own action and reports its own error. skipsFetchAll() counts only here:
    // a remote fetched by itself is not asked.
    for (const auto& remote : repository()->allRemotes()) {
        if (!remote->skipsFetchAll())
            fetchRemote(remote, options);
    }
}

// Fetches at once, while the overload without options opens the sheet. The remote is dereferenced,
// so unlike there it must not be null.
void VLTransferRepositoryCommands::fetchRemote(const std::shared_ptr<VLGitRemote>& remote, quint64 options)
{
    performFetchRemote(VLGitRemoteInfo::remoteInfoWithRemote(*remote), options, false);
}

void VLTransferRepositoryCommands::quickFetchRemote(const std::shared_ptr<VLGitRemote>& remote)
{
    performFetchRemote(VLGitRemoteInfo::remoteInfoWithRemote(*remote), userDefaultFetchOptions(), false);
}

void VLTransferRepositoryCommands::autoFetchRemote(const std::shared_ptr<VLGitRemote>& remote)
{
    performFetchRemote(VLGitRemoteInfo::remoteInfoWithRemote(*remote), userDefaultFetchOptions(), true);
}

quint64 VLTransferRepositoryCommands::userDefaultFetchOptions()
{
    const UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // Each default that is on adds its flag: with both on the result holds both flags, with
    // neither it is 0.
    quint64 options = 0;
    if (defaults.boolForKey(QString::fromLatin1(VLUserDefaultsAlwaysPruneObsoleteRemoteBranchesKey)))
        options |= VLGitFetchOptionPrune;
    if (defaults.boolForKey(QString::fromLatin1(VLUserDefaultsFetchRecurseSubmodules)))
        options |= VLGitFetchOptionRecurseSubmodules;
    return options;
}

void VLTransferRepositoryCommands::performFetchRemote(const VLGitRemoteInfo& remoteInfo, quint64 options,
                                                      bool autoFetching)
{
    auto action = std::make_shared<VLGitFetchAction>(repository(), remoteInfo, options);
    action->setAutoFetching(autoFetching);
    const auto weakSelf = weakController();
    // The error argument is ignored because the handler reads the error from the action, together
    // with its auto-fetching flag; the capture keeps the action alive until then.
    performAction(action, [weakSelf, action](const ErrorPtr&) {
        if (const auto self = lockCommands(weakSelf))
            self->controllerDidPerformFetchAction(*action);
    });
}

void VLTransferRepositoryCommands::controllerDidPerformFetchAction(const VLGitFetchAction& action)
{
    VL_ASSERT_MAIN_THREAD();
    // A failed auto-fetch is not presented, since the user did not ask for it.
    if (action.error() && !action.isAutoFetching())
        presentError(action.error());
}

void VLTransferRepositoryCommands::fastForwardBranch(const std::shared_ptr<VLGitBranch>& branch)
{
    // The cast gives null when the branch tracks nothing or tracks a ref that is not a remote
    // branch, such as a local one.
    const auto remoteBranch =
        branch ? std::dynamic_pointer_cast<VLGitRemoteBranch>(branch->trackedRef()) : nullptr;
    const auto remoteBranchInfo =
        remoteBranch ? VLGitRemoteBranchInfo::remoteBranchInfoWithRemoteBranch(*remoteBranch) : std::nullopt;
    if (!remoteBranchInfo)
        return; // a branch without a remote-branch upstream has nothing to move to
    const auto weakSelf = weakController();
    auto action = std::make_shared<VLGitFastForwardBranchAction>(
        repository(), VLGitBranchInfo::branchInfoWithBranch(*branch), *remoteBranchInfo);
    performAction(action, [weakSelf](const ErrorPtr& error) {
        if (const auto self = lockCommands(weakSelf); self && error)
            self->presentError(error);
    });
}
