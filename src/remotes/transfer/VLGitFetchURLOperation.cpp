/*
 * Fetches from a URL instead of a configured remote: execute checks the URL and the refspec, then
 * starts git, and operationDidExecute keeps what the command's progress says for fetchResult(),
 * under the same mutex.
 */
#include "VLGitFetchURLOperation.h"

#include "VLSecretRedactor.h"
#include "ZODivFetchCommand.h"

VLGitFetchURLOperation::VLGitFetchURLOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                               const std::shared_ptr<VLGitRepository>& repository,
                                               VLGitRemoteConnectionPtr remoteConnection, QString refSpec)
    : VLGitRemoteURLOperation(std::move(managedObjectContext), repository, std::move(remoteConnection),
                              {QStringLiteral("Fetch"), VLGitRepositoryOperationType::Remotes, false,
                               QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)}})
    , m_refSpec(std::move(refSpec))
{
}

std::optional<VLGitFetchResult> VLGitFetchURLOperation::fetchResult() const
{
    std::lock_guard lock(m_resultMutex);
    return m_fetchResult;
}

QVariantMap VLGitFetchURLOperation::parameters() const
{
    // A URL can hold a password, so the parameters get the redacted text, while execute gives git
    // the full one.
    return {{QStringLiteral("remoteURL"), VLSecretRedactor::redactedString(remoteURLString())},
            {QStringLiteral("refSpec"), m_refSpec}};
}

void VLGitFetchURLOperation::execute()
{
    // Both checks come before the command is built, so a failed one ends the run without starting
    // git.
    if (!validateRemoteURL())
        return;
    std::optional<ZODivRefSpec> refSpec;
    if (!refSpecFromString(m_refSpec, refSpec))
        return;
    executeGitRemoteCommand(
        ZODivFetchCommand::gitFetchCommandWithRemoteURLString(gitRepository(), remoteURLString(), refSpec));
}

void VLGitFetchURLOperation::operationDidExecute()
{
    VLGitRemoteURLOperation::operationDidExecute();
    // A failed, cancelled or commandless run leaves the result unset rather than reporting "no
    // updates".
    if (error() || isCancelled() || !gitCommand())
        return;
    std::lock_guard lock(m_resultMutex);
    m_fetchResult = VLGitFetchResult{gitCommand()->commandProgress().isUpdated()};
}
