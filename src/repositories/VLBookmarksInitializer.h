#pragma once

#include "VLApplicationInitializing.h"

#include <QString>
#include <functional>
#include <optional>

inline constexpr char VLBookmarksBackupFileName[] = "bookmarks-v2.plist";
inline constexpr char VLBookmarksEarlierBackupFileName[] = "bookmarks.plist";
// Where a backup that could not be restored is kept, so that the next backup cannot overwrite it.
inline constexpr char VLBookmarksUnrestoredBackupFileName[] = "bookmarks-v2.unrestored.plist";

// Start-up step of the bookmarks: the backup location, the restore after a rebuilt store, the root.
class VLBookmarksInitializer : public VLApplicationInitializing {
public:
    // needsRestoreBackup answers whether the store was rebuilt empty at this start; the folder
    // holds the backup file (empty: the application data folder).
    VLBookmarksInitializer(std::function<bool()> needsRestoreBackup, QString dataDirectory = {});

    bool initialize(ErrorPtr* error) override;
    void configureBackupFileURL();

    // What the restore of this start did: the number of bookmarks restored, or none when none ran.
    std::optional<qsizetype> restoredBookmarkCount() const { return m_restoredBookmarkCount; }
    ErrorPtr restoreError() const { return m_restoreError; }
    // The unrestored backup's new path when the restore failed and the file was moved aside.
    QString setAsideBackupPath() const { return m_setAsideBackupPath; }

private:
    void restoreBackup();

    std::function<bool()> m_needsRestoreBackup;
    QString m_dataDirectory;
    std::optional<qsizetype> m_restoredBookmarkCount;
    ErrorPtr m_restoreError;
    QString m_setAsideBackupPath;
};
