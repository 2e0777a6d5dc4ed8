/*
 * Stores the identities and keeps their dates. A new record gets its identifier and dates in
 * awakeFromInsert and its title, name, e-mail and key from the factory; willSave renews the
 * modification date on later saves.
 */
#include "VLGitUserProfile.h"

#include "KDStringAdditions.h"
#include "ManagedObjectContext.h"

std::shared_ptr<VLGitUserProfile>
VLGitUserProfile::gitUserProfileWithTitle(const QString& title, const QString& name, const QString& email,
                                          const QString& gpgKeyFingerprint, ManagedObjectContext& context)
{
    auto profile = context.insert<VLGitUserProfile>();
    profile->setTitle(title);
    profile->setName(name);
    profile->setEmail(email);
    profile->setGpgKeyFingerprint(gpgKeyFingerprint);
    return profile;
}

std::optional<QList<std::shared_ptr<VLGitUserProfile>>>
VLGitUserProfile::fetchAllGitUserProfiles(ManagedObjectContext& context, ErrorPtr* error)
{
    return context.fetch<VLGitUserProfile>(Predicate::all(),
                                           {SortDescriptor{QStringLiteral("creationDate"), true}}, error);
}

void VLGitUserProfile::awakeFromInsert()
{
    ManagedObject::awakeFromInsert();
    // One reading of the clock serves both dates, so a new record starts with equal creation and
    // modification dates.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    setPrimitiveValue(QStringLiteral("identifier"), KDUUIDString());
    setPrimitiveValue(QStringLiteral("creationDate"), now);
    setPrimitiveValue(QStringLiteral("lastModifiedDate"), now);
}

void VLGitUserProfile::willSave()
{
    ManagedObject::willSave();
    // A record still being inserted keeps the date awakeFromInsert gave it.
    if (!isDeleted() && !isInserted())
        setPrimitiveValue(QStringLiteral("lastModifiedDate"), saveDate());
}
