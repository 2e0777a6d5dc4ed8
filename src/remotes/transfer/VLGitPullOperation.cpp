#include "VLGitPullOperation.h"

#include "GitArguments.h"
#include "VLGitMergeProcessOperation.h"
#include "ZODivError.h"
#include "ZODivMergeManager.h"
#include "ZODivObjectCommands.h"
#include "ZODivPullCommand.h"
#include "ZODivRepositoryCommand.h"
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

QString VLGitPullOperation::trackingRefName() const
{
    static const QString branchPrefix = QStringLiteral("refs/heads/");
    if (!remoteInfo() || !m_refSpec.startsWith(branchPrefix) || m_refSpec.contains(u':'))
        return {};
    return QStringLiteral("refs/remotes/%1/%2").arg(remoteName(), m_refSpec.mid(branchPrefix.size()));
}

int VLGitPullOperation::countCommitsKeptThatTheRemoteDropped(const QString& tipBeforeFetch) const
{
    const ZODivRepository& repository = gitRepository();
    const std::optional<QString> tipAfterFetch =
        ZODivRepositoryCommand::commitHashForRevision(repository, trackingRefName(), nullptr);
    if (!tipAfterFetch || *tipAfterFetch == tipBeforeFetch)
        return 0;
    const std::optional<bool> movedForward = ZODivMergeManager::mergeManagerWithRepository(repository)
                                                 .revisionIsAncestor(tipBeforeFetch, *tipAfterFetch, nullptr);
    if (!movedForward || *movedForward)
        return 0;
    // What the branch shares with the old history, less what the new one has: the merge kept that.
    const std::optional<QString> shared = ZODivObjectCommands::mergeBaseOfRevisions(
        repository, tipBeforeFetch, QStringLiteral("HEAD"), nullptr);
    if (!shared)
        return 0;
    GitArguments count{QStringLiteral("rev-list"), QStringLiteral("--count")};
    count.addRevisions({*shared, u'^' + *tipAfterFetch});
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        repository, count, ZODivRepositoryCommand::Scope::GitDirectory, nullptr);
    return output ? output->trimmed().toInt() : 0;
}

bool VLGitPullOperation::hasFetched() const
{
    return ZODivPullCommand::hasFetchedFromOutput(progress().output());
}

void VLGitPullOperation::cancel()
{
    if (isExecuting() && hasFetched())
        return;
    VLGitRemoteOperation::cancel();
}

void VLGitPullOperation::gitProgressDidChange()
{
    if (m_hasToldFetched || !m_fetchedHandler || !hasFetched())
        return;
    m_hasToldFetched = true;
    m_fetchedHandler();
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
    // A merge of a rewritten remote branch brings its dropped commits back without a word from git:
    // the tip before the fetch tells.
    const QString trackingRef = (m_options & VLGitPullOptionRebase) ? QString() : trackingRefName();
    const std::optional<QString> tipBeforeFetch =
        trackingRef.isEmpty()
            ? std::nullopt
            : ZODivRepositoryCommand::commitHashForRevision(gitRepository(), trackingRef, nullptr);
    executeGitRemoteCommand(std::move(command));
    if (tipBeforeFetch && gitCommand() && !gitCommand()->error())
        m_commitsKeptThatTheRemoteDropped = countCommitsKeptThatTheRemoteDropped(*tipBeforeFetch);
}

ErrorPtr VLGitPullOperation::mappedErrorForGitError(const ErrorPtr& gitError) const
{
    const ErrorPtr mapped = VLGitRemoteOperation::mappedErrorForGitError(gitError);
    // A merge the pull left in progress without a conflict (a hook refused its commit) is told as
    // the merge's own stop is: git's words, then where the merge stands.
    if (!gitError || gitError->domain() != QLatin1String(ZODivErrorDomain) ||
        gitError->code() != int(ZODivErrorCode::CommandFailed))
        return mapped;
    return VLGitMergeProcessOperation::withReasonOfStop(
        mapped, gitError->userInfo().value(QString::fromLatin1(ErrorFailureReasonKey)).toString(), true);
}
