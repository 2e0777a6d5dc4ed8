#include "VLGitUser.h"

#include "Assert.h"
#include "FetchRequest.h"
#include "ManagedObjectContext.h"
#include "StoreError.h"
#include "VLGitRepository.h"
#include "ZODivActor.h"

namespace {

std::shared_ptr<VLGitUser>& globalUserReference()
{
    static std::shared_ptr<VLGitUser> user;
    return user;
}

} // namespace

std::shared_ptr<VLGitUser> VLGitUser::gitUserWithManagedObjectContext(ManagedObjectContext& context)
{
    return context.insert<VLGitUser>();
}

std::shared_ptr<VLGitUser> VLGitUser::fetchGlobalUserWith(ManagedObjectContext& context, ErrorPtr* error)
{
    FetchRequest request(entityName(), Predicate::isNull(QStringLiteral("repository")));
    request.fetchLimit = 1;
    const auto records = context.execute(request, error);
    if (!records)
        return nullptr;
    if (records->isEmpty()) {
        setError(error,
                 storeError(StoreErrorCode::ObjectNotFound, QStringLiteral("There is no global Git user.")));
        return nullptr;
    }
    return std::static_pointer_cast<VLGitUser>(records->first());
}

std::shared_ptr<VLGitUser> VLGitUser::globalUser()
{
    VL_ASSERT_MAIN_THREAD();
    return globalUserReference();
}

void VLGitUser::setGlobalUser(std::shared_ptr<VLGitUser> user)
{
    VL_ASSERT_MAIN_THREAD();
    globalUserReference() = std::move(user);
}

QString VLGitUser::displayName() const
{
    return ZODivActor::displayNameWithName(name(), email());
}

std::shared_ptr<VLGitRepository> VLGitUser::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}
