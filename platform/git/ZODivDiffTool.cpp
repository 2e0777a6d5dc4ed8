#include "ZODivDiffTool.h"

#include "ZODivExternalToolRun.h"

ZODivDiffTool::ZODivDiffTool(ZODivRepository repository, QString diffToolName)
    : m_repository(std::move(repository))
    , m_diffToolName(std::move(diffToolName))
{
}

std::optional<int> ZODivDiffTool::launchWithRevisions(
    const QStringList& revisions, const QStringList& filePaths, unsigned options,
    const std::shared_ptr<GitCancellationToken>& cancellationToken, ErrorPtr* error) const
{
    // "--no-prompt": git would ask before each file on a terminal nobody sees.
    GitArguments arguments{QStringLiteral("--literal-pathspecs"), QStringLiteral("difftool"),
                           QStringLiteral("--no-prompt"), QStringLiteral("--tool=") + m_diffToolName};
    arguments.addIf(options & DirectoryDiff, QStringLiteral("--dir-diff"));
    arguments.addIf(options & Cached, QStringLiteral("--cached"));
    arguments.addRevisions(revisions);
    arguments.addPaths(filePaths);
    // git reports the tool's own failure with the tool's code and its own message; a signal or
    // a code with a message of git's own is a failure to show.
    const std::optional<GitRunResult> result = ZODivExternalToolRun::run(
        m_repository, arguments,
        [](const GitRunResult& run) { return run.exitStatus != 0 && !run.standardError.trimmed().isEmpty(); },
        cancellationToken, error);
    if (!result)
        return std::nullopt;
    return result->exitStatus;
}
