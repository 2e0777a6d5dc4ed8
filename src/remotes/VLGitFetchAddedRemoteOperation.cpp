/*
 * Runs one quiet fetch for a remote, by `git svn fetch` or `git fetch` according to the snapshot
 * it was given. The constructor picks the downstream connection, and execute() runs the command
 * only when there is one.
 */
#include "VLGitFetchAddedRemoteOperation.h"

#include "GitArguments.h"
#include "VLGitRemoteActivity.h"

VLGitFetchAddedRemoteOperation::VLGitFetchAddedRemoteOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteInfo remoteInfo)
    : VLGitRemoteOperation(std::move(managedObjectContext), repository, std::move(remoteInfo),
                           {.title = QStringLiteral("Fetch"),
                            .type = VLGitRepositoryOperationType::Remotes,
                            .isWriteOperation = false,
                            .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)}})
{
    // Read through the accessor: the parameter of the same name was already moved into the base.
    setRemoteConnection(this->remoteInfo()->downstreamRemoteConnection);
}

VLGitRemoteOperationType VLGitFetchAddedRemoteOperation::remoteOperationType() const
{
    return VLGitRemoteOperationType::Fetch;
}

void VLGitFetchAddedRemoteOperation::execute()
{
    if (!remoteConnection())
        return; // a remote without a fetch URL has nothing to fetch
    // In the plain fetch the name follows `--`, so one that starts with a dash is not read as an
    // option.
    ErrorPtr error;
    // git-svn fetches its own remotes; `git fetch` knows none of them.
    const GitArguments arguments =
        remoteInfo()->isSVNRemote
            ? GitArguments{QStringLiteral("svn"), QStringLiteral("fetch"), QStringLiteral("--quiet"),
                           QStringLiteral("--svn-remote=") + remoteName()}
            : GitArguments{QStringLiteral("fetch"), QStringLiteral("--quiet"), QStringLiteral("--"),
                           remoteName()};
    if (!runGitRemoteCommand(arguments, &error))
        finishWithError(error);
}
