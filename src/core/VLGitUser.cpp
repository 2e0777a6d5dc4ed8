/*
 * Creates Git identities and leaves the handling of the global one to VLGlobalRecord, both for a
 * fetch from a given context and for the main context's record.
 */
#include "VLGitUser.h"

#include "VLGitRepository.h"
#include "VLGlobalRecord.h"
#include "ZODivActor.h"

std::shared_ptr<VLGitUser> VLGitUser::gitUserWithManagedObjectContext(ManagedObjectContext& context)
{
    return context.insert<VLGitUser>();
}

std::shared_ptr<VLGitUser> VLGitUser::fetchGlobalUserWith(ManagedObjectContext& context, ErrorPtr* error)
{
    // The text is handed over for the error reported when no such user exists.
    return VLGlobalRecord<VLGitUser>::fetch(context, QStringLiteral("There is no global Git user."), error);
}

std::shared_ptr<VLGitUser> VLGitUser::globalUser()
{
    return VLGlobalRecord<VLGitUser>::mainContextRecord();
}

void VLGitUser::setGlobalUser(std::shared_ptr<VLGitUser> user)
{
    // The parameter is already a copy of the caller's pointer, so moving it on leaves the caller's
    // untouched.
    VLGlobalRecord<VLGitUser>::setMainContextRecord(std::move(user));
}

QString VLGitUser::displayName() const
{
    return ZODivActor::displayNameWithName(name(), email());
}

std::shared_ptr<VLGitRepository> VLGitUser::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}
