#pragma once

// The appearance test of every theme command: which of the two active themes applies.
class ThemeValidator {
public:
    static bool isDarkAppearance();
    // VLUserDefaultsDarkTheme in the dark appearance, else VLUserDefaultsLightTheme.
    static const char* userDefaultsKey();
    // "Default (Dark)" in the dark appearance, else "Default".
    static const char* defaultThemeName();
};
