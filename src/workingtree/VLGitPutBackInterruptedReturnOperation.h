#pragma once

#include "VLGitRepositoryOperation.h"

// Puts the branch back on the commit an undo of an ended Velto had taken it back from, where
// nothing came after (ZODivMergeManager::putBackInterruptedReturn). A write of the working-tree
// group, so that no return of this Velto, whose record that would be, runs beside it.
class VLGitPutBackInterruptedReturnOperation : public VLGitRepositoryOperation {
public:
    VLGitPutBackInterruptedReturnOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                           const std::shared_ptr<VLGitRepository>& repository);

protected:
    void execute() override;
};
