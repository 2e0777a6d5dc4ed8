/*
 * Initialises the submodules at the given paths with one command call, as a write operation. It
 * joins the submodules group alone, without the working tree group that a move also takes.
 */
#include "VLGitInitSubmodulesOperation.h"

#include "ZODivSubmoduleCommands.h"

VLGitInitSubmodulesOperation::VLGitInitSubmodulesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList submodulePaths)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Initialize Submodules"),
                                .type = VLGitRepositoryOperationType::Submodules,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupSubmodules)}})
    , m_submodulePaths(std::move(submodulePaths))
{
}

void VLGitInitSubmodulesOperation::execute()
{
    ErrorPtr error;
    // The error is passed on only when the call returns false; success simply returns.
    if (!ZODivSubmoduleCommands::initSubmodulesAtPaths(gitRepository(), m_submodulePaths, &error))
        finishWithError(error);
}
