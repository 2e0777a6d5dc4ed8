#include "VLGitRestoreBranchesOperation.h"

#include "ZODivBranchCommands.h"

VLGitRestoreBranchesOperation::VLGitRestoreBranchesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitBranchInfo> branchInfos,
    VLGitBranchUpstreamEntries upstreamEntries)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Restore Branches"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_branchInfos(std::move(branchInfos))
    , m_upstreamEntries(std::move(upstreamEntries))
{
}

void VLGitRestoreBranchesOperation::execute()
{
    ErrorPtr firstError;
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
        if (!m_restoredRefNames.contains(info.name))
            continue;
        ErrorPtr error;
        if (const auto entries = m_upstreamEntries.constFind(info.name);
            entries != m_upstreamEntries.cend()) {
            if (!ZODivBranchCommands::restoreUpstreamEntries(gitRepository(), info.name, *entries, &error))
                keep(error);
        } else if (!info.upstream.isEmpty() &&
                   !ZODivBranchCommands::setUpstream(gitRepository(), info.name, info.upstream, &error)) {
            keep(error);
        }
    }
    if (firstError)
        finishWithError(firstError);
}
