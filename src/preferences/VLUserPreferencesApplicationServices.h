#pragma once

#include "Error.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

// What the preference panes use of the application shell, which sits above them: its updates
// controller, command-line tool controller and help pages. The shell fills it at start; a pane
// whose service is missing offers nothing for it. Main thread only.
class VLUserPreferencesApplicationServices {
public:
    struct ReleaseChannel {
        QString name;
        QString displayTitle;
    };

    static VLUserPreferencesApplicationServices& shared();

    // Updates: the channels in their order, the keys their choices are stored under, the last check.
    std::function<QList<ReleaseChannel>()> releaseChannels;
    QString releaseChannelKey;
    QString checkIntervalKey;
    std::function<QDateTime()> lastUpdateCheckDate;

    // The command-line tool.
    std::function<bool()> isCommandLineToolInstalled;
    std::function<QString()> commandLineToolInstallationPath;
    // The handler runs on the main queue.
    std::function<void(std::function<void(bool needsUpdate)> completionHandler)> checkCommandLineToolVersion;
    std::function<bool(ErrorPtr* error)> installCommandLineTool;
    std::function<bool(ErrorPtr* error)> updateCommandLineTool;
    std::function<bool(ErrorPtr* error)> uninstallCommandLineTool;

    std::function<void(const QString& path)> openHelpPage;
};
