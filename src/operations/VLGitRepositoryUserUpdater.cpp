/*
 * Maps three Git configuration keys onto fields of the record's user, creating and attaching that
 * user when the record has none. The values come in as a ready map, so nothing is read from git
 * here.
 */
#include "VLGitRepositoryUserUpdater.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitUser.h"

VLGitRepositoryUserUpdater::VLGitRepositoryUserUpdater(std::shared_ptr<VLGitRepository> repository,
                                                       QVariantMap gitConfigValues)
    : m_repository(std::move(repository))
    , m_gitConfigValues(std::move(gitConfigValues))
{
    VL_PARAMETER_ASSERT(m_repository != nullptr, "repository");
}

bool VLGitRepositoryUserUpdater::update(ErrorPtr* error)
{
    Q_UNUSED(error)
    if (!m_repository)
        return true;
    auto user = m_repository->user();
    if (!user) {
        // Created in the record's own context, as the two are linked right after.
        user = VLGitUser::gitUserWithManagedObjectContext(*m_repository->managedObjectContext());
        m_repository->setUser(user);
    }
    // setValue records a change only when the value differs; an absent key clears the field.
    const auto copy = [&](const char* configKey, const char* field) {
        // With only user.name present as "dev", name becomes "dev", while email and
        // gpgKeyFingerprint are cleared.
        const QVariant value = m_gitConfigValues.value(QString::fromLatin1(configKey));
        user->setValue(QString::fromLatin1(field), value.isValid() ? QVariant(value.toString()) : QVariant());
    };
    copy("user.name", "name");
    copy("user.email", "email");
    copy("user.signingkey", "gpgKeyFingerprint");
    return true;
}
