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

QStringList VLGitFlowUnsetConfigurationOperation::configurationSections()
{
    return {QStringLiteral("gitflow.branch"), QStringLiteral("gitflow.prefix")};
}

void VLGitFlowUnsetConfigurationOperation::execute()
{
    // Every key of the sections, also those the configuration record does not name
    // ("gitflow.prefix.bugfix"), so that an undo writes back what was there.
    ErrorPtr error;
    if (!ZODivConfigWriter(gitRepository()).removeSections(configurationSections(), &m_removedEntries, &error))
        finishWithError(error);
}
