/*
 * Picks by kind both the operation's title and the git-svn command, and leaves running that
 * command to the base class. Kind, ref name and starting point are fixed at construction, so
 * parameters() reports the same values that execute() passes to git-svn.
 */
#include "VLGitSVNPublishRefOperation.h"

#include "ZODivSVNCommand.h"

VLGitSVNPublishRefOperation::VLGitSVNPublishRefOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteInfo remoteInfo, Kind kind,
    QString refName, QString startingPoint)
    : VLGitRemoteOperation(
          std::move(managedObjectContext), repository, std::move(remoteInfo),
          {kind == Kind::Branch ? QStringLiteral("Publish Branch") : QStringLiteral("Publish Tag"),
           VLGitRepositoryOperationType::Remotes, true,
           QStringList{QString::fromLatin1(VLGitOperationGroupBranches),
                       QString::fromLatin1(VLGitOperationGroupTags),
                       QString::fromLatin1(VLGitOperationGroupRemotes),
                       QString::fromLatin1(VLGitOperationGroupRemoteBranches)}})
    , m_kind(kind)
    , m_refName(std::move(refName))
    , m_startingPoint(std::move(startingPoint))
{
}

// The kind is not among these values; it shows in the operation's title instead.
QVariantMap VLGitSVNPublishRefOperation::parameters() const
{
    return {{QStringLiteral("remote"), remoteName()},
            {QStringLiteral("refName"), m_refName},
            {QStringLiteral("startingPoint"), m_startingPoint}};
}

void VLGitSVNPublishRefOperation::execute()
{
    // Publishing writes to the server, so this takes the push side's connection. It has to be had
    // before the command is built; without it no git-svn command runs.
    if (!takeRemoteConnection(VLGitRemoteConnectionType::Upstream))
        return;
    executeGitSVNCommand(m_kind == Kind::Branch
                                ? ZODivSVNCommand::gitSVNBranchCommandWithRepository(
                                      gitRepository(), remoteName(), m_refName, m_startingPoint)
                                : ZODivSVNCommand::gitSVNTagCommandWithRepository(
                                      gitRepository(), remoteName(), m_refName, m_startingPoint));
}
