/*
 * Restores branches in two passes, first the branches at their commits, then their settings and
 * upstreams. One failing branch does not stop the others, and the operation ends with the first
 * error met, while the names that came back stay recorded.
 */
#include "VLGitRestoreBranchesOperation.h"

#include "ZODivBranchCommands.h"

#include <algorithm>

VLGitRestoreBranchesOperation::VLGitRestoreBranchesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitBranchInfo> branchInfos,
    VLGitBranchSettings branchSettings)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Restore Branches"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_branchInfos(std::move(branchInfos))
    , m_branchSettings(std::move(branchSettings))
{
}

void VLGitRestoreBranchesOperation::execute()
{
    ErrorPtr firstError;
    // Later errors are dropped: if "a" and "c" both fail, the error of "a" is reported.
    const auto keep = [&firstError](const ErrorPtr& error) {
        if (!firstError)
            firstError = error;
    };
    for (const VLGitBranchInfo& info : m_branchInfos) {
        ErrorPtr error;
        if (ZODivBranchCommands::restoreBranch(gitRepository(), info.name, info.commitHash, &error))
            m_restoredRefNames.append(info.name);
        else
            keep(error);
    }
    // Upstreams after every branch exists, since one restored branch may track another.
    for (const VLGitBranchInfo& info : m_branchInfos) {
        // A branch that was not restored is skipped, so a branch that already holds its name does
        // not get the old settings.
        if (!m_restoredRefNames.contains(info.name))
            continue;
        ErrorPtr error;
        const auto entries = m_branchSettings.value(info.name);
        // A branch without settings yields an empty list here; if writing fails, the upstream of
        // the snapshot is not tried either.
        if (!ZODivBranchCommands::restoreBranchEntries(gitRepository(), info.name, entries, &error)) {
            keep(error);
            continue;
        }
        // An upstream not among the settings read (none were given) goes by the snapshot.
        const bool restoresUpstream = std::any_of(entries.cbegin(), entries.cend(), [&](const auto& entry) {
            return ZODivBranchCommands::isUpstreamEntryKey(info.name, entry.first);
        });
        if (!restoresUpstream && !info.upstream.isEmpty() &&
            !ZODivBranchCommands::setUpstream(gitRepository(), info.name, info.upstream, &error))
            keep(error);
    }
    // Reported only after both passes, so every branch has had its turn.
    if (firstError)
        finishWithError(firstError);
}
