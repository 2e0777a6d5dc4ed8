#include "VLGitRestoreBranchesOperation.h"

#include "ZODivBranchCommands.h"

VLGitRestoreBranchesOperation::VLGitRestoreBranchesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitBranchInfo> branchInfos)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Restore Branches"),
                                .type = VLGitRepositoryOperationType::Branches,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_branchInfos(std::move(branchInfos))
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
        if (info.upstream.isEmpty() || !m_restoredRefNames.contains(info.name))
            continue;
        ErrorPtr error;
        if (!ZODivBranchCommands::setUpstream(gitRepository(), info.name, info.upstream, &error))
            keep(error);
    }
    if (firstError)
        finishWithError(firstError);
}
