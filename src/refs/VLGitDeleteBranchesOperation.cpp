/*
 * Deletes the given branches and records what really went, with the settings each had. execute
 * reads the settings first, then deletes, then keeps only the settings of deleted branches, so the
 * results also hold after a partial failure.
 */
#include "VLGitDeleteBranchesOperation.h"

#include "ZODivBranchCommands.h"

VLGitDeleteBranchesOperation::VLGitDeleteBranchesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList refNames, unsigned options)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Delete Branches"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_refNames(std::move(refNames))
    , m_options(options)
{
}

void VLGitDeleteBranchesOperation::execute()
{
    // git drops a branch's settings with it; settings that cannot be read are only not brought
    // back by the undo, which is no reason to keep the branch.
    ErrorPtr readError;
    const VLGitBranchSettings branchSettings =
        ZODivBranchCommands::branchEntries(gitRepository(), m_refNames, &readError)
            .value_or(VLGitBranchSettings());
    ErrorPtr error;
    // Only the lowest option bit counts: 1 and 3 force the deletion, 0 and 2 do not.
    const bool succeeded = ZODivBranchCommands::deleteBranches(
        gitRepository(), m_refNames, (m_options & 1) != 0, &m_deletedRefNames, &error);
    // Runs before the success check, because some branches may be deleted even when the command
    // fails. Branches without settings get no entry, and as_const keeps the loop from detaching
    // the list.
    for (const QString& name : std::as_const(m_deletedRefNames))
        if (const auto entries = branchSettings.constFind(name); entries != branchSettings.cend())
            m_deletedBranchSettings.insert(name, *entries);
    if (!succeeded)
        finishWithError(error);
}
