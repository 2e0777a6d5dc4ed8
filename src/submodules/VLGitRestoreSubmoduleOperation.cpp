/*
 * Repairs one submodule according to what is found at its path. Without a configured name, only
 * the .gitmodules section is written back. With a ".git" in the folder, the checkout is left
 * alone, and an error is reported when that ".git" does not lead to a repository rooted there.
 * Otherwise the gitlink is unstaged and a submodule update is run. A step that fails ends the
 * operation before the next one starts.
 */
#include "VLGitRestoreSubmoduleOperation.h"

#include "VLAppErrors.h"
#include "ZODivConfig.h"
#include "ZODivSubmoduleCommand.h"
#include "ZODivSubmoduleCommands.h"
#include "ZODivWorkingTreeManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

VLGitRestoreSubmoduleOperation::VLGitRestoreSubmoduleOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString submoduleName, QString submodulePath)
    : VLGitSubmoduleCommandOperation(
          std::move(managedObjectContext), repository,
          {.title = QStringLiteral("Restore Submodule"),
           .type = VLGitRepositoryOperationType::Submodules,
           .isWriteOperation = true,
           .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                 QString::fromLatin1(VLGitOperationGroupSubmodules)}})
    , m_submoduleName(std::move(submoduleName))
    , m_submodulePath(std::move(submodulePath))
{
}

void VLGitRestoreSubmoduleOperation::execute()
{
    ErrorPtr error;
    const QString configuredName =
        ZODivSubmoduleCommands::submoduleNameForPath(gitRepository(), m_submodulePath, &error);
    // Tested before the name, since an empty name without an error means a path that has no
    // section yet, which is repairable.
    if (error) {
        finishWithError(error);
        return;
    }
    if (configuredName.isEmpty()) {
        if (!restoreConfiguration(&error))
            finishWithError(error);
        return;
    }
    const QString folder = QDir(gitRepository().workingTreeDirectoryPath()).filePath(m_submodulePath);
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral(".git")))) {
        // A ".git" that leads nowhere: git refuses to update into the folder, and the files in it
        // are the user's to keep or move away.
        const ZODivRepository submodule = ZODivRepository::repositoryWithPath(folder);
        // A valid repository is not enough: its working tree must be this very folder, so one
        // rooted elsewhere, such as the superproject, does not count. The canonical path resolves
        // symbolic links before the comparison.
        if (!submodule.isValid() ||
            QDir(submodule.workingTreeDirectoryPath()) != QDir(QFileInfo(folder).canonicalFilePath()))
            finishWithError(VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{QString::fromLatin1(ErrorFailureReasonKey),
                  QCoreApplication::translate("VLGitRestoreSubmoduleOperation",
                                              "“%1” could not be repaired: its “.git” leads to no Git "
                                              "directory. Put that directory back, or move the folder "
                                              "“%1” away and repair again.")
                      .arg(m_submodulePath)}}));
        // A healthy checkout ends here too, untouched and without an error.
        return;
    }
    // The gitlink goes back to the committed one, then its commit is checked out again.
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .unstageFiles({QFile::encodeName(m_submodulePath)}, &error)) {
        finishWithError(error);
        return;
    }
    auto command =
        ZODivSubmoduleCommand::gitSubmoduleUpdateCommandWithRepository(gitRepository(), {m_submodulePath});
    // Git's update passes over submodules that are not registered in the local configuration, so
    // initialisation is requested with it.
    command->setInitializesSubmodules(true);
    executeSubmoduleCommand(std::move(command));
}

// Writes the path first, then the URL if the folder can supply one. Having no usable checkout or
// URL still counts as success and leaves the URL unwritten; only a failed write returns false.
bool VLGitRestoreSubmoduleOperation::restoreConfiguration(ErrorPtr* error)
{
    using File = ZODivSubmoduleConfigFile;
    if (!ZODivSubmoduleCommands::setSubmoduleConfigValue(gitRepository(), File::Shared, m_submoduleName,
                                                         QStringLiteral("path"), m_submodulePath, error))
        return false;
    const QString folder = QDir(gitRepository().workingTreeDirectoryPath()).filePath(m_submodulePath);
    const ZODivRepository submoduleRepository = ZODivRepository::repositoryWithPath(folder);
    // The same root test as in execute(): without it, the origin of an enclosing repository could
    // be recorded as the submodule's URL.
    if (!submoduleRepository.isValid() ||
        QDir(submoduleRepository.workingTreeDirectoryPath()) != QDir(QFileInfo(folder).canonicalFilePath()))
        return true;
    // A failed read is treated like a missing URL, so its error is kept apart from the caller's.
    ErrorPtr ignored;
    const std::optional<QString> url =
        submoduleRepository.config().valueForKey(QStringLiteral("remote.origin.url"), &ignored);
    if (!url || !ZODivSubmoduleCommand::isAcceptableRemoteURL(*url))
        return true;
    return ZODivSubmoduleCommands::setSubmoduleConfigValue(gitRepository(), File::Shared, m_submoduleName,
                                                           QStringLiteral("url"), *url, error);
}
