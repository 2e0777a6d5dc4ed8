#pragma once

#include <QString>
#include <QStringList>

// The command line that git hands to the shell for an external diff or merge tool.
class VLGitExternalToolCommand {
public:
    // The tool's path, then "$NAME" for each variable, each in double quotes and separated by
    // blanks. Within the path, what the shell would still expand inside double quotes is escaped,
    // so that any path stays one word.
    static QString commandWithToolPath(const QString& toolPath, const QStringList& variableNames);
};
