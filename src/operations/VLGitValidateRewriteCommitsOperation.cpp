/*
 * Asks the merge manager whether a planned rewrite touches merged, upstream or signed commits and
 * turns the flags it answers into a single error. The constructor only stores the request; execute
 * makes the check and leaves its findings in m_validationError, apart from the operation's own
 * error, so a check that failed and a rewrite that was found wanting stay distinguishable. A null
 * validation error therefore counts as a pass only once the operation itself has ended without an
 * error.
 */
#include "VLGitValidateRewriteCommitsOperation.h"

#include "Assert.h"
#include "VLGitErrors.h"
#include "ZODivMergeManager.h"

VLGitValidateRewriteCommitsOperation::VLGitValidateRewriteCommitsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList revisions, QString targetRevision,
    bool keepsRevisions)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Validate Rewrite Commits"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revisions(std::move(revisions))
    , m_targetRevision(std::move(targetRevision))
    , m_keepsRevisions(keepsRevisions)
{
    VL_PARAMETER_ASSERT(!m_revisions.isEmpty(), "revisions");
}

void VLGitValidateRewriteCommitsOperation::execute()
{
    ErrorPtr error;
    const std::optional<ZODivRewriteCheck> check =
        ZODivMergeManager::mergeManagerWithRepository(gitRepository())
            .checkRewriteOfRevisions(m_revisions, m_targetRevision, m_keepsRevisions, &error);
    if (!check) {
        finishWithError(error);
        return;
    }
    QList<ErrorPtr> errors;
    if (check->includesMergedCommits)
        errors.append(VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitRewriteMainlineCommitsValidationError));
    if (check->includesUpstreamCommits)
        errors.append(VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitRewriteUnpushedCommitsValidationError));
    if (check->dropsSignatures)
        errors.append(
            VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitRewriteSignedCommitsValidationError));
    // One finding is kept as it is, two or three are wrapped: upstream plus signed commits give
    // one error around two. With none the member stays null.
    if (errors.size() == 1)
        m_validationError = errors.first();
    else if (errors.size() > 1)
        m_validationError = VLGitErrors::appGitMultipleErrorsErrorWithErrors(errors);
}
