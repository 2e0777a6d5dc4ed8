#pragma once

#include "VLTheme.h"

// One row of the themes pane's list: a theme, and whether it was the active theme of the current
// appearance when the list was built.
class UserPreferencesThemeItem {
public:
    UserPreferencesThemeItem(VLThemePtr theme, bool isActive);

    const VLThemePtr& theme() const { return m_theme; }
    bool isActive() const { return m_isActive; }
    // The theme's name.
    QString description() const;

private:
    VLThemePtr m_theme;
    bool m_isActive;
};
