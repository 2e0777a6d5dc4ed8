#pragma once

#include "Error.h"
#include "VLTheme.h"

#include <QUrl>

// Converts the theme files of older formats in the themes folder (versions 1 to 3, keys ending
// in "Key") into current files named after their themes. A current file is never replaced, so
// a converted theme the user has edited since keeps the edits; the old files stay as they are.
// It writes the files itself, unqueued: the theme queue runs it as part of preparing the folder.
class ThemeMigrationManager {
public:
    explicit ThemeMigrationManager(QUrl themesFolderURL);

    // Ends at the first write that fails; the ones before stay written.
    bool migrateThemes(ErrorPtr* error);
    // The theme of one file of an older format, as the migration converts it; null for a current
    // file, one of no theme format, and a name no theme file can have.
    static VLThemePtr themeFromOlderFile(const QString& path);
    // Of the last migration.
    int writtenFileCount() const { return m_writtenFileCount; }

private:
    const QUrl m_themesFolderURL;
    int m_writtenFileCount = 0;
};
