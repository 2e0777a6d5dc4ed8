/*
 * Runs the inherited log query for hashes alone and stores the list under a mutex. Readers get a
 * copy, which is empty until the query has succeeded.
 */
#include "VLGitLoadCommitHashesOperation.h"

#include "Assert.h"
#include "ZODivCommit.h"
#include "ZODivLogOptions.h"

VLGitLoadCommitHashesOperation::VLGitLoadCommitHashesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList revisions, QStringList filePaths,
    std::optional<VLGitLogOptions> options)
    : VLGitLogQueryOperation(std::move(managedObjectContext), repository, std::move(revisions),
                             std::move(filePaths), std::move(options))
{
    // The parameter of the same name was already moved from in the initializer list, so the check
    // must go through this-> to read the stored revisions.
    VL_PARAMETER_ASSERT(!this->revisions().isEmpty(), "revisions");
}

QStringList VLGitLoadCommitHashesOperation::loadedCommitHashes() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedCommitHashes;
}

QString VLGitLoadCommitHashesOperation::title() const
{
    return QStringLiteral("Load Commit Hashes");
}

void VLGitLoadCommitHashesOperation::execute()
{
    ErrorPtr error;
    auto hashes = ZODivCommit::allCommitHashesForRevisions(revisions(), filePaths(), gitRepository(),
                                                           gitLogOptions(options()), &error);
    if (!hashes)
        return finishWithError(error);
    // Locked only now, so readers never wait for git.
    const std::lock_guard lock(m_mutex);
    m_loadedCommitHashes = std::move(*hashes);
}
