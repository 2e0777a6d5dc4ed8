#pragma once

#include <QString>

class VLGitStash;
struct ZODivStash;

// A value snapshot of a stash for commands and undo steps, which outlive records that a reload
// renumbers or deletes. The commit hash identifies the stash; the ref name is only where it was.
struct VLGitStashInfo {
    QString refName;
    QString commitHash;
    QString indexCommitHash;
    QString untrackedCommitHash;
    // The part the user gave, and the whole message as git stores it, which a restore stores
    // again so that the restored stash reads as before.
    QString message;
    QString storedMessage;

    static VLGitStashInfo stashInfoWithStash(const VLGitStash& stash);
    static VLGitStashInfo stashInfoWithGitStash(const ZODivStash& stash);
    bool operator==(const VLGitStashInfo&) const = default;
};
