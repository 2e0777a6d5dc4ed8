/*
 * Renames a submodule as a write operation, with both names fixed at construction and passed on as
 * given. It joins only the submodules group; the move operation, which also shifts the folder,
 * takes the working tree group as well.
 */
#include "VLGitRenameSubmoduleOperation.h"

#include "ZODivSubmoduleCommands.h"

VLGitRenameSubmoduleOperation::VLGitRenameSubmoduleOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
    QString destinationSubmoduleName)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Rename Submodule"),
                                .type = VLGitRepositoryOperationType::Submodules,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupSubmodules)}})
    , m_submoduleName(std::move(submoduleName))
    , m_destinationSubmoduleName(std::move(destinationSubmoduleName))
{
}

void VLGitRenameSubmoduleOperation::execute()
{
    ErrorPtr error;
    // The call's boolean result decides; the error it filled in is used only on failure.
    if (!ZODivSubmoduleCommands::renameSubmoduleWithName(gitRepository(), m_submoduleName,
                                                         m_destinationSubmoduleName, &error))
        finishWithError(error);
}
