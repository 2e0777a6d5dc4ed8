#include "VLGitDeleteSubmodulesOperation.h"

#include "ZODivSubmoduleCommands.h"

namespace {

// The Git layer orders its bits otherwise; other bits are dropped.
int gitRemoveOptions(quint64 options)
{
    int gitOptions = 0;
    if (options & VLGitDeleteSubmoduleOptionKeepWorkingTree)
        gitOptions |= ZODivSubmoduleRemoveOptionKeepWorkingTree;
    if (options & VLGitDeleteSubmoduleOptionRemoveGitDirectory)
        gitOptions |= ZODivSubmoduleRemoveOptionRemoveGitDirectory;
    if (options & VLGitDeleteSubmoduleOptionForce)
        gitOptions |= ZODivSubmoduleRemoveOptionForce;
    return gitOptions;
}

} // namespace

VLGitDeleteSubmodulesOperation::VLGitDeleteSubmodulesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList submodulePaths, quint64 options)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Delete Submodules"),
                                .type = VLGitRepositoryOperationType::Submodules,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                                      QString::fromLatin1(VLGitOperationGroupSubmodules)}})
    , m_submodulePaths(std::move(submodulePaths))
    , m_options(options)
{
}

void VLGitDeleteSubmodulesOperation::execute()
{
    ErrorPtr lastError;
    for (const QString& path : m_submodulePaths) {
        ErrorPtr error;
        if (!ZODivSubmoduleCommands::removeSubmoduleAtPath(gitRepository(), path, gitRemoveOptions(m_options),
                                                           &error))
            lastError = error;
    }
    if (lastError)
        finishWithError(lastError);
}
