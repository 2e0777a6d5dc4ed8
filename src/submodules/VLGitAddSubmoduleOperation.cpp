#include "VLGitAddSubmoduleOperation.h"

#include "VLGitPathHelpers.h"
#include "VLGitRemoteURLCredentials.h"
#include "ZODivSubmoduleCommand.h"
#include "ZODivSubmoduleHelper.h"

#include <QDir>
#include <QFileInfo>

VLGitAddSubmoduleOperation::VLGitAddSubmoduleOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString path,
    VLGitRemoteConnectionPtr remoteConnection, qint64 options)
    : VLGitSubmoduleCommandOperation(std::move(managedObjectContext), repository,
                                     {.title = QStringLiteral("Add Submodule"),
                                      .type = VLGitRepositoryOperationType::Submodules,
                                      .isWriteOperation = true})
    , m_path(std::move(path))
    , m_options(options)
{
    setRemoteConnection(std::move(remoteConnection));
}

void VLGitAddSubmoduleOperation::removeDestinationPathIfNeeded() const
{
    // Only a folder strictly inside the working tree, never through a link.
    const std::optional<QString> absolutePath =
        VLGitPathHelpers::absolutePathWithRepositoryPath(m_path, gitRepository().workingTreeDirectoryPath());
    if (!absolutePath)
        return;
    const QFileInfo folder(*absolutePath);
    if (!folder.isDir() || folder.isSymLink())
        return;
    QDir directory(*absolutePath);
    if (directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
        directory.rmdir(*absolutePath);
}

void VLGitAddSubmoduleOperation::execute()
{
    const VLGitRemoteConnectionPtr connection = remoteConnection();
    // A URL of the records (a deleted submodule added again) gets back the password git had.
    const QString url = connection ? VLGitRemoteURLCredentials::sharedCredentials().configuredURLForKeptURL(
                                         repositoryID(), connection->remoteURL)
                                   : QString();
    auto command = ZODivSubmoduleCommand::gitSubmoduleAddCommandWithRepository(gitRepository(), m_path, url);
    // The command refuses a path outside the working tree before the folder is touched.
    if (ZODivSubmoduleCommand::isAcceptableRemoteURL(url))
        removeDestinationPathIfNeeded();
    command->setUsesForce(m_options & VLGitAddSubmoduleOptionForce);
    // git names the submodule after its path; what the add makes goes again when it fails.
    const std::optional<QString> folder =
        VLGitPathHelpers::absolutePathWithRepositoryPath(m_path, gitRepository().workingTreeDirectoryPath());
    const QString gitDirectory =
        ZODivSubmoduleHelper::isAcceptableSubmoduleName(m_path)
            ? ZODivSubmoduleHelper::absoluteGitDirectoryPathForSubmoduleName(m_path, gitRepository(), nullptr)
            : QString();
    QStringList madeByTheAdd;
    for (const QString& path : {folder.value_or(QString()), gitDirectory})
        if (!path.isEmpty() && !QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
            madeByTheAdd.append(path);
    const ErrorPtr error = runSubmoduleCommand(std::move(command));
    if (!error)
        return;
    for (const QString& path : std::as_const(madeByTheAdd))
        if (const QFileInfo made(path); made.isDir() && !made.isSymLink())
            QDir(path).removeRecursively();
    // git takes back the clone's folder, not the parents it made for a name with a "/".
    if (!gitDirectory.isEmpty())
        ZODivSubmoduleHelper::removeEmptyGitDirectoryFolders(gitDirectory, m_path);
    finishWithError(error);
}
