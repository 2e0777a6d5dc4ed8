#include "VLGitPullOperation.h"

#include "ZODivPullCommand.h"
#include "ZODivSVNCommand.h"

VLGitPullOperation::VLGitPullOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       const std::shared_ptr<VLGitRepository>& repository,
                                       std::optional<VLGitRemoteInfo> remoteInfo, QString refSpec,
                                       quint64 options)
    : VLGitRemoteOperation(std::move(managedObjectContext), repository, std::move(remoteInfo),
                           {QStringLiteral("Pull"), VLGitRepositoryOperationType::Remotes, true,
                            QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                        QString::fromLatin1(VLGitOperationGroupRemotes)}})
    , m_refSpec(std::move(refSpec))
    , m_options(options)
{
}

QString VLGitPullOperation::refSpec() const
{
    // git-svn's rebase takes no refspec: its run is named after the SVN branch ("trunk"), not
    // after the branch ref the sheet made of it.
    static const QString branchPrefix = QStringLiteral("refs/heads/");
    if (remoteInfo() && remoteInfo()->isSVNRemote && m_refSpec.startsWith(branchPrefix))
        return m_refSpec.mid(branchPrefix.size());
    return m_refSpec;
}

QVariantMap VLGitPullOperation::parameters() const
{
    return {{QStringLiteral("remote"), remoteName()},
            {QStringLiteral("refSpec"), m_refSpec},
            {QStringLiteral("options"), m_options}};
}

void VLGitPullOperation::execute()
{
    if (!takeRemoteConnection(VLGitRemoteConnectionType::Downstream))
        return;
    if (remoteInfo() && remoteInfo()->isSVNRemote) {
        // Rebases the head branch onto the SVN branch it is based on.
        executeGitSVNCommand(ZODivSVNCommand::gitSVNRebaseCommandWithRepository(gitRepository(), remoteName()));
        return;
    }
    std::optional<ZODivRefSpec> refSpec;
    if (!refSpecFromString(m_refSpec, refSpec))
        return;
    auto command = ZODivPullCommand::gitPullCommandWithRepository(gitRepository(), remoteName(), refSpec);
    command->setUsesRebase(m_options & VLGitPullOptionRebase);
    command->setVerifiesSignatures(m_options & VLGitPullOptionVerifySignatures);
    executeGitRemoteCommand(std::move(command));
}
