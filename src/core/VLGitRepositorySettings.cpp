/*
 * Resolves the settings record's to-one relationship to its repository.
 */
#include "VLGitRepositorySettings.h"

#include "VLGitRepository.h"

std::shared_ptr<VLGitRepository> VLGitRepositorySettings::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}
