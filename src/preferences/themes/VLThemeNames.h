#pragma once

// Names of the active themes, one per appearance (string values holding a theme's name).
inline constexpr char VLUserDefaultsLightTheme[] = "VLUserDefaultsLightTheme";
inline constexpr char VLUserDefaultsDarkTheme[] = "VLUserDefaultsDarkTheme";
// Posted on the main thread whenever a theme file or the active theme changed.
inline constexpr char VLThemesDidChangeNotification[] = "themesDidChange";
// The names of the two default themes, which can be neither renamed nor removed.
inline constexpr char VLDefaultLightThemeName[] = "Default";
inline constexpr char VLDefaultDarkThemeName[] = "Default (Dark)";
// The names of the other built-in themes.
inline constexpr char VLMonokaiThemeName[] = "Monokai";
inline constexpr char VLSolarizedLightThemeName[] = "Solarized (Light)";
inline constexpr char VLSolarizedDarkThemeName[] = "Solarized (Dark)";
inline constexpr char VLTwilightThemeName[] = "Twilight";
