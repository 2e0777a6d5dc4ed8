/*
 * Runs a fetch in stages: execute stamps the remote, takes its connection and hands a git-svn or
 * git command to the base class, then operationDidExecute turns the command's progress into the
 * result. That result is shared with callers of fetchResult(), so both sides take the mutex.
 */
#include "VLGitFetchOperation.h"

#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "ZODivFetchCommand.h"
#include "ZODivSVNCommand.h"

VLGitFetchOperation::VLGitFetchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                         const std::shared_ptr<VLGitRepository>& repository,
                                         std::optional<VLGitRemoteInfo> remoteInfo, QString refSpec,
                                         quint64 options)
    : VLGitRemoteOperation(std::move(managedObjectContext), repository, std::move(remoteInfo),
                           {QStringLiteral("Fetch"), VLGitRepositoryOperationType::Remotes, false,
                            QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)}})
    , m_refSpec(std::move(refSpec))
    , m_options(options)
{
}

std::optional<VLGitFetchResult> VLGitFetchOperation::fetchResult() const
{
    std::lock_guard lock(m_resultMutex);
    return m_fetchResult;
}

QVariantMap VLGitFetchOperation::parameters() const
{
    return {{QStringLiteral("remote"), remoteName()},
            {QStringLiteral("refSpec"), m_refSpec},
            {QStringLiteral("options"), m_options}};
}

void VLGitFetchOperation::execute()
{
    // Comes before the steps that can return early, so a connection not obtained or a refspec not
    // understood still counts as a try.
    stampLastFetchedDate();
    if (!takeRemoteConnection(VLGitRemoteConnectionType::Downstream))
        return;
    if (remoteInfo() && remoteInfo()->isSVNRemote) {
        // git-svn fetches its remotes' every mapped folder; refspecs and options are git's.
        executeGitSVNCommand(ZODivSVNCommand::gitSVNFetchCommandWithRepository(gitRepository(), remoteName()));
        return;
    }
    std::optional<ZODivRefSpec> refSpec;
    if (!refSpecFromString(m_refSpec, refSpec))
        return;
    auto command = ZODivFetchCommand::gitFetchCommandWithRepository(gitRepository(), remoteName(), refSpec);
    // Each option is a bit tested by itself: 5 (1 + 4) prunes and fetches all tags but leaves
    // submodules out.
    command->setPrunesObsoleteRemoteBranches(m_options & VLGitFetchOptionPrune);
    command->setRecursesSubmodules(m_options & VLGitFetchOptionRecurseSubmodules);
    command->setForcesTagsDownload(m_options & VLGitFetchOptionFetchAllTags);
    executeGitRemoteCommand(std::move(command));
}

void VLGitFetchOperation::stampLastFetchedDate()
{
    // Whatever the outcome, so that the automatic fetch tries a failing remote once per interval;
    // the log keeps the run, so a failed stamp only costs an earlier retry.
    const QString name = remoteName();
    // The edit captures only the name and looks the remote up in the repository it is handed. If
    // no remote has that name, it changes nothing and still returns true.
    saveRepositoryEdit([name](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                              VLUpdateChangeset&, ErrorPtr*) {
        if (const auto remote = repository->remoteForName(name))
            remote->setLastFetchedDate(QDateTime::currentDateTimeUtc());
        return true;
    });
}

void VLGitFetchOperation::operationDidExecute()
{
    VLGitRemoteOperation::operationDidExecute();
    // Without a command there is no progress to read. An unset result thus means no completed
    // fetch, while hasUpdates == false means one that brought nothing new.
    if (error() || isCancelled() || !gitCommand())
        return;
    std::lock_guard lock(m_resultMutex);
    m_fetchResult = VLGitFetchResult{gitCommand()->commandProgress().isUpdated()};
}
