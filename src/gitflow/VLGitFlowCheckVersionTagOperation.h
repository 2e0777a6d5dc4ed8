#pragma once

#include "VLGitRepositoryOperation.h"

#include <QString>

// Before a release or hotfix finish checks its branch out: a version tag that is already there
// must be the one an earlier, stopped finish of this branch made (a merge whose second parent is
// the branch's tip), which the script takes up again; any other such tag it refuses only after the
// checkout. Fails with a validation error naming the tag.
class VLGitFlowCheckVersionTagOperation : public VLGitRepositoryOperation {
public:
    VLGitFlowCheckVersionTagOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository, QString tagName,
                                      QString branchName);

protected:
    void execute() override;

private:
    const QString m_tagName;
    const QString m_branchName;
};
