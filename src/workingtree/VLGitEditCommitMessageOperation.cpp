/*
 * Rewrites a commit's message through the merge manager and records where HEAD stood before and
 * after. Since the later commits are made again, HEAD gets a new hash even when an older commit is
 * edited.
 */
#include "VLGitEditCommitMessageOperation.h"

#include "Assert.h"
#include "VLGitMergeProcessOperation.h"
#include "ZODivMergeManager.h"
#include "ZODivRepositoryCommand.h"

VLGitEditCommitMessageOperation::VLGitEditCommitMessageOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision, QString commitMessage)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
    , m_revision(std::move(revision))
    , m_commitMessage(std::move(commitMessage))
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
    // An empty message passes here; only a null one is refused.
    VL_PARAMETER_ASSERT(!m_commitMessage.isNull(), "commitMessage");
}

QString VLGitEditCommitMessageOperation::title() const
{
    return QStringLiteral("Edit Commit Message");
}

void VLGitEditCommitMessageOperation::execute()
{
    ErrorPtr error;
    // Must be read before setCommitMessage, which moves HEAD.
    const std::optional<QString> originalHead =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), QStringLiteral("HEAD"), &error);
    if (!originalHead) {
        finishWithError(error);
        return;
    }
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository())
             .setCommitMessage(m_commitMessage, m_revision, &error)) {
        finishWithError(error);
        return;
    }
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), QStringLiteral("HEAD"), &error);
    if (!head) {
        finishWithError(error);
        return;
    }
    // Stored only when every step has succeeded, so after a failure both hashes stay empty and no
    // half-filled pair can be read.
    m_originalHeadCommitHash = *originalHead;
    m_headCommitHash = *head;
}

// The base class maps the error first; the raw git error goes along because the signing reason is
// looked for in it.
ErrorPtr VLGitEditCommitMessageOperation::mappedErrorForGitError(const ErrorPtr& gitError) const
{
    return VLGitMergeProcessOperation::withReasonOfUndoneSigningFailure(
        VLGitWorkingTreeEntriesOperation::mappedErrorForGitError(gitError), gitError);
}
