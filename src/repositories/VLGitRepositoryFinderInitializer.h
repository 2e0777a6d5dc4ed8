#pragma once

#include "NotificationCenter.h"
#include "VLApplicationInitializing.h"

#include <QStringList>

inline constexpr char VLUserDefaultsRepositoryFinderInitialized[] =
    "VLUserDefaultsRepositoryFinderInitialized";
// Whether repositories on disk are searched for in the background (registered true).
inline constexpr char VLUserDefaultsQuickOpenEnabled[] = "VLUserDefaultsQuickOpenEnabled";

// Start-up step of the repository finder: once per account the default folders of the home
// folder become ignored paths; then the shared finder is configured from the ignored paths, tells
// the repository cache what it finds, searches afresh whenever the paths change while quick open
// is on, and starts and stops with that switch. At quit it stops and its work ends before the
// store closes.
class VLGitRepositoryFinderInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
    void uninitialize() override;
    // At launch, once the chain has run.
    static void startSharedFinderIfEnabled();

    // The videos, music, pictures and downloads folders, the trash and "~/go", those that are not
    // the home folder itself.
    static QStringList makeDefaultExcludeDirectoryPathsInHomeFolder();
    // Configures the shared finder with the shared config from the paths manager's ignored paths.
    static void configureSharedFinder();

private:
    ObserverToken m_pathsObserver;
    ObserverToken m_enabledObserver;
};
