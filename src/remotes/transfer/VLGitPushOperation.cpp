/*
 * Turns a push request into one git command. The remote decides the path: a git-svn remote leads
 * to dcommit, while another remote, or none, leads to a push command built from the refspec and
 * the option bits. The same test on the remote picks the operation's traits at construction and
 * the refspec it reports, so the three places have to agree.
 */
#include "VLGitPushOperation.h"

#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivPushCommand.h"
#include "ZODivSVNCommand.h"

#include "Error.h"

#include <QCoreApplication>

namespace {

// dcommit rewrites the head branch and the working tree: a write that waits for the working copy.
VLGitRepositoryOperationTraits traitsForRemote(const std::optional<VLGitRemoteInfo>& remoteInfo)
{
    if (remoteInfo && remoteInfo->isSVNRemote)
        return {QStringLiteral("Push"), VLGitRepositoryOperationType::Remotes, true,
                QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                            QString::fromLatin1(VLGitOperationGroupBranches),
                            QString::fromLatin1(VLGitOperationGroupRemotes),
                            QString::fromLatin1(VLGitOperationGroupRemoteBranches)}};
    return {QStringLiteral("Push"), VLGitRepositoryOperationType::Remotes, false,
            QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)}};
}

} // namespace

// remoteInfo is not moved into the base class: traitsForRemote reads it in the same argument list,
// and the order in which arguments are evaluated is unspecified.
VLGitPushOperation::VLGitPushOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       const std::shared_ptr<VLGitRepository>& repository,
                                       std::optional<VLGitRemoteInfo> remoteInfo, QString refSpec,
                                       QString leaseValueCommitHash, quint64 options)
    : VLGitRemoteOperation(std::move(managedObjectContext), repository, remoteInfo,
                           traitsForRemote(remoteInfo))
    , m_refSpec(std::move(refSpec))
    , m_leaseValueCommitHash(std::move(leaseValueCommitHash))
    , m_options(options)
{
}

QString VLGitPushOperation::refSpec() const
{
    if (remoteInfo() && remoteInfo()->isSVNRemote)
        return {};
    // git's --tags alone pushes every tag and no branch: the run is named for what it sends.
    if (m_refSpec.isEmpty() && (m_options & VLGitPushOptionTags))
        return QStringLiteral("refs/tags/*");
    return m_refSpec;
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
    // This branch comes before the option bits are read, so tags, force, lease and submodule
    // options have no effect on a dcommit.
    if (remoteInfo() && remoteInfo()->isSVNRemote) {
        executeSVNDCommit(refSpec);
        return;
    }
    auto command = ZODivPushCommand::gitPushCommandWithRepository(gitRepository(), remoteName(), refSpec);
    // Each bit is tested on its own, so options combine: 5 (4 + 1) pushes tags with a lease and
    // leaves plain force off.
    command->setPushesTags(m_options & VLGitPushOptionTags);
    command->setForcesPush(m_options & VLGitPushOptionForce);
    if (m_options & VLGitPushOptionForceWithLease) {
        command->setForcesPushWithLease(true);
        command->setLeaseValueCommitHash(m_leaseValueCommitHash);
    }
    // The two submodule bits do not exclude each other: 24 (8 + 16) adds both options, on-demand
    // after check.
    if (m_options & VLGitPushOptionRecurseSubmodulesCheck)
        command->addGitCommandOption(QStringLiteral("--recurse-submodules=check"));
    if (m_options & VLGitPushOptionRecurseSubmodulesOnDemand)
        command->addGitCommandOption(QStringLiteral("--recurse-submodules=on-demand"));
    executeGitRemoteCommand(std::move(command));
}

void VLGitPushOperation::executeSVNDCommit(const std::optional<ZODivRefSpec>& refSpec)
{
    // git-svn commits the checked-out branch only: given another one it commits from a detached
    // HEAD and leaves the branch unrewritten, as if nothing had gone to SVN.
    const QString source = refSpec ? refSpec->localRefName() : QString();
    // No source, or "HEAD", already means the checked-out branch, so git is asked only when
    // another name is given.
    if (!source.isEmpty() && source != QLatin1String("HEAD")) {
        ErrorPtr error;
        const std::optional<QByteArray> head = runGitRemoteCommand(
            GitArguments{QStringLiteral("symbolic-ref"), QStringLiteral("-q"), QStringLiteral("HEAD")},
            &error);
        // symbolic-ref prints the full name and a newline, hence the trim. On a detached HEAD it
        // prints nothing; the name stays empty, matches no source, and the dcommit is refused.
        const QString headRefName = head ? QString::fromUtf8(*head).trimmed() : QString();
        // The source may be short or full: with "refs/heads/main" checked out, both "main" and
        // "refs/heads/main" pass.
        if (headRefName != source && headRefName != QLatin1String("refs/heads/") + source) {
            QVariantMap userInfo{
                {QString::fromLatin1(ZODivRemoteNameErrorKey), remoteName()},
                {QString::fromLatin1(ZODivCommandErrorOutputErrorKey),
                 QCoreApplication::translate("VLGitPushOperation",
                                             "Only the checked-out branch can be committed to the SVN "
                                             "remote “%1”: check out “%2” first.")
                     .arg(remoteName(), source)}};
            // The explanation travels under the key for a command's error output, so it is
            // reported the way a failing git command would be. The return after it keeps dcommit
            // from running on an operation that has finished.
            finishWithError(Error::make(QString::fromLatin1(ZODivErrorDomain),
                                        int(ZODivErrorCode::CommandFailed), userInfo));
            return;
        }
    }
    executeGitSVNCommand(ZODivSVNCommand::gitSVNDCommitCommandWithRepository(gitRepository(), remoteName()));
}
