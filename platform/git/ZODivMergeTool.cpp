#include "ZODivMergeTool.h"

#include "ZODivExternalToolRun.h"

ZODivMergeTool::ZODivMergeTool(ZODivRepository repository, QString mergeToolName)
    : m_repository(std::move(repository))
    , m_mergeToolName(std::move(mergeToolName))
{
}

std::optional<bool>
ZODivMergeTool::launchForFilePath(const QString& filePath, bool keepsBackup,
                                  const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                  ErrorPtr* error) const
{
    // The stages go to the private TMPDIR, not beside the file in the working tree.
    GitArguments arguments{QStringLiteral("-c"),
                           QStringLiteral("mergetool.writeToTemp=true"),
                           QStringLiteral("-c"),
                           QStringLiteral("mergetool.keepBackup=") +
                               (keepsBackup ? QStringLiteral("true") : QStringLiteral("false")),
                           QStringLiteral("mergetool"),
                           QStringLiteral("--no-prompt"),
                           QStringLiteral("--tool=") + m_mergeToolName};
    arguments.addPath(filePath);
    // git resolves the path only when the tool ended with 0; its message says why otherwise.
    const std::optional<GitRunResult> result = ZODivExternalToolRun::run(
        m_repository, arguments, [](const GitRunResult& run) { return run.exitStatus != 0; },
        cancellationToken, error, filePath);
    if (!result)
        return std::nullopt;
    return true;
}
