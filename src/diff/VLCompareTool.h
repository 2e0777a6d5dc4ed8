#pragma once

#include <QString>
#include <QVariantMap>

// One external diff or merge tool of the definitions ("CompareTools.plist"), resolved against this
// computer: its program found on PATH by name, its launch script in the definition folders. A
// tool without either is still listed; launching it fails with the reason. Or a tool the user
// defined in git's configuration ("difftool.<name>.cmd", "mergetool.<name>.cmd"), which git runs
// under its own name with the user's command. A plain value.
class VLCompareTool {
public:
    // From one definition's keys; absent strings are empty, absent booleans false.
    static VLCompareTool compareToolWithConfiguration(const QVariantMap& configuration,
                                                      const QStringList& searchPaths);
    static constexpr char GitConfigurationIdentifierPrefix[] = "git:";
    // Identified as "git:<name>"; run file by file, since the user's command may not take folders.
    static VLCompareTool compareToolDefinedInGitConfiguration(const QString& gitToolName, bool supportsMerge);

    QString identifier;
    QString displayName;
    QString applicationName;       // the program, looked up on PATH
    QString applicationIdentifier; // the desktop entry whose icon stands for it
    QString launchScript;          // file name, relative to a definitions folder
    bool supportsMerge = false;
    bool supportsDiffChangeset = false;
    // The name git knows a tool of its configuration by; empty for a tool of the definitions.
    QString gitToolName;

    // Looks the program and the script up again: either may have been installed or removed since.
    void resolve(const QStringList& searchPaths);

    // A command of git's configuration is the user's own: nothing of it is looked up.
    bool isAvailable() const { return !gitToolName.isEmpty() || !applicationPath.isEmpty(); }
    bool isUsable() const
    {
        return !gitToolName.isEmpty() || (isAvailable() && !fullLaunchScriptPath.isEmpty());
    }
    QString applicationPath;
    // The executable script in the last folder that holds one; empty when none does.
    QString fullLaunchScriptPath;
};
