#pragma once

#include "VLGitRepositoryOperation.h"

// Puts back the local changes of a rewrite that an ended Velto left behind and that git no longer
// keeps in progress (ZODivMergeManager::putBackInterruptedRewrite). In every group, so that no
// rewrite of this Velto, whose safeguard that would be, runs beside it.
class VLGitPutBackInterruptedRewriteOperation : public VLGitRepositoryOperation {
public:
    VLGitPutBackInterruptedRewriteOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                            const std::shared_ptr<VLGitRepository>& repository);

protected:
    void execute() override;
};
