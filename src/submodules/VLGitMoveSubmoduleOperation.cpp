/*
 * Carries out a submodule move as a write operation. It joins both the working tree and the
 * submodules groups, because the folder moves along with its configuration. The paths are fixed at
 * construction and passed on exactly as given, so any trimming has to happen before.
 */
#include "VLGitMoveSubmoduleOperation.h"

#include "ZODivSubmoduleCommands.h"

VLGitMoveSubmoduleOperation::VLGitMoveSubmoduleOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString path, QString destinationPath)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Move Submodule"),
                                .type = VLGitRepositoryOperationType::Submodules,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                                      QString::fromLatin1(VLGitOperationGroupSubmodules)}})
    , m_path(std::move(path))
    , m_destinationPath(std::move(destinationPath))
{
}

void VLGitMoveSubmoduleOperation::execute()
{
    ErrorPtr error;
    // A false result is the failure signal; the error is read only then.
    if (!ZODivSubmoduleCommands::moveSubmoduleAtPath(gitRepository(), m_path, m_destinationPath, &error))
        finishWithError(error);
}
