/*
 * Asks the Git layer for HEAD when the operation executes and keeps the answer for the caller, or
 * ends the operation with the error.
 */
#include "VLGitReadHeadOperation.h"

// The groups decide the wait: the operation depends on the last unfinished write registered under
// each of the three names.
VLGitReadHeadOperation::VLGitReadHeadOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                               const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Read HEAD"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches),
                                                      QString::fromLatin1(VLGitOperationGroupHistory),
                                                      QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
{
}

void VLGitReadHeadOperation::execute()
{
    ErrorPtr error;
    const std::optional<ZODivHead> head = ZODivBranchCommands::head(gitRepository(), &error);
    if (!head) {
        finishWithError(error);
        return;
    }
    // Reached only on success, so after a failure m_head still holds its default value.
    m_head = *head;
}
