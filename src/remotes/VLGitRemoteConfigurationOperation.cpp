#include "VLGitRemoteConfigurationOperation.h"

#include "ZODivRemoteCommands.h"

VLGitRemoteConfigurationOperation::VLGitRemoteConfigurationOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const QString& title, QStringList groups,
    GitWork work)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = title,
                                .type = VLGitRepositoryOperationType::Remotes,
                                .isWriteOperation = true,
                                .groups = std::move(groups)})
    , m_work(std::move(work))
{
}

void VLGitRemoteConfigurationOperation::execute()
{
    ErrorPtr error;
    if (!m_work(gitRepository(), &error))
        finishWithError(error);
}

std::shared_ptr<VLGitRemoteConfigurationOperation>
VLGitRemoteConfigurationOperation::addRemoteOperation(std::shared_ptr<ManagedObjectContext> context,
                                                      const std::shared_ptr<VLGitRepository>& repository,
                                                      const QString& remoteName, const QString& remoteURL)
{
    return std::make_shared<VLGitRemoteConfigurationOperation>(
        std::move(context), repository, QStringLiteral("Add Remote"),
        QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)},
        [remoteName, remoteURL](const ZODivRepository& gitRepository, ErrorPtr* error) {
            return ZODivRemoteCommands::createRemote(gitRepository, remoteName, remoteURL, error);
        });
}

std::shared_ptr<VLGitRemoteConfigurationOperation>
VLGitRemoteConfigurationOperation::deleteRemotesOperation(std::shared_ptr<ManagedObjectContext> context,
                                                          const std::shared_ptr<VLGitRepository>& repository,
                                                          const QStringList& remoteNames)
{
    return std::make_shared<VLGitRemoteConfigurationOperation>(
        std::move(context), repository, QStringLiteral("Delete Remotes"),
        QStringList{QString::fromLatin1(VLGitOperationGroupRemotes),
                    QString::fromLatin1(VLGitOperationGroupRemoteBranches)},
        [remoteNames](const ZODivRepository& gitRepository, ErrorPtr* error) {
            for (const QString& name : remoteNames)
                if (!ZODivRemoteCommands::deleteRemote(gitRepository, name, error))
                    return false;
            return true;
        });
}

std::shared_ptr<VLGitRemoteConfigurationOperation> VLGitRemoteConfigurationOperation::renameRemoteOperation(
    std::shared_ptr<ManagedObjectContext> context, const std::shared_ptr<VLGitRepository>& repository,
    const QString& remoteName, const QString& destinationRemoteName)
{
    return std::make_shared<VLGitRemoteConfigurationOperation>(
        std::move(context), repository, QStringLiteral("Rename Remote"),
        QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)},
        [remoteName, destinationRemoteName](const ZODivRepository& gitRepository, ErrorPtr* error) {
            return ZODivRemoteCommands::renameRemote(gitRepository, remoteName, destinationRemoteName, error);
        });
}
