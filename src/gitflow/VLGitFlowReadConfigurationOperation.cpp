/*
 * Reads the git-flow entries of the repository's local configuration, taking the section list from
 * VLGitFlowUnsetConfigurationOperation instead of keeping a second one that could drift from it.
 */
#include "VLGitFlowReadConfigurationOperation.h"

#include "VLGitFlowUnsetConfigurationOperation.h"
#include "ZODivConfig.h"

VLGitFlowReadConfigurationOperation::VLGitFlowReadConfigurationOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Read Git-Flow Configuration"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
{
}

void VLGitFlowReadConfigurationOperation::execute()
{
    ErrorPtr error;
    const auto entries = ZODivConfig::localEntriesOfSections(
        gitRepository(), VLGitFlowUnsetConfigurationOperation::configurationSections(), &error);
    // A missing result is a failure and leaves m_entries empty; a list without entries is a
    // success.
    if (!entries) {
        finishWithError(error);
        return;
    }
    m_entries = *entries;
}
