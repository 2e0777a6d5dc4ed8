#pragma once

#include "Error.h"
#include "VLGitRepositoryOperation.h"

#include <QString>

// Checks a rebase of the revision's commits that `upstream` does not hold before it runs: signed
// ones that git makes again without a signature, since signing is off, give 1120, as a rewrite's
// check does. The check failing (a git error) fails the operation. A read of the history group,
// taking no lock.
class VLGitValidateRebaseOperation : public VLGitRepositoryOperation {
public:
    VLGitValidateRebaseOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository, QString revision,
                                 QString upstream, bool keepsMergeCommits);

    // Null when the rebase passes; read once the operation has ended.
    ErrorPtr validationError() const { return m_validationError; }

protected:
    void execute() override;

private:
    const QString m_revision;
    const QString m_upstream;
    const bool m_keepsMergeCommits;
    ErrorPtr m_validationError;
};
