#include "ZODivCommit.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

std::optional<bool> ZODivCommit::canMergeRevision(const QString& revision, const QString& intoRevision,
                                                  const ZODivRepository& repository, ErrorPtr* error)
{
    // merge-tree takes its commits only positionally: they go in as full hashes.
    const std::optional<QString> source = ZODivRepositoryCommand::commitHashForRevision(repository, revision, error);
    const std::optional<QString> target =
        source ? ZODivRepositoryCommand::commitHashForRevision(repository, intoRevision, error) : std::nullopt;
    if (!source || !target)
        return std::nullopt;
    // The merge is made in the object store only; the working tree and index stay as they are.
    const GitArguments arguments{QStringLiteral("merge-tree"), QStringLiteral("--write-tree"),
                                 QStringLiteral("--no-messages"), *target, *source};
    const std::optional<GitRunRequest> request =
        ZODivRepositoryCommand::request(repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return std::nullopt;
    const GitRunResult result = GitRunner::run(*request);
    // Exit 1 is a merge with conflicts; anything else but 0 is a failure (git before 2.38 knows no
    // --write-tree).
    if (result.started && !result.cancelled && (result.exitStatus == 0 || result.exitStatus == 1))
        return result.exitStatus == 0;
    setError(error, ZODivErrorClassifier::errorForRun(*request, result));
    return std::nullopt;
}
