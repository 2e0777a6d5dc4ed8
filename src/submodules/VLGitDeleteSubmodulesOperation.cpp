/*
 * Deletes submodules one after another as a write operation in the working tree and submodule
 * groups. The contents of .gitmodules are captured first, as removing a submodule changes them,
 * and each path is then removed with the options translated for the Git layer.
 */
#include "VLGitDeleteSubmodulesOperation.h"

namespace {

// The Git layer orders its bits otherwise; other bits are dropped.
int gitRemoveOptions(quint64 options)
{
    // Each bit is tested by itself, so they combine freely: 5 is 4 + 1 and gives force together
    // with keeping the working tree.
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
    const std::shared_ptr<VLGitRepository>& repository, QStringList submodulePaths, quint64 options,
    VLGitSharedFileBefore sharedFileBefore)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Delete Submodules"),
                                .type = VLGitRepositoryOperationType::Submodules,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                                      QString::fromLatin1(VLGitOperationGroupSubmodules)}})
    , m_submodulePaths(std::move(submodulePaths))
    , m_options(options)
    , m_sharedFileBefore(std::move(sharedFileBefore))
{
}

void VLGitDeleteSubmodulesOperation::execute()
{
    // Unreadable, it is not put back: the deletion goes ahead all the same.
    if (m_sharedFileBefore)
        *m_sharedFileBefore = ZODivSubmoduleCommands::sharedFileContents(gitRepository(), nullptr);
    // A later failure replaces an earlier one: if the first and third of three paths fail, the
    // third's error is reported and the second is still removed.
    ErrorPtr lastError;
    for (const QString& path : m_submodulePaths) {
        ErrorPtr error;
        if (!ZODivSubmoduleCommands::removeSubmoduleAtPath(gitRepository(), path, gitRemoveOptions(m_options),
                                                           &error))
            lastError = error;
    }
    // Without an error the operation is left to end normally.
    if (lastError)
        finishWithError(lastError);
}
