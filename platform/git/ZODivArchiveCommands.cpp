#include "ZODivArchiveCommands.h"

#include "GitArguments.h"
#include "ZODivRepositoryCommand.h"

namespace ZODivArchiveCommands {

bool archiveRevision(const ZODivRepository& repository, const QString& commitHash, const QString& format,
                     const QString& outputPath, ErrorPtr* error, const QStringList& filePaths)
{
    // The paths are a tree's entries, named as they are: "*" or "[ab].txt" is no pattern here.
    GitArguments arguments{QStringLiteral("--literal-pathspecs"), QStringLiteral("archive"),
                           QStringLiteral("--format=") + format, QStringLiteral("--output=") + outputPath};
    arguments.addCommitHash(commitHash);
    if (!filePaths.isEmpty())
        arguments.addPaths(filePaths);
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::GitDirectory, error)
        .has_value();
}

} // namespace ZODivArchiveCommands
