#pragma once

#include "VLApplicationInitializing.h"

#include <QString>
#include <functional>

inline constexpr char VLUserDefaultsUserProfilesInitialized[] = "VLUserDefaultsUserProfilesInitialized";

// Start-up step of the user profiles: the backup location, the restore after a rebuilt store, and
// once a first profile of the global identity. Answers true; errors only travel out.
class VLGitUserProfilesInitializer : public VLApplicationInitializing {
public:
    // needsRestoreBackup answers whether the store was rebuilt empty at this start; the folder
    // holds the backup (empty: the application data folder).
    explicit VLGitUserProfilesInitializer(std::function<bool()> needsRestoreBackup,
                                          QString dataDirectory = {});

    bool initialize(ErrorPtr* error) override;

private:
    bool createInitialProfileIfRequired(ErrorPtr* error);

    std::function<bool()> m_needsRestoreBackup;
    QString m_dataDirectory;
};
