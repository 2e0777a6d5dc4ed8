/*
 * Builds a compare tool either from a definition's keys or from a name in git's configuration, and
 * looks up on this computer what a definition refers to. Only the first kind is resolved; the
 * second carries a git tool name, which by itself makes it count as available and usable.
 */
#include "VLCompareTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

VLCompareTool VLCompareTool::compareToolWithConfiguration(const QVariantMap& configuration,
                                                          const QStringList& searchPaths)
{
    VLCompareTool tool;
    tool.identifier = configuration.value(QStringLiteral("Identifier")).toString();
    tool.displayName = configuration.value(QStringLiteral("DisplayName")).toString();
    tool.applicationName = configuration.value(QStringLiteral("ApplicationName")).toString();
    tool.applicationIdentifier = configuration.value(QStringLiteral("ApplicationIdentifier")).toString();
    tool.launchScript = configuration.value(QStringLiteral("LaunchScript")).toString();
    tool.supportsMerge = configuration.value(QStringLiteral("SupportsMergeTool")).toBool();
    tool.supportsDiffChangeset = configuration.value(QStringLiteral("SupportsDiffChangeset")).toBool();
    // Must come after the fields are filled: the lookup reads the application name and the launch
    // script.
    tool.resolve(searchPaths);
    return tool;
}

VLCompareTool VLCompareTool::compareToolDefinedInGitConfiguration(const QString& gitToolName,
                                                                  bool supportsMerge)
{
    VLCompareTool tool;
    // The prefix keeps a git tool's identifier apart from a definition's when both share a name.
    tool.identifier = QString::fromLatin1(GitConfigurationIdentifierPrefix) + gitToolName;
    tool.displayName =
        QCoreApplication::translate("VLCompareTool", "%1 (Git configuration)").arg(gitToolName);
    tool.gitToolName = gitToolName;
    tool.supportsMerge = supportsMerge;
    tool.supportsDiffChangeset = true;
    return tool;
}

void VLCompareTool::resolve(const QStringList& searchPaths)
{
    // Detection runs nothing: a program of that name on PATH is enough.
    applicationPath = applicationName.isEmpty() ? QString() : QStandardPaths::findExecutable(applicationName);
    // Cleared first, so a script removed since the last lookup does not leave its old path behind.
    fullLaunchScriptPath.clear();
    // A script name is one file name: no folder may be left through it.
    if (!launchScript.isEmpty() && !launchScript.contains(QLatin1Char('/')))
        for (const QString& folder : searchPaths) {
            // The loop goes on after a hit, so a script in a later folder replaces one of the same
            // name from an earlier folder.
            const QFileInfo script(QDir(folder).filePath(launchScript));
            if (script.isFile() && script.isExecutable())
                fullLaunchScriptPath = script.absoluteFilePath();
        }
}
