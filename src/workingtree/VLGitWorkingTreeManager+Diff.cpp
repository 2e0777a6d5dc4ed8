#include "VLGitWorkingTreeManager.h"

#include "Assert.h"
#include "VLGitLoadWorkingTreeDiffOperation.h"

void VLGitWorkingTreeManager::diffByComparingWorkingTreeToIndexForEntry(
    const VLGitWorkingTreeEntry& entry, const std::shared_ptr<const VLGitDiffOptions>& options,
    DiffHandler completionHandler)
{
    enqueueDiffLoad(entry, false, options, std::move(completionHandler));
}

void VLGitWorkingTreeManager::diffByComparingIndexToBaseForEntry(
    const VLGitWorkingTreeEntry& entry, const std::shared_ptr<const VLGitDiffOptions>& options,
    DiffHandler completionHandler)
{
    enqueueDiffLoad(entry, true, options, std::move(completionHandler));
}

void VLGitWorkingTreeManager::enqueueDiffLoad(const VLGitWorkingTreeEntry& entry, bool isStaged,
                                              const std::shared_ptr<const VLGitDiffOptions>& options,
                                              DiffHandler completionHandler)
{
    VL_PARAMETER_ASSERT(!entry.path().isEmpty(), "entry");
    const auto operation = std::make_shared<VLGitLoadWorkingTreeDiffOperation>(
        backgroundContext(), repository(),
        isStaged ? VLGitLoadWorkingTreeDiffOperation::Comparison::IndexToBase
                 : VLGitLoadWorkingTreeDiffOperation::Comparison::WorkingTreeToIndex,
        entry.path(), !isStaged && entry.isUntracked(), options);
    const std::weak_ptr<VLGitLoadWorkingTreeDiffOperation> weakOperation = operation;
    enqueueOperation(
        operation, [weakOperation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            const auto operation = weakOperation.lock();
            if (completionHandler)
                completionHandler(operation && !error ? operation->loadedDiff() : std::nullopt, error);
        });
}
