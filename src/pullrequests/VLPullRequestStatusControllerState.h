#pragma once

#include <QString>

// What the local repository holds of a pull request: 0 not computed, 1 fine (or not checkable),
// 2 required data missing, 3 unpushed commits on the head branch, 4 the head conflicts with the
// base. Equal when the type and every flag are.
struct VLPullRequestStatusControllerState {
    enum Type { NotComputed = 0, Fine = 1, DataMissing = 2, UnpushedCommits = 3, Conflict = 4 };

    qint64 type = NotComputed;
    bool baseBranchMissing = false;
    bool headCommitHashMissing = false;
    bool headCommitObjectNotFound = false;
    bool headCommitHashNotMatching = false;
    bool headBranchUntracked = false;

    bool operator==(const VLPullRequestStatusControllerState&) const = default;
    // "type f f f f f" in the order above.
    QString description() const;
};
