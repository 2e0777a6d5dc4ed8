#pragma once

#include "VLGitRepositoryOperation.h"

#include <functional>

// Base of the operations that start, go on with or end a merge, rebase, cherry-pick or revert:
// writes of the working-tree group. A failure that leaves such a process in progress keeps git's
// failure reason, which names the process, when it is mapped into the program's errors.
class VLGitMergeProcessOperation : public VLGitRepositoryOperation {
public:
    VLGitMergeProcessOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                               const std::shared_ptr<VLGitRepository>& repository);
    ErrorPtr mappedErrorForGitError(const ErrorPtr& gitError) const override;

    // Called on the worker thread as git is about to run, with the commit HEAD is on then (empty
    // when unborn or unreadable): a commit made outside a moment before is already in it.
    using StartHandler = std::function<void(const QString& headCommitHash)>;
    void setStartHandler(StartHandler handler) { m_startHandler = std::move(handler); }

protected:
    void operationWillExecute() override;

private:
    StartHandler m_startHandler;
};
