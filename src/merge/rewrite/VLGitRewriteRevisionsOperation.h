#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitRewrite.h"

// Rewrites commits of the current branch; a rewrite that stops on conflicts ends with
// VLGitMergeConflictError and stays in progress, HEAD where the stop left it.
class VLGitRewriteRevisionsOperation : public VLGitRepositoryOperation {
public:
    VLGitRewriteRevisionsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository, VLGitRewrite rewrite);

    // HEAD before and after, as git has them, once the rewrite ran (also when it stopped).
    const QString& originalHeadCommitHash() const { return m_originalHeadCommitHash; }
    const QString& headCommitHash() const { return m_headCommitHash; }

    ErrorPtr mappedErrorForGitError(const ErrorPtr& gitError) const override;

protected:
    void execute() override;

private:
    const VLGitRewrite m_rewrite;
    QString m_originalHeadCommitHash;
    QString m_headCommitHash;
};
