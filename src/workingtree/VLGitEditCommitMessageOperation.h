#pragma once

#include "VLGitWorkingTreeEntriesOperation.h"

// Gives a commit of the current branch a new message; the commits after it are made again.
class VLGitEditCommitMessageOperation : public VLGitWorkingTreeEntriesOperation {
public:
    VLGitEditCommitMessageOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository, QString revision,
                                    QString commitMessage);

    QString title() const override;
    // HEAD before and after the rewrite, as git has them, once the operation succeeded.
    const QString& originalHeadCommitHash() const { return m_originalHeadCommitHash; }
    const QString& headCommitHash() const { return m_headCommitHash; }

    ErrorPtr mappedErrorForGitError(const ErrorPtr& gitError) const override;

protected:
    void execute() override;

private:
    const QString m_revision;
    const QString m_commitMessage;
    QString m_originalHeadCommitHash;
    QString m_headCommitHash;
};
