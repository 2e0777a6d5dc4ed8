/*
 * Asks git's merge manager whether a planned rebase would drop commit signatures, and keeps the
 * answer apart from the operation's own error. The rebase itself is not started here.
 */
#include "VLGitValidateRebaseOperation.h"

#include "VLGitErrors.h"
#include "ZODivMergeManager.h"

VLGitValidateRebaseOperation::VLGitValidateRebaseOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision, QString upstream,
    bool keepsMergeCommits)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Validate Rebase"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_upstream(std::move(upstream))
    , m_keepsMergeCommits(keepsMergeCommits)
{
}

void VLGitValidateRebaseOperation::execute()
{
    ErrorPtr error;
    const std::optional<bool> dropsSignatures =
        ZODivMergeManager::mergeManagerWithRepository(gitRepository())
            .rebaseDropsSignatures(m_revision, m_upstream, m_keepsMergeCommits, &error);
    // There are three outcomes: no value fails the operation, false leaves the validation error
    // null, and true sets it while the operation still ends normally. Callers therefore have to
    // look at both errors.
    if (!dropsSignatures) {
        finishWithError(error);
        return;
    }
    if (*dropsSignatures)
        m_validationError =
            VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitRewriteSignedCommitsValidationError);
}
