#pragma once

#include "Error.h"
#include "VLGitRepositoryOperation.h"

#include <QStringList>

// Checks commits before they are rewritten: those off the first-parent line of HEAD's branch (from
// its tip down to where the rewrite starts) came in through merges (1114); those its upstream holds
// are already pushed (1115); signed ones that git makes again without a signature, since signing
// is off, give 1120 (the revisions themselves only where the rewrite keeps them as commits: not
// when they are deleted or folded into another); more than one gives 1112 with them. The check failing (a
// detached HEAD, a git error) fails the operation. A read of the history group, taking no lock.
class VLGitValidateRewriteCommitsOperation : public VLGitRepositoryOperation {
public:
    VLGitValidateRewriteCommitsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                         const std::shared_ptr<VLGitRepository>& repository,
                                         QStringList revisions, QString targetRevision, bool keepsRevisions);

    // Null when the commits pass; read once the operation has ended.
    ErrorPtr validationError() const { return m_validationError; }

protected:
    void execute() override;

private:
    const QStringList m_revisions;
    const QString m_targetRevision; // the commit they go into or next to; empty for none
    const bool m_keepsRevisions;
    ErrorPtr m_validationError;
};
