#pragma once

// Told after the items of the themes list were replaced.
class UserPreferencesThemesItemControllerDelegate {
public:
    virtual ~UserPreferencesThemesItemControllerDelegate() = default;
    virtual void itemControllerDidUpdateItems() = 0;
};
