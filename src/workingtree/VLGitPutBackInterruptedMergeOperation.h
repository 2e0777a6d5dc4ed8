#pragma once

#include "VLGitRepositoryOperation.h"

// Puts a merge whose git an ended Velto left without its commit back in progress, where the index
// holds what the merge wrote (ZODivMergeManager::putBackInterruptedMerge). A write of the
// working-tree group, so that no merge of this Velto, whose record that would be, runs beside it.
class VLGitPutBackInterruptedMergeOperation : public VLGitRepositoryOperation {
public:
    VLGitPutBackInterruptedMergeOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                          const std::shared_ptr<VLGitRepository>& repository);

protected:
    void execute() override;
};
