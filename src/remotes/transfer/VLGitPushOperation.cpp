#include "VLGitPushOperation.h"

#include "ZODivPushCommand.h"

VLGitPushOperation::VLGitPushOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       const std::shared_ptr<VLGitRepository>& repository,
                                       std::optional<VLGitRemoteInfo> remoteInfo, QString refSpec,
                                       QString leaseValueCommitHash, quint64 options)
    : VLGitRemoteOperation(std::move(managedObjectContext), repository, std::move(remoteInfo),
                           {QStringLiteral("Push"), VLGitRepositoryOperationType::Remotes, false,
                            QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)}})
    , m_refSpec(std::move(refSpec))
    , m_leaseValueCommitHash(std::move(leaseValueCommitHash))
    , m_options(options)
{
}

QVariantMap VLGitPushOperation::parameters() const
{
    return {{QStringLiteral("remote"), remoteName()},
            {QStringLiteral("refSpec"), m_refSpec},
            {QStringLiteral("options"), m_options}};
}

void VLGitPushOperation::execute()
{
    if (!takeRemoteConnection(VLGitRemoteConnectionType::Upstream))
        return;
    std::optional<ZODivRefSpec> refSpec;
    if (!refSpecFromString(m_refSpec, refSpec))
        return;
    auto command = ZODivPushCommand::gitPushCommandWithRepository(gitRepository(), remoteName(), refSpec);
    command->setPushesTags(m_options & VLGitPushOptionTags);
    command->setForcesPush(m_options & VLGitPushOptionForce);
    if (m_options & VLGitPushOptionForceWithLease) {
        command->setForcesPushWithLease(true);
        command->setLeaseValueCommitHash(m_leaseValueCommitHash);
    }
    if (m_options & VLGitPushOptionRecurseSubmodulesCheck)
        command->addGitCommandOption(QStringLiteral("--recurse-submodules=check"));
    if (m_options & VLGitPushOptionRecurseSubmodulesOnDemand)
        command->addGitCommandOption(QStringLiteral("--recurse-submodules=on-demand"));
    executeGitRemoteCommand(std::move(command));
}
