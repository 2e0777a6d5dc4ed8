/*
 * Asks git, through ZODivBranchCommands, which commits checking out a revision would leave behind,
 * and keeps the answer for the caller to read after success.
 */
#include "VLGitCommitsLeftBehindOperation.h"

VLGitCommitsLeftBehindOperation::VLGitCommitsLeftBehindOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Find Commits Left Behind"),
                                .type = VLGitRepositoryOperationType::Branches})
    , m_revision(std::move(revision))
{
}

void VLGitCommitsLeftBehindOperation::execute()
{
    ErrorPtr error;
    const auto leftBehind =
        ZODivBranchCommands::commitsLeftBehindByCheckingOut(gitRepository(), m_revision, &error);
    if (!leftBehind) {
        // Returning here leaves m_commitsLeftBehind default-constructed, so its content says
        // nothing when the operation has failed.
        finishWithError(error);
        return;
    }
    m_commitsLeftBehind = *leftBehind;
}
