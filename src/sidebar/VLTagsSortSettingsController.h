#pragma once

#include "VLTagsSortSettings.h"

class UserDefaults;

inline constexpr char VLTagsSortSettingsDidChangeNotification[] = "VLTagsSortSettingsDidChangeNotification";
// The VLTagsSortSettings of the new mode.
inline constexpr char VLTagsSortSettingsObjectKey[] = "VLTagsSortSettingsObjectKey";

// Reads and writes the tag order shared by all windows and announces each choice. Main thread only.
class VLTagsSortSettingsController {
public:
    static VLTagsSortSettingsController& sharedController();
    explicit VLTagsSortSettingsController(UserDefaults* userDefaults = nullptr);

    qint64 tagsSortMode() const;
    // Stores the mode, then posts the change with the current settings (also when unchanged).
    void setTagsSortMode(qint64 tagsSortMode);
    VLTagsSortSettings currentTagsSortSettings() const;
    void postChangeNotificationWithCurrentSortSettings();
    void postChangeNotificationWithSortSettings(const VLTagsSortSettings& tagsSortSettings);

private:
    UserDefaults& userDefaults() const;

    UserDefaults* m_userDefaults;
};
