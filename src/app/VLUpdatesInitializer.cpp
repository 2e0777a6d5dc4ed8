/*
 * Registers fallback settings for the update checks and then starts those checks, which
 * uninitialize stops again.
 */
#include "VLUpdatesInitializer.h"

#include "UserDefaults.h"
#include "VLUpdatesController.h"

bool VLUpdatesInitializer::initialize(ErrorPtr*)
{
    UserDefaults::standardUserDefaults().registerDefaults({
        {QString::fromLatin1(VLUserDefaultsUpdatesReleaseChannel), QStringLiteral("stable")},
        {QString::fromLatin1(VLUserDefaultsUpdatesCheckInterval), 3600},
        {QString::fromLatin1(VLUserDefaultsUpdatesFeedBaseURL),
         QStringLiteral("https://updates.kadrano.com")},
    });
    // Comes after the registration, because the checks take their interval and feed address from
    // these defaults.
    VLUpdatesController::sharedController().startAutomaticChecks();
    return true;
}

void VLUpdatesInitializer::uninitialize()
{
    VLUpdatesController::sharedController().stopAutomaticChecks();
}
