/*
 * Nothing is stored here: each look-up asks VLViewStyles for the appearance anew and picks the
 * dark or light constant by the answer.
 */
#include "ThemeValidator.h"

#include "VLThemeNames.h"
#include "VLViewStyles.h"

bool ThemeValidator::isDarkAppearance()
{
    return VLViewStyles::isDarkAppearance();
}

const char* ThemeValidator::userDefaultsKey()
{
    return isDarkAppearance() ? VLUserDefaultsDarkTheme : VLUserDefaultsLightTheme;
}

const char* ThemeValidator::defaultThemeName()
{
    return isDarkAppearance() ? VLDefaultDarkThemeName : VLDefaultLightThemeName;
}
