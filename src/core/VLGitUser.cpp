#include "VLGitUser.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

std::shared_ptr<VLGitUser> VLGitUser::gitUserWithManagedObjectContext(ManagedObjectContext& context)
{
    return context.insert<VLGitUser>();
}

std::shared_ptr<VLGitRepository> VLGitUser::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}
