/*
 * Carries out one history rewrite through ZODivMergeManager and records HEAD on both sides of it.
 * execute reads HEAD, picks the manager call by the kind of rewrite, reads HEAD again and only
 * then reports a failure, so the hashes are there for a rewrite that stopped half-way as well.
 * Errors from git pass through mappedErrorForGitError, which extends the inherited mapping.
 */
#include "VLGitRewriteRevisionsOperation.h"

#include "Assert.h"
#include "VLGitMergeProcessOperation.h"
#include "ZODivMergeManager.h"
#include "ZODivRepositoryCommand.h"

namespace {

// One commit deleted or moved reads as one; squash and fixup take in their target too.
QString titleOf(const VLGitRewrite& rewrite)
{
    // Three commits to delete give "Delete Revisions" and one gives "Delete Revision", but one
    // commit to squash still gives "Squash Revisions", as the target makes it two.
    const bool isOne = rewrite.revisions.size() == 1;
    switch (rewrite.kind) {
    case VLGitRewriteKind::Delete:
        return isOne ? QStringLiteral("Delete Revision") : QStringLiteral("Delete Revisions");
    case VLGitRewriteKind::Edit:
        return QStringLiteral("Edit Revision");
    case VLGitRewriteKind::Amend:
        return QStringLiteral("Amend Revision");
    case VLGitRewriteKind::Move:
        return isOne ? QStringLiteral("Move Revision") : QStringLiteral("Move Revisions");
    case VLGitRewriteKind::Squash:
        return QStringLiteral("Squash Revisions");
    case VLGitRewriteKind::Fixup:
        return QStringLiteral("Fixup Revisions");
    case VLGitRewriteKind::RebaseOnto:
        return QStringLiteral("Rebase Onto");
    }
    return {};
}

} // namespace

// The title is taken from the parameter before it is moved into m_rewrite, since the base class is
// initialized ahead of the members.
VLGitRewriteRevisionsOperation::VLGitRewriteRevisionsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitRewrite rewrite)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = titleOf(rewrite),
                                .type = VLGitRepositoryOperationType::Rebase,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
    , m_rewrite(std::move(rewrite))
{
    // execute calls first() on this list for an edit and an amend, which needs at least one
    // element.
    VL_PARAMETER_ASSERT(!m_rewrite.revisions.isEmpty(), "revisions");
}

void VLGitRewriteRevisionsOperation::execute()
{
    ErrorPtr error;
    // Has to be read before the switch, because the rewrite moves HEAD and this hash is what an
    // undo goes back to.
    const std::optional<QString> originalHead =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), QStringLiteral("HEAD"), &error);
    if (!originalHead) {
        finishWithError(error);
        return;
    }
    const ZODivMergeManager manager = ZODivMergeManager::mergeManagerWithRepository(gitRepository());
    const QStringList& revisions = m_rewrite.revisions;
    const QString& target = m_rewrite.targetRevision;
    bool succeeded = false;
    switch (m_rewrite.kind) {
    case VLGitRewriteKind::Delete:
        succeeded = manager.deleteRevisions(revisions, &error);
        break;
    case VLGitRewriteKind::Edit:
        // Edit and amend work on a single commit, so further revisions in the list are ignored.
        succeeded = manager.editRevision(revisions.first(), &error);
        break;
    case VLGitRewriteKind::Amend:
        succeeded = manager.amendRevision(revisions.first(), &error);
        break;
    case VLGitRewriteKind::Move:
        // insertsBelow matters to a move alone; the other kinds with a target pass just the
        // target.
        succeeded = manager.moveRevisions(revisions, target, m_rewrite.insertsBelow, &error);
        break;
    case VLGitRewriteKind::Squash:
        succeeded = manager.squashRevisions(revisions, target, &error);
        break;
    case VLGitRewriteKind::Fixup:
        succeeded = manager.fixupRevisions(revisions, target, &error);
        break;
    case VLGitRewriteKind::RebaseOnto:
        succeeded = manager.rebaseRevisionsOnto(revisions, target, &error);
        break;
    }
    m_originalHeadCommitHash = *originalHead;
    // This read gets no error pointer, so that it cannot replace the error of a failed rewrite,
    // which is still to be reported below. If HEAD cannot be read, the hash is left empty.
    m_headCommitHash =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), QStringLiteral("HEAD"), nullptr)
            .value_or(QString());
    if (!succeeded)
        finishWithError(error);
}

ErrorPtr VLGitRewriteRevisionsOperation::mappedErrorForGitError(const ErrorPtr& gitError) const
{
    // The helper gets the mapped error together with the one from git, as the mapping alone may
    // not carry all that git reported.
    return VLGitMergeProcessOperation::withReasonOfUndoneSigningFailure(
        VLGitRepositoryOperation::mappedErrorForGitError(gitError), gitError);
}
