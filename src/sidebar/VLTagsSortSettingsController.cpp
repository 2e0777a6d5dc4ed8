/*
 * Keeps the tag order in user defaults and tells the rest of the program about each choice. The
 * stored value is the only state: every read goes back to the defaults, so separate controllers on
 * the same defaults agree. The notification carries the settings as a value in its QVariant.
 */
#include "VLTagsSortSettingsController.h"

#include "Assert.h"
#include "NotificationCenter.h"
#include "UserDefaults.h"
#include "VLSidebarDefaults.h"

VLTagsSortSettingsController& VLTagsSortSettingsController::sharedController()
{
    static VLTagsSortSettingsController controller;
    return controller;
}

VLTagsSortSettingsController::VLTagsSortSettingsController(UserDefaults* userDefaults)
    : m_userDefaults(userDefaults)
{
}

UserDefaults& VLTagsSortSettingsController::userDefaults() const
{
    // Null stands for the standard defaults, looked up at each call.
    return m_userDefaults ? *m_userDefaults : UserDefaults::standardUserDefaults();
}

qint64 VLTagsSortSettingsController::tagsSortMode() const
{
    return userDefaults().integerForKey(QString::fromLatin1(VLUserDefaultsTagsSortMode));
}

void VLTagsSortSettingsController::setTagsSortMode(qint64 tagsSortMode)
{
    VL_ASSERT_MAIN_THREAD();
    userDefaults().setValue(QString::fromLatin1(VLUserDefaultsTagsSortMode), tagsSortMode);
    // Must follow the store, because the settings posted are read back from the defaults; posted
    // earlier, they would carry the old mode.
    postChangeNotificationWithCurrentSortSettings();
}

VLTagsSortSettings VLTagsSortSettingsController::currentTagsSortSettings() const
{
    return VLTagsSortSettings(tagsSortMode());
}

void VLTagsSortSettingsController::postChangeNotificationWithCurrentSortSettings()
{
    postChangeNotificationWithSortSettings(currentTagsSortSettings());
}

void VLTagsSortSettingsController::postChangeNotificationWithSortSettings(
    const VLTagsSortSettings& tagsSortSettings)
{
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(VLTagsSortSettingsDidChangeNotification), this,
        {{QString::fromLatin1(VLTagsSortSettingsObjectKey), QVariant::fromValue(tagsSortSettings)}});
}
