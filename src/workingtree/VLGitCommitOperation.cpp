/*
 * Commits with a message through the working-tree manager and keeps the new commit's hash. A
 * cancellation token made at construction links cancel() to the commit while it runs.
 */
#include "VLGitCommitOperation.h"

#include "Assert.h"
#include "GitCancellationToken.h"
#include "ZODivWorkingTreeManager.h"

VLGitCommitOperation::VLGitCommitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                           const std::shared_ptr<VLGitRepository>& repository,
                                           QString message, VLGitCommitOptions options)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
    , m_message(std::move(message))
    , m_options(options)
    , m_cancellationToken(GitCancellationToken::make())
{
    // Only a null string is refused; an empty but non-null message passes.
    VL_PARAMETER_ASSERT(!m_message.isNull(), "message");
}

unsigned VLGitCommitOperation::gitCommitOptionsFromCommitOptions(VLGitCommitOptions options)
{
    // Masks out the options that git's commit does not get: amend and sign-off pass, any other bit
    // is dropped here.
    return unsigned(options & (VLGitCommitOptionAmend | VLGitCommitOptionSignOff));
}

// The base call marks the operation, and the token reaches the manager's call that execute() may
// already be in. The token exists from construction, so cancelling before the start works too.
void VLGitCommitOperation::cancel()
{
    VLGitWorkingTreeEntriesOperation::cancel();
    m_cancellationToken->cancel();
}

QString VLGitCommitOperation::title() const
{
    return QStringLiteral("Commit");
}

void VLGitCommitOperation::execute()
{
    ErrorPtr error;
    const std::optional<QString> hash =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
            .commitWithMessage(m_message, gitCommitOptionsFromCommitOptions(m_options), &error,
                               m_cancellationToken);
    // Leaves before the hash is stored, so a failed commit does not set m_commitHash.
    if (!hash) {
        finishWithError(error);
        return;
    }
    m_commitHash = *hash;
}
