/*
 * Maps four user defaults keys to the view settings and back. The getters read the store on each
 * call and keep no copy; the setters go through writeValue(), which stores one value, then reads
 * all four settings again and posts them. A listener thus gets a complete snapshot and need not
 * merge one change into older settings.
 */
#include "VLWorkingTreeViewSettingsController.h"

#include "Assert.h"
#include "NotificationCenter.h"
#include "UserDefaults.h"
#include "VLWorkingCopyDefaults.h"

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

// The defaults are held by reference, so an object passed in must outlive this controller.
VLWorkingTreeViewSettingsController::VLWorkingTreeViewSettingsController(UserDefaults* userDefaults)
    : m_userDefaults(userDefaults ? *userDefaults : UserDefaults::standardUserDefaults())
{
}

VLWorkingTreeViewSettings VLWorkingTreeViewSettingsController::currentViewSettings() const
{
    VLWorkingTreeViewSettings settings;
    settings.showsNonModifiedFiles = showsNonModifiedItems();
    settings.showsIgnoredFiles = showsIgnoredItems();
    settings.showsAssumeUnchangedFiles = showsAssumeUnchangedItems();
    settings.viewMode = workingTreeViewMode();
    return settings;
}

bool VLWorkingTreeViewSettingsController::showsNonModifiedItems() const
{
    return m_userDefaults.boolForKey(key(VLUserDefaultsWorkingCopyShowNonModifiedItems));
}

bool VLWorkingTreeViewSettingsController::showsIgnoredItems() const
{
    return m_userDefaults.boolForKey(key(VLUserDefaultsWorkingCopyShowIgnoredItems));
}

bool VLWorkingTreeViewSettingsController::showsAssumeUnchangedItems() const
{
    return m_userDefaults.boolForKey(key(VLUserDefaultsWorkingCopyShowAssumeUnchangedItems));
}

VLWorkingTreeViewMode VLWorkingTreeViewSettingsController::workingTreeViewMode() const
{
    // A stored value of another kind shows the list.
    return m_userDefaults.integerForKey(key(VLUserDefaultsWorkingCopyViewMode)) == 1
               ? VLWorkingTreeViewMode::Tree
               : VLWorkingTreeViewMode::List;
}

void VLWorkingTreeViewSettingsController::setShowsNonModifiedItems(bool shows)
{
    writeValue(VLUserDefaultsWorkingCopyShowNonModifiedItems, shows);
}

void VLWorkingTreeViewSettingsController::setShowsIgnoredItems(bool shows)
{
    writeValue(VLUserDefaultsWorkingCopyShowIgnoredItems, shows);
}

void VLWorkingTreeViewSettingsController::setShowsAssumeUnchangedItems(bool shows)
{
    writeValue(VLUserDefaultsWorkingCopyShowAssumeUnchangedItems, shows);
}

void VLWorkingTreeViewSettingsController::setWorkingTreeViewMode(VLWorkingTreeViewMode mode)
{
    // Stored as the enum's number, 1 for the tree, which workingTreeViewMode() compares against.
    // Renumbering the enum would make stored values read as the wrong mode.
    writeValue(VLUserDefaultsWorkingCopyViewMode, qint64(mode));
}

void VLWorkingTreeViewSettingsController::writeValue(const char* name, const QVariant& value)
{
    // The write must come first: the post reads the settings back from the defaults, so the other
    // order would announce the old value.
    m_userDefaults.setValue(key(name), value);
    postChangeNotificationWithCurrentViewSettings();
}

void VLWorkingTreeViewSettingsController::postChangeNotificationWithCurrentViewSettings()
{
    postChangeNotificationWithViewSettings(currentViewSettings());
}

// Posts the given settings as they are, without storing them or comparing them with the defaults.
void VLWorkingTreeViewSettingsController::postChangeNotificationWithViewSettings(
    const VLWorkingTreeViewSettings& viewSettings)
{
    // The settings travel by value in the QVariant, so a listener can keep them after this
    // controller is gone.
    NotificationCenter::defaultCenter().post(
        key(VLWorkingTreeViewSettingsDidChangeNotification), this,
        {{key(VLWorkingTreeViewSettingsObjectKey), QVariant::fromValue(viewSettings)}});
}
