#pragma once

#include "VLTheme.h"

#include <QVariantMap>

// Themes of version-3 files, whose keys end in "Key"; the theme they give is of the current
// version. Its name is not judged here.
class ThemeReaderV3 {
public:
    static VLThemePtr themeFromDictionary(const QVariantMap& dictionary);
};
