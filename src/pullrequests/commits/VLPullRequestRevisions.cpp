/*
 * Collects a pull request's two commits from its branches and keeps each one only if it has the
 * form of a hash.
 */
#include "VLPullRequestRevisions.h"

#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"

#include <QRegularExpression>

bool VLPullRequestRevisions::isCommitHash(const QString& text)
{
    static const QRegularExpression hash(QStringLiteral("^[0-9a-fA-F]{7,64}$"));
    return hash.match(text).hasMatch();
}

VLPullRequestRevisions VLPullRequestRevisions::revisionsOfPullRequest(const VLServicePullRequest& pullRequest,
                                                                      const VLGitRepository& repository)
{
    VLPullRequestRevisions revisions;
    // Each side is tested on its own: a missing branch or a text such as "main" leaves just that
    // field empty, which isValid() then reports.
    if (const auto base = pullRequest.baseBranch())
        if (const QString hash = base->commitHashInRepository(repository); isCommitHash(hash))
            revisions.baseCommitHash = hash;
    if (const auto head = pullRequest.branch())
        if (const QString hash = head->commitHash(); isCommitHash(hash))
            revisions.headCommitHash = hash;
    return revisions;
}
