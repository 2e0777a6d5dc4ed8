/*
 * Pushes the head branch, another branch, a revision or all tags, by sheet or at once. push()
 * first picks the command that suits the state of the head, and the others turn a choice into a
 * refspec. Each push ends in performPushRemote, which runs the action and shows its error; no undo
 * step is registered. The quick push takes its options from the user defaults, whereas a sheet
 * either supplies its own or uses fixed ones.
 */
#include "VLTransferRepositoryCommands.h"

#include "VLGitBranch.h"
#include "VLGitPushAction.h"
#include "VLGitPushOperation.h"
#include "VLGitPushTarget.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLPushBranchDialogueViewController.h"
#include "VLPushDialogueViewController.h"
#include "VLPushRevisionDialogueViewController.h"

#include "UserDefaults.h"

namespace {

// A head branch that no remote has yet, tracking nothing: pushing it is publishing it.
bool isUnpublished(const VLGitRepository& repository, const VLGitBranch& branch)
{
    // A branch that tracks another local branch already has a place to push to, and a detached
    // head has no branch to publish.
    if (branch.isDetached() || branch.isTrackingLocalBranch())
        return false;
    // Has to come before the tracking check: while no remote branch is known at all, even a branch
    // with an upstream configured counts as unpublished.
    if (repository.allRemoteBranches().isEmpty())
        return true;
    if (branch.isTracking())
        return false;
    // Compares full names, so "refs/heads/topic" on just one of the remotes is enough to make the
    // branch published, even though it tracks nothing.
    for (const auto& remote : repository.allRemotes())
        if (remote->hasRemoteBranchWithLocalFullRefName(branch.fullRefName()))
            return false;
    return true;
}

} // namespace

void VLTransferRepositoryCommands::push()
{
    const auto head = repository()->headBranch();
    // A detached head has no branch name to push under, so its commit goes to the dialogue where
    // the user names the target branch.
    if (head && head->isDetached()) {
        pushRevision(head->commitHash());
        return;
    }
    // A missing head skips this and the detached case, and falls through to the push sheet.
    if (head && isUnpublished(*repository(), *head)) {
        publishBranch(head);
        return;
    }
    showSheet([&] { return std::make_unique<VLPushDialogueViewController>(repository()); },
              [](VLTransferRepositoryCommands& self, VLPushDialogueViewController& dialogue) {
                  if (const auto target = dialogue.selectedPushTarget())
                      self.pushHeadToTarget(*target, dialogue.pushOptions());
              });
}

void VLTransferRepositoryCommands::pushBranch(const std::shared_ptr<VLGitBranch>& branch,
                                              const std::shared_ptr<VLGitRemoteBranch>& remoteBranch)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLPushBranchDialogueViewController>(repository());
            dialogue->setSelectedBranch(branch);
            dialogue->setSelectedRemoteBranch(remoteBranch);
            return dialogue;
        },
        [](VLTransferRepositoryCommands& self, VLPushBranchDialogueViewController& dialogue) {
            const auto selectedBranch = dialogue.selectedBranch();
            const auto selectedRemoteBranch = dialogue.selectedRemoteBranch();
            // A remote branch may be selected whose remote cannot be found; `remote` is null then,
            // as it is without a selection. The check below therefore covers both, and also makes
            // selectedRemoteBranch valid to use.
            const auto remote = selectedRemoteBranch ? selectedRemoteBranch->remote() : nullptr;
            // Full names on both sides keep a tag of the same name out of it: "topic" onto "main"
            // gives "refs/heads/topic:refs/heads/main".
            if (selectedBranch && remote)
                self.performPushRemote(VLGitRemoteInfo::remoteInfoWithRemote(*remote),
                                       QStringLiteral("%1:%2").arg(selectedBranch->fullRefName(),
                                                                   selectedRemoteBranch->localFullRefName()),
                                       0);
        });
}

void VLTransferRepositoryCommands::pushRevision(const QString& revision)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLPushRevisionDialogueViewController>(repository());
            dialogue->setRevision(revision);
            return dialogue;
        },
        [](VLTransferRepositoryCommands& self, VLPushRevisionDialogueViewController& dialogue) {
            // The target is spelled out with "refs/heads/" because the source may be a bare commit
            // hash, from which git cannot tell whether a new ref should be a branch or a tag.
            if (const auto remote = dialogue.remote())
                self.performPushRemote(
                    VLGitRemoteInfo::remoteInfoWithRemote(*remote),
                    QStringLiteral("%1:refs/heads/%2").arg(dialogue.revision(), dialogue.refName()), 0);
        });
}

void VLTransferRepositoryCommands::quickPush()
{
    // Without a default target nothing happens, and no sheet opens in its place.
    if (const auto target = VLGitPushTarget::defaultPushTargetForHeadBranchOfRepository(*repository()))
        pushHeadToTarget(*target, userDefaultPushOptions());
}

void VLTransferRepositoryCommands::pushHeadToTarget(const VLGitPushTarget& target, quint64 options)
{
    // The head is read again here, as another branch may have been checked out while the sheet was
    // open.
    const auto head = repository()->headBranch();
    if (!head || head->isDetached())
        return;
    if (!target.remote()) {
        // A branch of this repository: git's default refspec of a push to ".".
        performPushRemote(std::nullopt, QStringLiteral("HEAD:") + target.pushRefSpec(), options);
        return;
    }
    // A target with a ref gives a refspec such as "refs/heads/topic:refs/heads/main". One without
    // a ref gives an empty string, which leaves the choice to the push refspecs configured for the
    // remote.
    const QString refSpec =
        target.ref() ? QStringLiteral("%1:%2").arg(head->fullRefName(), target.pushRefSpec()) : QString();
    performPushRemote(VLGitRemoteInfo::remoteInfoWithRemote(*target.remote()), refSpec, options);
}

void VLTransferRepositoryCommands::pushAllTagsToRemote(const std::shared_ptr<VLGitRemote>& remote)
{
    if (remote)
        performPushRemote(VLGitRemoteInfo::remoteInfoWithRemote(*remote), QString(), VLGitPushOptionTags);
}

quint64 VLTransferRepositoryCommands::userDefaultPushOptions()
{
    const UserDefaults& defaults = UserDefaults::standardUserDefaults();
    quint64 options = 0;
    if (defaults.boolForKey(QString::fromLatin1(VLUserDefaultsDialogueOptionPushPushAllTags)))
        options |= VLGitPushOptionTags;
    // The switch and the mode are stored apart, so a mode chosen earlier has no effect while the
    // switch is off. The mode is itself an option bit and can be or-ed in directly.
    if (defaults.boolForKey(QString::fromLatin1(VLUserDefaultsDialogueOptionPushRecurseSubmodules)))
        options |= userDefaultRecurseSubmoduleMode();
    return options;
}

quint64 VLTransferRepositoryCommands::userDefaultRecurseSubmoduleMode()
{
    // The stored number is compared, not passed on: anything but the on-demand value, including
    // one never stored, becomes the check, so a stray number cannot set other push options.
    const qint64 stored = UserDefaults::standardUserDefaults().integerForKey(
        QString::fromLatin1(VLUserDefaultsDialogueOptionPushRecurseSubmoduleMode));
    return stored == qint64(VLGitPushOptionRecurseSubmodulesOnDemand)
               ? VLGitPushOptionRecurseSubmodulesOnDemand
               : VLGitPushOptionRecurseSubmodulesCheck;
}

// Without remote info the push goes to this repository itself, and an empty refspec means none is
// given. The lease hash is empty unless the caller passes one, as the force push does.
void VLTransferRepositoryCommands::performPushRemote(const std::optional<VLGitRemoteInfo>& remoteInfo,
                                                     const QString& refSpec, quint64 options,
                                                     const QString& leaseValueCommitHash)
{
    auto action =
        std::make_shared<VLGitPushAction>(repository(), remoteInfo, refSpec, options, leaseValueCommitHash);
    // Weak, so that a long push does not keep the commands alive; an error that arrives after they
    // are gone is dropped.
    const auto weakSelf = weakController();
    performAction(action, [weakSelf](const ErrorPtr& error) {
        if (const auto self = lockCommands(weakSelf); self && error)
            self->presentError(error);
    });
}
