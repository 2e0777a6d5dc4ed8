/*
 * Runs one synchronize command for each path, in the order given, and ends with the error of the
 * first that fails.
 */
#include "VLGitSynchronizeSubmodulesOperation.h"

#include "ZODivSubmoduleCommands.h"

VLGitSynchronizeSubmodulesOperation::VLGitSynchronizeSubmodulesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList submodulePaths)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Synchronize Submodules"),
                                .type = VLGitRepositoryOperationType::Submodules,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupSubmodules)}})
    , m_submodulePaths(std::move(submodulePaths))
{
}

void VLGitSynchronizeSubmodulesOperation::execute()
{
    // Nothing is rolled back: if the second of three paths fails, the first keeps its new URL and
    // the third is not tried. An empty list runs no command and sets no error.
    for (const QString& path : m_submodulePaths) {
        ErrorPtr error;
        if (!ZODivSubmoduleCommands::synchronizeURLForSubmoduleAtPath(gitRepository(), path, &error)) {
            finishWithError(error);
            return;
        }
    }
}
