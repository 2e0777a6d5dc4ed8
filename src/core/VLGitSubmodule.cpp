#include "VLGitSubmodule.h"

#include "VLGitRepository.h"

std::shared_ptr<VLGitRepository> VLGitSubmodule::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

std::shared_ptr<VLGitRepository> VLGitSubmodule::submoduleRepository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("submoduleRepository"));
}

void VLGitSubmodule::setSubmoduleRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    setToOne(QStringLiteral("submoduleRepository"), repository);
}
