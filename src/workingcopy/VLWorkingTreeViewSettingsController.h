#pragma once

#include "VLWorkingTreeViewSettings.h"

class UserDefaults;

inline constexpr char VLWorkingTreeViewSettingsDidChangeNotification[] =
    "VLWorkingTreeViewSettingsDidChangeNotification";
// The new settings, as a QVariant holding a VLWorkingTreeViewSettings.
inline constexpr char VLWorkingTreeViewSettingsObjectKey[] = "VLWorkingTreeViewSettingsObjectKey";

// Reads and writes the working-tree view settings in the user defaults. Every setter writes,
// synchronises and posts "VLWorkingTreeViewSettingsDidChangeNotification" with the complete new
// settings, also when the value did not change. Main thread.
class VLWorkingTreeViewSettingsController {
public:
    // The standard user defaults unless others are given.
    explicit VLWorkingTreeViewSettingsController(UserDefaults* userDefaults = nullptr);

    VLWorkingTreeViewSettings currentViewSettings() const;

    bool showsNonModifiedItems() const;
    bool showsIgnoredItems() const;
    bool showsAssumeUnchangedItems() const;
    VLWorkingTreeViewMode workingTreeViewMode() const;
    void setShowsNonModifiedItems(bool shows);
    void setShowsIgnoredItems(bool shows);
    void setShowsAssumeUnchangedItems(bool shows);
    void setWorkingTreeViewMode(VLWorkingTreeViewMode mode);
    void toggleShowsNonModifiedItems() { setShowsNonModifiedItems(!showsNonModifiedItems()); }
    void toggleShowsIgnoredItems() { setShowsIgnoredItems(!showsIgnoredItems()); }
    void toggleShowsAssumeUnchangedItems() { setShowsAssumeUnchangedItems(!showsAssumeUnchangedItems()); }

    void postChangeNotificationWithCurrentViewSettings();
    void postChangeNotificationWithViewSettings(const VLWorkingTreeViewSettings& viewSettings);

private:
    void writeValue(const char* key, const QVariant& value);

    UserDefaults& m_userDefaults;
};
