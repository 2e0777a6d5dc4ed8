#include "VLCompareTool.h"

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
    // Detection runs nothing: a program of that name on PATH is enough.
    if (!tool.applicationName.isEmpty())
        tool.applicationPath = QStandardPaths::findExecutable(tool.applicationName);
    // A script name is one file name: no folder may be left through it.
    if (!tool.launchScript.isEmpty() && !tool.launchScript.contains(QLatin1Char('/')))
        for (const QString& folder : searchPaths) {
            const QFileInfo script(QDir(folder).filePath(tool.launchScript));
            if (script.isFile() && script.isExecutable())
                tool.fullLaunchScriptPath = script.absoluteFilePath();
        }
    return tool;
}
