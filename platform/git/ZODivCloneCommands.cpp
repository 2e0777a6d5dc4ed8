#include "ZODivCloneCommands.h"

#include "GitArguments.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <QFile>

namespace ZODivCloneCommands {

GitRunRequest gitCloneRequest(const QString& remoteURL, const QString& localPath,
                              const GitCloneOptions& options)
{
    GitArguments arguments{};
    if (options.usesLFS) {
        for (const char* setting :
             {"filter.lfs.smudge=git-lfs smudge -- %f", "filter.lfs.process=git-lfs filter-process",
              "filter.lfs.clean=git-lfs clean -- %f", "filter.lfs.required=true"})
            arguments.add(QStringLiteral("-c")).add(QString::fromLatin1(setting));
    }
    arguments.add(QStringLiteral("clone")).add(QStringLiteral("--progress"));
    arguments.addIf(options.isBare, QStringLiteral("--bare"));
    arguments.addIf(options.initializesSubmodules, QStringLiteral("--recurse-submodules"));
    arguments.addPathBytes({remoteURL.toUtf8(), QFile::encodeName(localPath)});
    return ZODivRepositoryCommand::requestOutsideRepositories(arguments);
}

GitRunRequest gitSVNCloneRequest(const QString& remoteURL, const QString& localPath,
                                 const SVNCloneOptions& options)
{
    GitArguments arguments{QStringLiteral("svn"), QStringLiteral("clone")};
    if (options.usesStandardDirectoryLayout) {
        arguments.add(QStringLiteral("--stdlayout"));
    } else {
        for (const QString& directory : options.trunkDirectories)
            arguments.add(QStringLiteral("--trunk=") + directory);
        for (const QString& directory : options.branchesDirectories)
            arguments.add(QStringLiteral("--branches=") + directory);
        for (const QString& directory : options.tagsDirectories)
            arguments.add(QStringLiteral("--tags=") + directory);
    }
    if (!options.revisionRange.isEmpty())
        arguments.add(QStringLiteral("-r")).add(options.revisionRange);
    arguments.addPathBytes({remoteURL.toUtf8(), QFile::encodeName(localPath)});
    return ZODivRepositoryCommand::requestOutsideRepositories(arguments);
}

GitRunRequest lfsInstallRequest(const QString& localPath)
{
    GitRunRequest request;
    request.arguments = {QStringLiteral("lfs"), QStringLiteral("install"), QStringLiteral("--local")};
    request.workingDirectoryPath = localPath;
    return request;
}

ErrorPtr runCloneRequest(GitRunRequest request, ZODivCommandProgress& progress,
                         const ProgressHandler& progressHandler)
{
    request.standardErrorHandler = [&progress, &progressHandler](const QByteArray& chunk) {
        progress.appendOutput(chunk);
        if (progressHandler)
            progressHandler(progress);
    };
    // git-svn's clone tells the revisions it brings on standard output, and nothing on standard
    // error while it fetches them; its whole lines join the progress.
    QByteArray standardOutput;
    QByteArray pendingOutputLine;
    request.standardOutputHandler = [&](const QByteArray& chunk) {
        standardOutput += chunk;
        pendingOutputLine += chunk;
        const qsizetype lastBreak = pendingOutputLine.lastIndexOf('\n');
        if (lastBreak < 0)
            return;
        progress.appendOutput(pendingOutputLine.first(lastBreak + 1));
        pendingOutputLine.remove(0, lastBreak + 1);
        if (progressHandler)
            progressHandler(progress);
    };
    GitRunResult result = GitRunner::run(request);
    result.standardOutput = std::move(standardOutput);
    return ZODivErrorClassifier::errorForRun(request, result);
}

} // namespace ZODivCloneCommands
