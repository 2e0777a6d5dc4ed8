#pragma once

#include "VLGitActionValidator.h"

#include <QStringList>

// Enabled for commits given ("No revisions given" otherwise) in a working copy with a commit that
// nothing updates and where no merge, rebase, cherry-pick or revert is in progress: a rewrite is a
// rebase of its own.
class VLGitRewriteRevisionsActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    void setRevisions(const QStringList& revisions) { m_revisions = revisions; }
    bool validateBefore(ErrorPtr* error) override;

private:
    QStringList m_revisions;
};
