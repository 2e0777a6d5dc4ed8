#pragma once

#include "VLRepositoryCommands.h"

#include "VLGitBranchInfo.h"
#include "VLGitRemoteInfo.h"
#include "VLGitTagInfo.h"
#include "ZODivLFSCommand.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

class VLGitBranch;
class VLGitFetchAction;
class VLGitPushTarget;
class VLGitRef;
class VLGitRemote;
class VLGitRemoteBranch;
class VLGitTag;
class VLGitUnpublishRefAction;

// The dialogues' last choices; never registered, so NO until a dialogue stores them. The quick
// commands read the same keys.
inline constexpr char VLUserDefaultsAlwaysFetchAllRemotes[] = "VLUserDefaultsAlwaysFetchAllRemotes";
inline constexpr char VLUserDefaultsAlwaysFetchAllTags[] = "VLUserDefaultsAlwaysFetchAllTags";
inline constexpr char VLUserDefaultsFetchRecurseSubmodules[] = "VLUserDefaultsFetchRecurseSubmodules";
inline constexpr char VLUserDefaultsDialogueOptionPullUseRebase[] =
    "VLUserDefaultsDialogueOptionPullUseRebase";
inline constexpr char VLUserDefaultsDialogueOptionPullVerifySignatures[] =
    "VLUserDefaultsDialogueOptionPullVerifySignatures";
inline constexpr char VLUserDefaultsDialogueOptionPushPushAllTags[] =
    "VLUserDefaultsDialogueOptionPushPushAllTags";
inline constexpr char VLUserDefaultsDialogueOptionPushRecurseSubmodules[] =
    "VLUserDefaultsDialogueOptionPushRecurseSubmodules";
// The push option bit of the submodule mode; the check (8) when never chosen.
inline constexpr char VLUserDefaultsDialogueOptionPushRecurseSubmoduleMode[] =
    "VLUserDefaultsDialogueOptionPushRecurseSubmoduleMode";
// Registered at start (YES).
inline constexpr char VLUserDefaultsAlwaysPruneObsoleteRemoteBranchesKey[] =
    "VLUserDefaultsAlwaysPruneObsoleteRemoteBranches";

// The fetch, pull and push commands of a repository (+Fetch.cpp, +Pull.cpp, +Push.cpp,
// +ForcePush.cpp, +Publish.cpp, +LFS.cpp). Publishing and a pull that moved the branch register an undo
// step; errors are shown, except those of automatic fetches.
class VLTransferRepositoryCommands : public VLRepositoryCommands<VLTransferRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    // Fetch: the dialogue (preset with the remote, if any), every remote not skipped by fetch-all,
    // one remote, or one automatically.
    void fetchRemote(const std::shared_ptr<VLGitRemote>& remote = nullptr);
    void fetchAllRemotes();
    void fetchAllRemotes(quint64 options);
    void fetchRemote(const std::shared_ptr<VLGitRemote>& remote, quint64 options);
    void quickFetchRemote(const std::shared_ptr<VLGitRemote>& remote);
    void autoFetchRemote(const std::shared_ptr<VLGitRemote>& remote);
    void performFetchRemote(const VLGitRemoteInfo& remoteInfo, quint64 options, bool autoFetching);
    // A branch that is not checked out, up to the remote branch it tracks, by a fetch into it.
    void fastForwardBranch(const std::shared_ptr<VLGitBranch>& branch);
    // Prune only when the registered default is kept, plus submodules when chosen.
    static quint64 userDefaultFetchOptions();

    // Pull: the dialogue (preset with the ref, if any) or the head branch's default pull source.
    void pullRemoteBranch(const std::shared_ptr<VLGitRef>& ref = nullptr);
    void quickPull();
    // A remote branch from its remote; a local branch ("refs/heads/x") from the repository itself.
    void pullRef(const std::shared_ptr<VLGitRef>& ref, quint64 options);
    // A pull that moved the branch is undone by taking the branch back to where it was, keeping local
    // changes (refused where the pull changed a file the user changed too); its redo takes it back
    // to where the pull left it. The fetch it made stays.
    void performPullFromRemote(const std::optional<VLGitRemoteInfo>& remoteInfo, const QString& refSpec,
                               quint64 options);
    static quint64 userDefaultPullOptions();
    // Made by the merge area, which lies above: the action that takes HEAD's branch to the target
    // commit keeping local changes, refused unless HEAD is at the target or the result. Without
    // one, pulls have no undo.
    using ReturnToCommitActionFactory = std::function<std::shared_ptr<VLGitAction>(
        const std::shared_ptr<VLGitRepository>& repository, const QString& targetCommitHash,
        const QString& resultCommitHash)>;
    static void setReturnToCommitActionFactory(ReturnToCommitActionFactory factory);

    // Push: the "Push HEAD" dialogue, or the head branch to its preferred push target.
    void push();
    void quickPush();
    // The "Push Branch" dialogue, preset with either (a branch dragged onto a remote branch).
    void pushBranch(const std::shared_ptr<VLGitBranch>& branch = nullptr,
                    const std::shared_ptr<VLGitRemoteBranch>& remoteBranch = nullptr);
    // The "Push Revision" dialogue: a commit or ref to a branch of a remote that the user names.
    void pushRevision(const QString& revision);
    // HEAD to the target: to its ref where it lives, else by its remote's own push refspecs.
    void pushHeadToTarget(const VLGitPushTarget& target, quint64 options);
    void performPushRemote(const std::optional<VLGitRemoteInfo>& remoteInfo, const QString& refSpec,
                           quint64 options, const QString& leaseValueCommitHash = {});
    // Every local tag to the remote, and nothing else: `--tags` without a refspec.
    void pushAllTagsToRemote(const std::shared_ptr<VLGitRemote>& remote);
    static quint64 userDefaultPushOptions();
    static quint64 userDefaultRecurseSubmoduleMode();
    // The "Force Push with Lease" dialogue for the branch of that revision (+ForcePush.cpp).
    void forcePushWithLeaseForRevision(const QString& revision);

    // Gerrit review pushes to "refs/for/<name>" (+Gerrit.cpp): the dialogue for the branch (the head
    // branch without one), preset with the remote it tracks; the dialogue for a revision; the branch
    // to its tracked remote under its own name, when the review validator lets it.
    void pushBranchToGerrit(const std::shared_ptr<VLGitBranch>& branch);
    void showPushRevisionToGerritDialogue(const QString& revision,
                                          const std::shared_ptr<VLGitRemote>& remote);
    void quickPushBranchToGerrit(const std::shared_ptr<VLGitBranch>& branch);

    // Publish: the dialogue preset with the branch (or tag) and the remote, either may be none;
    // the sidebar's drop of a branch on a remote opens it with both.
    void publishBranch(const std::shared_ptr<VLGitBranch>& branch = nullptr,
                       const std::shared_ptr<VLGitRemote>& remote = nullptr);
    // Undo deletes the published branch only while the remote still has the published commit; a
    // publish on a git-svn remote has no undo.
    void publishBranchWithBranchInfo(const VLGitBranchInfo& branchInfo, const VLGitRemoteInfo& remoteInfo,
                                     const QString& remoteRefName, bool tracksBranch, quint64 options);
    void publishTag(const std::shared_ptr<VLGitTag>& tag = nullptr,
                    const std::shared_ptr<VLGitRemote>& remote = nullptr);
    void performPublishTagWithTagInfo(const VLGitTagInfo& tagInfo, const VLGitRemoteInfo& remoteInfo);

    // Git LFS objects (+LFS.cpp): the dialogue for one remote, then the transfer; a failure is shown.
    void transferLFSObjects(ZODivLFSCommand::Kind kind);
    void performLFSTransfer(const VLGitRemoteInfo& remoteInfo, ZODivLFSCommand::Kind kind);

private:
    std::shared_ptr<VLUndoAction> registerPullUndo(const QString& pulledCommitHash,
                                                   const QString& startCommitHash);
    // The undo (or redo) of a pull: HEAD's branch from one end of the pull to the other.
    void movePulledBranch(const QString& fromCommitHash, const QString& toCommitHash, bool isUndo);
    // The undo of a publish; `redo` is the step its handler registered, refused with it when it fails.
    std::shared_ptr<VLGitUnpublishRefAction> unpublishRefAction(const VLGitRemoteInfo& remoteInfo,
                                                                const QString& remoteRefName,
                                                                const QString& publishedObjectHash,
                                                                const std::shared_ptr<VLUndoAction>& redo);
    void controllerDidPerformFetchAction(const VLGitFetchAction& action);
};
