#pragma once

#include "Error.h"

#include <QUrl>

// Converts the theme files of older formats in the themes folder (versions 1 to 3, keys ending
// in "Key") into current files named after their themes. A current file is never replaced, so
// a converted theme the user has edited since keeps the edits; the old files stay as they are.
class ThemeMigrationManager {
public:
    explicit ThemeMigrationManager(QUrl themesFolderURL);

    // Ends at the first write that fails; the ones before stay written.
    bool migrateThemes(ErrorPtr* error);

private:
    const QUrl m_themesFolderURL;
};
