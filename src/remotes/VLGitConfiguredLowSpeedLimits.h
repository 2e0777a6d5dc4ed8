#pragma once

#include <QMap>
#include <QString>

// curl's low-speed limits of a remote command, as the user's git configuration gives them for the
// URL (http.lowSpeedLimit, http.lowSpeedTime, http.<url>.* included). git ranks the variables
// Velto sets for a silent server above its configuration, so the user's own limits went unused.
class VLGitConfiguredLowSpeedLimits {
public:
    // Each limit the environment sets takes the configuration's value where it has one. The lookup
    // runs in folderPath (a repository's folder, whose configuration applies), else outside any
    // repository. Runs git: never on the main thread.
    static void applyTo(QMap<QString, QString>& environment, const QString& url, const QString& folderPath);
};
