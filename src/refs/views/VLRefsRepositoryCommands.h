#pragma once

#include "VLGitAutoStashAnswer.h"
#include "VLGitBranchSettings.h"
#include "VLGitTrackedRemoteBranchTransfers.h"
#include "VLRepositoryCommands.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class VLGitBranch;
class VLGitPendingSnapshot;
struct VLGitBranchInfo;
class VLGitRef;
class VLGitRemoteBranch;
class VLGitStash;
struct VLGitStashInfo;
struct ZODivStashApplyRecord;
class VLGitTag;
struct VLGitTagInfo;
class VLGitWorkingTreeEntry;
class VLGitWorkingTreeSnapshot;

// The refs area's repository commands: branches, checkouts, upstreams, stashes and tags, split by
// feature (+Branches.cpp, +Stashes.cpp, +Tags.cpp...). Their undo steps name what they take back by
// commit hash: a branch goes only while it is where it was created, a stash is found however the
// list was renumbered meanwhile.
class VLRefsRepositoryCommands : public VLRepositoryCommands<VLRefsRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    // The start is given, else HEAD's branch; nothing without a window.
    void createNewBranch(const QString& startingRevision = {});
    // The start is a branch, tag or remote-branch name, or a commit. A branch to check out is
    // checked out once made, as a step of its own.
    // `onFailed` runs once the failure has been presented.
    void createBranchWithName(const QString& name, const QString& startingRevision, unsigned options,
                              bool checksOutBranch = false, std::function<void()> onFailed = {});
    // Checkouts: of a branch, tag or commit as an undo step "Checkout Revision" whose undo checks
    // out what HEAD was before; of a remote branch through a local branch that tracks it, asking
    // before an existing branch of that name changes its upstream. Local changes may be stashed.
    void checkoutRevision(const QString& revision);
    // From a detached HEAD whose commits no ref holds, asks first whether to keep them on a new
    // branch, which is then made at HEAD before the checkout (+CheckoutRevisions.cpp).
    void checkoutRevisionKeepingCommitsLeftBehind(const QString& revision);
    // The "Check Out Revision" sheet, preset with the revision (empty: the most relevant ref).
    void showCheckoutRevisionDialogueWithRevision(const QString& revision = {});
    // Checking out files at a revision (+CheckoutFiles.cpp): after the
    // restore sheet (none for the second, which is also the redo), the paths get their index entries
    // and contents at the revision, an undo step "Checkout Files" whose undo puts back a full
    // snapshot of every path taken first. When the snapshot fails nothing is checked out and its
    // error is shown; a failed checkout withdraws its step, as it changed nothing.
    void checkoutFilePaths(const QStringList& filePaths, const QString& revision);
    void performCheckoutFilePaths(const QStringList& filePaths, const QString& revision);
    // Asks for the revision among the refs (or typed), then reverts the entries to it.
    void revertEntriesToRevision(const QList<VLGitWorkingTreeEntry>& entries);
    void performCheckoutActionWithRevision(const QString& revision);
    // The stash question answered as given (a redo gives the first answer again).
    void performCheckoutActionWithRevision(const QString& revision,
                                           const std::optional<VLGitAutoStashAnswer>& autoStashAnswer);
    void checkoutRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch);
    void checkoutRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch, const QString& refName);
    // Renaming asks for the new name; it is never forced, so no branch is ever replaced.
    void renameBranch(const std::shared_ptr<VLGitBranch>& branch);
    void renameBranchWithRefName(const QString& refName, const QString& newRefName);
    // Deleting asks first; unmerged branches are deleted only once confirmed. The undo step brings
    // back exactly the branches that were deleted.
    void deleteBranches(const QList<std::shared_ptr<VLGitBranch>>& branches);
    // With deletesTrackedBranch, a single branch's tracked remote branch goes too, on its remote.
    void deleteBranchesWithRefNames(const QStringList& refNames, bool forceDeletion,
                                    bool deletesTrackedBranch = false);
    // Upstreams by full ref name, each an undo step.
    void setUpstream(const std::shared_ptr<VLGitRef>& upstream, const std::shared_ptr<VLGitBranch>& branch);
    void setUpstream(const QString& upstreamRefName, const QString& branchRefName,
                     const QString& currentUpstream);
    // Also an upstream whose ref is gone; the undo writes its settings back as they were.
    void unsetUpstreamForBranch(const std::shared_ptr<VLGitBranch>& branch);
    void unsetUpstream(const QString& branchRefName);
    void restoreUpstream(const QString& branchRefName, const QList<std::pair<QString, QString>>& entries);
    // A new branch from the remote branch that tracks it, checked out when asked.
    void trackRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch);
    void saveStash();
    void saveStashWithMessage(const QString& message, unsigned options, const QList<QByteArray>& paths = {});
    // A stash of the entries alone (+SavePartialStash.cpp), untracked ones included: the first asks
    // for a message, the second saves at once without one. Other staged files stay staged.
    void saveStashWithEntries(const QList<VLGitWorkingTreeEntry>& entries);
    void quickSaveStashWithEntries(const QList<VLGitWorkingTreeEntry>& entries);
    // The dialogue, with the stash (the newest when none) preselected.
    void applyStash(const std::shared_ptr<VLGitStash>& stash);
    void applyStashWithInfo(const VLGitStashInfo& stashInfo, unsigned options);
    // Asks first.
    void deleteStashes(const QList<std::shared_ptr<VLGitStash>>& stashes);
    void deleteStashesWithInfos(const QList<VLGitStashInfo>& stashInfos);

    // Tags (+Tags.cpp). Creating is the undo step "Create Tag": its
    // undo deletes the tag only while it names the object created, its redo brings that very object
    // back (a signed tag comes back signed). Deleting is "Delete Tag" ("Delete %1 Tags"), undone
    // by restoring the same objects.
    // The start is given, else HEAD's branch; nothing without a window.
    void createNewTagFromRevision(const QString& revision = {});
    // The start is a branch, tag or remote-branch name, or a commit; signing needs a message and a key.
    // `onFailed` runs once the failure has been presented.
    void createTagWithName(const QString& name, const QString& startingRevision, const QString& message,
                           bool signsTag, const QString& gpgKeyFingerprint, std::function<void()> onFailed = {});
    // Asks first.
    void deleteTags(const QList<std::shared_ptr<VLGitTag>>& tags);
    void deleteTagsWithInfos(const QList<VLGitTagInfo>& tagInfos);
    // Shows what checking the tag's signature gave (good, bad, an unknown key, none) in a popover
    // at the top of the window.
    void verifyTag(const std::shared_ptr<VLGitTag>& tag);

private:
    // What a checkout of a revision ended with, for its undo and redo.
    struct CheckoutOutcome {
        std::optional<VLGitAutoStashAnswer> autoStashAnswer;
        QString unappliedStashCommitHash;
        std::shared_ptr<VLGitPendingSnapshot> localChanges;
        // HEAD's branch, or its commit when detached, as the checkout left it, once reloaded.
        QString headRevision;
    };
    // Refused while a local change differs from what the checkout left, or while HEAD is elsewhere
    // than where it left it (its redo likewise, from where the undo left HEAD; neither checks before
    // the branches reloaded after the step); the local changes go to a stash and back as the
    // checkout's did.
    void undoCheckoutRevision(const QString& revision, const QString& previousRevision,
                              const std::shared_ptr<CheckoutOutcome>& outcome);
    // From an undo or redo handler: true while git is asked where HEAD is (the step runs again once
    // it is at `revision`, a branch's name or a commit, where `leftBy` left it), and when it is
    // elsewhere, the step then staying as it was and the user told why.
    bool refusesStepWhereHEADMovedFrom(const QString& revision, const QString& leftBy);
    void createBranchThenCheckout(const QString& branchName, const QString& commitHash,
                                  const QString& revision);
    void performCheckoutFilePaths(const QStringList& filePaths, const QString& revision,
                                  const VLGitWorkingTreeSnapshot& snapshot);
    // Refused, naming them, when a checked-out file changed since: the step then stays.
    void undoCheckoutFilePaths(const QStringList& filePaths, const QString& revision,
                               const VLGitWorkingTreeSnapshot& snapshot);
    void performCheckoutRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch,
                                     const QString& localRefName);
    // Runs `checkout` at once, or from a detached HEAD whose commits no ref holds once the user
    // chose to go on, with or without a branch made for them (`shownName` names the target).
    void askBeforeLeavingCommitsBehind(const QString& revision, const QString& shownName,
                                       std::function<void(VLRefsRepositoryCommands&)> checkout);
    void restoreBranchesWithBranchInfos(
        const QList<VLGitBranchInfo>& branchInfos, const VLGitBranchSettings& branchSettings,
        bool forceDeletion, bool deletesTrackedBranch,
        const std::optional<VLGitTrackedRemoteBranchTransfers::RemoteBranch>& remoteBranch);
    void performTrackRemoteBranch(const QString& remoteBranchRefName, const QString& refName,
                                  bool checksOutBranch);
    void undoSaveStash(const VLGitStashInfo& stashInfo, const QString& message, unsigned options,
                       const QList<QByteArray>& paths);
    void undoDeleteStashes(const QList<VLGitStashInfo>& stashInfos);
    void undoApplyStash(const VLGitStashInfo& stashInfo, unsigned options,
                        const ZODivStashApplyRecord& record);
    // The sheets, preset; a creation that fails gives its sheet back as submitted.
    void showCreateBranchSheet(const QString& revision, const QString& name, unsigned options);
    void showCreateTagSheet(const QString& revision, const QString& name, const QString& message,
                            const QString& gpgKeyFingerprint);
    void undoCreateTag(const VLGitTagInfo& tagInfo);
    void undoDeleteTags(const QList<VLGitTagInfo>& tagInfos);
};
