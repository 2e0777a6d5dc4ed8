#pragma once

#include "VLTheme.h"

#include <QVariantMap>
#include <optional>

// Themes of version-3 files, whose keys end in "Key"; the theme they give is of the current
// version. Its name is not judged here.
class ThemeReaderV3 {
public:
    using ColorReader = std::optional<VLColorInfo> (*)(const QVariantMap& dictionary);

    static VLThemePtr themeFromDictionary(const QVariantMap& dictionary);
    // The same members with colours of another version's form.
    static VLThemePtr themeFromDictionary(const QVariantMap& dictionary, ColorReader readColor);
};
