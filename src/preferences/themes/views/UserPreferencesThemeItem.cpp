/*
 * Holds the theme and its mark; the description is read from the theme at each call, so the theme
 * must not be null.
 */
#include "UserPreferencesThemeItem.h"

UserPreferencesThemeItem::UserPreferencesThemeItem(VLThemePtr theme, bool isActive)
    : m_theme(std::move(theme))
    , m_isActive(isActive)
{
}

QString UserPreferencesThemeItem::description() const
{
    return m_theme->name();
}
