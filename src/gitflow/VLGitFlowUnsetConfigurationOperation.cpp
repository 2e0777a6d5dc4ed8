#include "VLGitFlowUnsetConfigurationOperation.h"

#include "ZODivConfigWriter.h"

VLGitFlowUnsetConfigurationOperation::VLGitFlowUnsetConfigurationOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Unset Git-Flow Configuration"),
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
{
}

void VLGitFlowUnsetConfigurationOperation::execute()
{
    const ZODivConfigWriter writer(gitRepository());
    ErrorPtr branchError;
    ErrorPtr prefixError;
    const bool removedBranches = writer.removeSection(QStringLiteral("gitflow.branch"), &branchError);
    const bool removedPrefixes = writer.removeSection(QStringLiteral("gitflow.prefix"), &prefixError);
    if (!removedBranches || !removedPrefixes)
        finishWithError(removedBranches ? prefixError : branchError);
}
