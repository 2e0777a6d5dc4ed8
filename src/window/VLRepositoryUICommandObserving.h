/*
 * Declares one empty virtual method per repository command; VLRepositoryUICommandObserver picks
 * the method by notification name and calls it through a member pointer, so all of them must share
 * one signature.
 */
#pragma once

struct Notification;

// Every command is optional; the notification carries the command's arguments in its user info.
class VLRepositoryUICommandObserving {
public:
    virtual ~VLRepositoryUICommandObserving() = default;
    virtual void repositoryUICommandShowWorkingCopy(const Notification&) {}
    virtual void repositoryUICommandShowHistory(const Notification&) {}
    virtual void repositoryUICommandShowStashes(const Notification&) {}
    virtual void repositoryUICommandShowReflog(const Notification&) {}
    virtual void repositoryUICommandShowPullRequests(const Notification&) {}
    virtual void repositoryUICommandShowRepositorySettings(const Notification&) {}
    // The ref name is under VLRepositoryUIRefNameKey; tags and remote branches use the same key.
    virtual void repositoryUICommandShowBranch(const Notification&) {}
    virtual void repositoryUICommandShowTag(const Notification&) {}
    virtual void repositoryUICommandShowRemoteSettings(const Notification&) {}
    virtual void repositoryUICommandShowRemoteBranch(const Notification&) {}
    virtual void repositoryUICommandShowSubmoduleSettings(const Notification&) {}
    virtual void repositoryUICommandShowFileHistory(const Notification&) {}
    // The commit hash travels under VLRepositoryUIRevisionKey, as a revision does.
    virtual void repositoryUICommandShowBlame(const Notification&) {}
    virtual void repositoryUICommandShowRawFile(const Notification&) {}
    // The file path may be empty, which stands for the root folder.
    virtual void repositoryUICommandShowTree(const Notification&) {}
    virtual void repositoryUICommandShowCommit(const Notification&) {}
    // VLRepositoryUICommitMessageKey is absent when composeCommit() posted the command, and can
    // hold an empty string when composeCommitWithMessage() did.
    virtual void repositoryUICommandComposeCommit(const Notification&) {}
    virtual void repositoryUICommandInvokeDiffTool(const Notification&) {}
    virtual void repositoryUICommandExpandAllDiffsInChangeset(const Notification&) {}
    virtual void repositoryUICommandCollapseAllDiffsInChangeset(const Notification&) {}
};
