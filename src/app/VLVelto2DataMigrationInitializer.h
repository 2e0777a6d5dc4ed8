#pragma once

#include "VLApplicationInitializing.h"

#include <QString>

// Carries data of the previous major version over once: its "CompareTools" folder, when the user
// has none yet, and its bookmarks backup, while the user's own tree is empty. ".migrated" in the data folder
// records that the step is done; "migration.lock" keeps a second instance from migrating at the same time. A
// folder is copied under a temporary name and renamed into place, so that no half-copied folder is ever taken
// for the user's own.
class VLVelto2DataMigrationInitializer : public VLApplicationInitializing {
public:
    // Folders default to the previous version's and this version's application data.
    explicit VLVelto2DataMigrationInitializer(QString previousDataDirectory = {}, QString dataDirectory = {});

    bool initialize(ErrorPtr* error) override;

private:
    bool migrateCompareTools(ErrorPtr* error) const;
    void migrateBookmarks() const;
    QString m_previousDataDirectory;
    QString m_dataDirectory;
};
