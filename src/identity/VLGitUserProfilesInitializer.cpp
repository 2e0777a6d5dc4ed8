/*
 * Prepares the shared profile manager at start-up: it sets the backup path, restores the backup if
 * asked to, then creates a first profile from the global identity. The path comes first because
 * nothing is restored while it is empty. Failures are logged and passed out through error, yet
 * initialize still answers true.
 */
#include "VLGitUserProfilesInitializer.h"

#include "KDEnvironment.h"
#include "ManagedObjectContext.h"
#include "UserDefaults.h"
#include "VLGitUser.h"
#include "VLGitUserProfile.h"
#include "VLGitUserProfileManager.h"
#include "VLLog.h"

#include <QDir>

VLGitUserProfilesInitializer::VLGitUserProfilesInitializer(std::function<bool()> needsRestoreBackup,
                                                           QString dataDirectory)
    : m_needsRestoreBackup(std::move(needsRestoreBackup))
    , m_dataDirectory(std::move(dataDirectory))
{
}

bool VLGitUserProfilesInitializer::initialize(ErrorPtr* error)
{
    auto& manager = VLGitUserProfileManager::sharedManager();
    const QDir folder(m_dataDirectory.isEmpty() ? KDApplicationDataDirectory() : m_dataDirectory);
    manager.setBackupFilePath(folder.filePath(QString::fromLatin1(VLGitUserProfilesBackupFileName)));
    // Both steps below work on records; without a main context only the path is set.
    if (!ManagedObjectContext::mainContext())
        return true;
    if (m_needsRestoreBackup && m_needsRestoreBackup()) {
        ErrorPtr restoreError;
        if (!manager.restoreBackup(&restoreError)) {
            setError(error, restoreError);
            if (restoreError)
                VLLog::write(VLLog::Category::Default, restoreError->debugDescription());
        }
    }
    ErrorPtr createError;
    if (!createInitialProfileIfRequired(&createError))
        setError(error, createError);
    return true;
}

bool VLGitUserProfilesInitializer::createInitialProfileIfRequired(ErrorPtr* error)
{
    auto& defaults = UserDefaults::standardUserDefaults();
    if (defaults.boolForKey(QString::fromLatin1(VLUserDefaultsUserProfilesInitialized)))
        return true;
    const auto profiles =
        VLGitUserProfile::fetchAllGitUserProfiles(*ManagedObjectContext::mainContext(), nullptr);
    // Profiles already there, such as restored ones, rule out a first profile. The flag stays
    // unset here.
    if (profiles && !profiles->isEmpty())
        return true;
    const auto user = VLGitUser::globalUser();
    // With an incomplete identity the flag also stays unset, so a later start tries again.
    if (!user || user->name().isEmpty() || user->email().isEmpty())
        return true;
    // The profile is the identity as it is, key included: activating a keyless one removes the key.
    ErrorPtr createError;
    if (!VLGitUserProfileManager::sharedManager().createGitUserProfile(
            {user->name(), user->name(), user->email(), user->gpgKeyFingerprint()}, &createError)) {
        if (createError)
            VLLog::write(VLLog::Category::Default, createError->debugDescription());
        setError(error, createError);
        return false;
    }
    // Set only after a creation that worked: a failure is tried again at the next start, and a
    // deleted first profile does not come back.
    defaults.setValue(QString::fromLatin1(VLUserDefaultsUserProfilesInitialized), true);
    return true;
}
