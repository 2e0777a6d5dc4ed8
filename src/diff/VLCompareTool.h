#pragma once

#include <QString>
#include <QVariantMap>

// One external diff or merge tool of the definitions ("CompareTools.plist"), resolved against this
// computer: its program found on PATH by name, its launch script in the definition folders. A
// tool without either is still listed; launching it fails with the reason. A plain value.
class VLCompareTool {
public:
    // From one definition's keys; absent strings are empty, absent booleans false.
    static VLCompareTool compareToolWithConfiguration(const QVariantMap& configuration,
                                                      const QStringList& searchPaths);

    QString identifier;
    QString displayName;
    QString applicationName;       // the program, looked up on PATH
    QString applicationIdentifier; // the desktop entry whose icon stands for it
    QString launchScript;          // file name, relative to a definitions folder
    bool supportsMerge = false;
    bool supportsDiffChangeset = false;

    // Looks the program and the script up again: either may have been installed or removed since.
    void resolve(const QStringList& searchPaths);

    bool isAvailable() const { return !applicationPath.isEmpty(); }
    QString applicationPath;
    // The executable script in the last folder that holds one; empty when none does.
    QString fullLaunchScriptPath;
};
