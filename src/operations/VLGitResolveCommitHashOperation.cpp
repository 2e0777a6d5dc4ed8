/*
 * Asks git for the commit behind a revision and keeps the hash under a mutex, so that another
 * thread can read it while the operation runs. The hash is empty until a run succeeds.
 */
#include "VLGitResolveCommitHashOperation.h"

#include "ZODivRepositoryCommand.h"

VLGitResolveCommitHashOperation::VLGitResolveCommitHashOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Resolve Commit Hash"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
{
}

QString VLGitResolveCommitHashOperation::resolvedCommitHash() const
{
    const std::lock_guard lock(m_mutex);
    return m_resolvedCommitHash;
}

void VLGitResolveCommitHashOperation::execute()
{
    ErrorPtr error;
    const std::optional<QString> hash =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), m_revision, &error);
    if (!hash)
        return finishWithError(error);
    // Locked only once git has answered, so a reader does not wait for the command.
    const std::lock_guard lock(m_mutex);
    m_resolvedCommitHash = *hash;
}
