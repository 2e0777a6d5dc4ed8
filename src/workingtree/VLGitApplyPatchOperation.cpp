/*
 * Keeps a patch and its option bits from construction and hands both unchanged to the working-tree
 * manager on execution, ending with the manager's error on failure.
 */
#include "VLGitApplyPatchOperation.h"

#include "ZODivWorkingTreeManager.h"

// The patch is taken by value and moved, so a caller can give up its bytes without a copy.
VLGitApplyPatchOperation::VLGitApplyPatchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   QByteArray patchData, unsigned options)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
    , m_patchData(std::move(patchData))
    , m_options(options)
{
}

QString VLGitApplyPatchOperation::title() const
{
    return QStringLiteral("Apply Patch");
}

void VLGitApplyPatchOperation::execute()
{
    ErrorPtr error;
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .applyPatch(m_patchData, m_options, &error))
        finishWithError(error);
}
