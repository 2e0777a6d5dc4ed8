/*
 * Resolves the contributor's "repository" relation to its typed record.
 */
#include "VLGitContributor.h"

#include "VLGitRepository.h"

std::shared_ptr<VLGitRepository> VLGitContributor::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}
