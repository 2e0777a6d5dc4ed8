#include "VLGitFlowRestoreConfigurationOperation.h"

#include "VLGitFlowUnsetConfigurationOperation.h"
#include "ZODivConfigWriter.h"

VLGitFlowRestoreConfigurationOperation::VLGitFlowRestoreConfigurationOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<std::pair<QString, QString>> entries)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Restore Git-Flow Configuration"),
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_entries(std::move(entries))
{
}

void VLGitFlowRestoreConfigurationOperation::execute()
{
    ErrorPtr error;
    if (!ZODivConfigWriter(gitRepository())
             .replaceSectionsWithEntries(VLGitFlowUnsetConfigurationOperation::configurationSections(),
                                         m_entries, &error))
        finishWithError(error);
}
