/*
 * Inserts git-flow records into a managed object context and follows their "repository"
 * relationship back to the owner.
 */
#include "VLGitFlowConfig.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

std::shared_ptr<VLGitFlowConfig>
VLGitFlowConfig::gitFlowConfigWithManagedObjectContext(ManagedObjectContext& context)
{
    return context.insert<VLGitFlowConfig>();
}

std::shared_ptr<VLGitRepository> VLGitFlowConfig::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}
