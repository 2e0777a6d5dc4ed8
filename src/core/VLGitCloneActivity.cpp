#include "VLGitCloneActivity.h"

#include "VLGitRepository.h"

std::shared_ptr<VLGitRepository> VLGitCloneActivity::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

void VLGitCloneActivity::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    setToOne(QStringLiteral("repository"), repository);
}
