#include "ZODivCloneCommands.h"

#include "GitArguments.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <QFile>
#include <QUrl>

namespace {

// git-svn's clone runs git init, whose advice on the initial branch's name comes before anything
// the clone does; a failed clone's output starts where it went wrong instead.
QByteArray withoutLeadingAdvice(const QByteArray& errorOutput)
{
    qsizetype start = 0;
    while (errorOutput.sliced(start).startsWith("hint:")) {
        const qsizetype end = errorOutput.indexOf('\n', start);
        if (end < 0)
            return {};
        start = end + 1;
    }
    return errorOutput.sliced(start);
}

} // namespace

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
    // git-svn names its remote "svn" but files its branches under "origin/" unless told, where a Git
    // remote named origin added later would take them for its own (and prune them).
    arguments.add(QStringLiteral("--prefix=svn/"));
    // git-svn keeps the URL's user in the clone's configuration, but logs in as it only when told.
    if (const QString userName = QUrl(remoteURL).userName(); !userName.isEmpty())
        arguments.add(QStringLiteral("--username=") + userName);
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
    const auto appendLines = [&progress, &progressHandler](const QByteArray& lines) {
        if (lines.isEmpty())
            return;
        progress.appendOutput(lines);
        if (progressHandler)
            progressHandler(progress);
    };
    QByteArray unfinishedErrorLine;
    request.standardErrorHandler = [&](const QByteArray& chunk) {
        appendLines(ZODivCommandProgress::takeWholeLines(chunk, unfinishedErrorLine));
    };
    // git-svn's clone tells the revisions it brings on standard output, and nothing on standard
    // error while it fetches them; its lines join the progress too.
    QByteArray standardOutput;
    QByteArray unfinishedOutputLine;
    request.standardOutputHandler = [&](const QByteArray& chunk) {
        standardOutput += chunk;
        appendLines(ZODivCommandProgress::takeWholeLines(chunk, unfinishedOutputLine));
    };
    GitRunResult result = GitRunner::run(request);
    appendLines(unfinishedOutputLine);
    appendLines(unfinishedErrorLine);
    result.standardOutput = std::move(standardOutput);
    result.standardError = withoutLeadingAdvice(result.standardError);
    return ZODivErrorClassifier::errorForRun(request, result);
}

} // namespace ZODivCloneCommands
