#pragma once

#include <QString>

class VLGitRepository;
class VLServicePullRequest;

// The two commits a pull request compares in the local repository: the base branch's commit as the
// repository's remote-tracking branch holds it, and the head commit the service reported. A hash
// from the service reaches git only as what it claims to be, 7 to 64 hexadecimal digits; anything
// else counts as no head.
struct VLPullRequestRevisions {
    QString baseCommitHash;
    QString headCommitHash;

    static VLPullRequestRevisions revisionsOfPullRequest(const VLServicePullRequest& pullRequest,
                                                         const VLGitRepository& repository);
    static bool isCommitHash(const QString& text);

    bool isValid() const { return !baseCommitHash.isEmpty() && !headCommitHash.isEmpty(); }
    // "base..head": the commits the pull request brings.
    QString commitRangeString() const { return baseCommitHash + QStringLiteral("..") + headCommitHash; }
};
