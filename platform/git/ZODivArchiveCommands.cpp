#include "ZODivArchiveCommands.h"

#include "GitArguments.h"
#include "ZODivRepositoryCommand.h"

namespace ZODivArchiveCommands {

bool archiveRevision(const ZODivRepository& repository, const QString& commitHash, const QString& format,
                     const QString& outputPath, ErrorPtr* error, const QStringList& filePaths)
{
    GitArguments arguments{QStringLiteral("archive"), QStringLiteral("--format=") + format,
                           QStringLiteral("--output=") + outputPath};
    arguments.addCommitHash(commitHash);
    if (!filePaths.isEmpty())
        arguments.addPaths(filePaths);
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::GitDirectory, error)
        .has_value();
}

} // namespace ZODivArchiveCommands
