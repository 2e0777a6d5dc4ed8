#include "ZODivDiffTool.h"

#include "Error.h"
#include "ZODivError.h"
#include "ZODivExternalToolRun.h"
#include "ZODivRepositoryCommand.h"

ZODivDiffTool::ZODivDiffTool(ZODivRepository repository, QString diffToolName)
    : m_repository(std::move(repository))
    , m_diffToolName(std::move(diffToolName))
{
}

bool ZODivDiffTool::launchWithRevisions(const QStringList& revisions, const QStringList& filePaths,
                                        unsigned options,
                                        const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                        ErrorPtr* error) const
{
    // "--no-prompt": git would ask before each file on a terminal nobody sees. "--trust-exit-code":
    // git would end with 0 after a tool that failed, and the failure would go unseen.
    GitArguments arguments{QStringLiteral("--literal-pathspecs"), QStringLiteral("difftool"),
                           QStringLiteral("--no-prompt"), QStringLiteral("--trust-exit-code"),
                           QStringLiteral("--tool=") + m_diffToolName};
    arguments.addIf(options & DirectoryDiff, QStringLiteral("--dir-diff"));
    arguments.addIf(options & Cached, QStringLiteral("--cached"));
    arguments.addRevisions(revisions);
    arguments.addPaths(filePaths);
    // A tool that failed ends git with its code, or with git's own after "external diff died";
    // either is a failure to show, with what the tool and git said.
    return ZODivExternalToolRun::run(
               m_repository, arguments, [](const GitRunResult& run) { return run.exitStatus != 0; },
               cancellationToken, error)
        .has_value();
}

std::optional<QString> ZODivDiffTool::baseRevision(ErrorPtr* error) const
{
    ErrorPtr headError;
    if (const std::optional<QString> head =
            ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), &headError))
        return head;
    if (!headError || !headError->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision))) {
        setError(error, headError);
        return std::nullopt;
    }
    // The empty tree's name depends on the repository's hash; hashing writes nothing.
    const std::optional<QByteArray> emptyTree =
        ZODivRepositoryCommand::outputOfRun(m_repository,
                                            GitArguments{QStringLiteral("hash-object"), QStringLiteral("-t"),
                                                         QStringLiteral("tree"), QStringLiteral("/dev/null")},
                                            ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!emptyTree)
        return std::nullopt;
    return QString::fromLatin1(emptyTree->trimmed());
}
