/*
 * Runs one branch creation: the constructor stores the inputs unchanged, and execute hands them to
 * ZODivBranchCommands and keeps the resulting commit hash.
 */
#include "VLGitCreateBranchOperation.h"

#include "ZODivBranchCommands.h"

VLGitCreateBranchOperation::VLGitCreateBranchOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString name, QString startPoint, bool tracks)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Create Branch"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_name(std::move(name))
    , m_startPoint(std::move(startPoint))
    , m_tracks(tracks)
{
}

void VLGitCreateBranchOperation::execute()
{
    ErrorPtr error;
    const auto commitHash = ZODivBranchCommands::createBranch(gitRepository(), m_name, m_startPoint, m_tracks, &error);
    // The result is empty on failure, so it is dereferenced only in the else branch. After a
    // failure m_createdCommitHash stays an empty string.
    if (!commitHash)
        finishWithError(error);
    else
        m_createdCommitHash = *commitHash;
}
