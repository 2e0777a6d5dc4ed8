/*
 * Takes back a change of the git-flow configuration in two steps: the sections are replaced first,
 * and the branches made at that time are deleted after that. A failure of the first step ends the
 * operation with its error before a branch is touched. The second step reports nothing.
 */
#include "VLGitFlowRestoreConfigurationOperation.h"

#include "VLGitFlowUnsetConfigurationOperation.h"
#include "ZODivBranchCommands.h"
#include "ZODivConfigWriter.h"

#include <algorithm>

VLGitFlowRestoreConfigurationOperation::VLGitFlowRestoreConfigurationOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<std::pair<QString, QString>> entries,
    QList<std::pair<QString, QString>> createdBranches)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Restore Git-Flow Configuration"),
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_entries(std::move(entries))
    , m_createdBranches(std::move(createdBranches))
{
}

void VLGitFlowRestoreConfigurationOperation::execute()
{
    ErrorPtr error;
    // The section names come from the unset operation, so that set, unset and restore cover the
    // same keys.
    if (!ZODivConfigWriter(gitRepository())
             .replaceSectionsWithEntries(VLGitFlowUnsetConfigurationOperation::configurationSections(),
                                         m_entries, &error)) {
        finishWithError(error);
        return;
    }
    if (m_createdBranches.isEmpty())
        return;
    // Deleting the checked-out branch would leave HEAD on no commit.
    const auto branches = ZODivBranchCommands::allBranches(gitRepository(), nullptr);
    // The configuration is already written back here, so an unreadable branch list ends the
    // operation without an error and leaves the created branches in place.
    if (!branches)
        return;
    for (const auto& [name, commitHash] : m_createdBranches) {
        const bool isCheckedOut =
            std::any_of(branches->cbegin(), branches->cend(),
                        [&](const ZODivBranch& branch) { return branch.isHead && branch.refName == name; });
        if (!isCheckedOut)
            ZODivBranchCommands::deleteBranchAtCommit(gitRepository(), name, commitHash, nullptr);
    }
}
