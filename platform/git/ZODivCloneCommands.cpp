#include "ZODivCloneCommands.h"

#include "GitArguments.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRemoteCommands.h"
#include "ZODivRepositoryCommand.h"

#include <QFile>
#include <QUrl>
#include <tuple>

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

void addSVNLayoutArguments(GitArguments& arguments, const ZODivCloneCommands::SVNCloneOptions& options)
{
    if (options.usesStandardDirectoryLayout) {
        arguments.add(QStringLiteral("--stdlayout"));
        return;
    }
    for (const QString& directory : options.trunkDirectories)
        arguments.add(QStringLiteral("--trunk=") + directory);
    for (const QString& directory : options.branchesDirectories)
        arguments.add(QStringLiteral("--branches=") + directory);
    for (const QString& directory : options.tagsDirectories)
        arguments.add(QStringLiteral("--tags=") + directory);
}

void addSVNRemoteArguments(GitArguments& arguments, const QString& remoteURL)
{
    // git-svn names its remote "svn" but files its branches under "origin/" unless told, where a Git
    // remote named origin added later would take them for its own (and prune them).
    arguments.add(QStringLiteral("--prefix=svn/"));
    // git-svn keeps the URL's user in the clone's configuration, but logs in as it only when told.
    if (const QString userName = QUrl(remoteURL).userName(); !userName.isEmpty())
        arguments.add(QStringLiteral("--username=") + userName);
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
    GitRunRequest request = ZODivRepositoryCommand::requestOutsideRepositories(arguments);
    // A global `git lfs install` filters every clone: without this an unticked "Download Git LFS
    // files" downloaded them all the same, also into the submodules (they inherit the environment).
    if (!options.usesLFS)
        request.environment.insert(QStringLiteral("GIT_LFS_SKIP_SMUDGE"), QStringLiteral("1"));
    return request;
}

GitRunRequest gitSVNCloneRequest(const QString& remoteURL, const QString& localPath,
                                 const SVNCloneOptions& options)
{
    GitArguments arguments{QStringLiteral("svn"), QStringLiteral("clone")};
    addSVNLayoutArguments(arguments, options);
    if (!options.revisionRange.isEmpty())
        arguments.add(QStringLiteral("-r")).add(options.revisionRange);
    addSVNRemoteArguments(arguments, remoteURL);
    arguments.addPathBytes({remoteURL.toUtf8(), QFile::encodeName(localPath)});
    return ZODivRepositoryCommand::requestOutsideRepositories(arguments);
}

QList<GitRunRequest> gitSVNCloneRequests(const QString& remoteURL, const QString& localPath,
                                         const SVNCloneOptions& options)
{
    const bool hasSeveralFolders =
        !options.usesStandardDirectoryLayout &&
        (options.branchesDirectories.size() > 1 || options.tagsDirectories.size() > 1);
    if (!hasSeveralFolders)
        return {gitSVNCloneRequest(remoteURL, localPath, options)};
    // The folders' own mappings name them as typed, relative to the URL: git-svn would otherwise
    // move the URL up to the repository's root and the folders under it.
    GitArguments arguments{QStringLiteral("svn"), QStringLiteral("init"),
                           QStringLiteral("--no-minimize-url")};
    addSVNLayoutArguments(arguments, options);
    addSVNRemoteArguments(arguments, remoteURL);
    arguments.addPathBytes({remoteURL.toUtf8(), QFile::encodeName(localPath)});
    QList<GitRunRequest> requests{ZODivRepositoryCommand::requestOutsideRepositories(arguments)};
    const auto inClone = [&localPath](QStringList commandArguments) {
        GitRunRequest request;
        request.arguments = std::move(commandArguments);
        request.workingDirectoryPath = localPath;
        return request;
    };
    for (const auto& [key, folders, refs] :
         {std::tuple{QStringLiteral("svn-remote.svn.branches"), options.branchesDirectories,
                     QStringLiteral("refs/remotes/svn/")},
          std::tuple{QStringLiteral("svn-remote.svn.tags"), options.tagsDirectories,
                     QStringLiteral("refs/remotes/svn/tags/")}}) {
        if (folders.size() < 2)
            continue;
        requests.append(inClone({QStringLiteral("config"), QStringLiteral("--unset-all"), key}));
        for (const QString& folder : folders)
            requests.append(inClone({QStringLiteral("config"), QStringLiteral("--add"), QStringLiteral("--"),
                                     key, ZODivSVNLayout::folderMapping(folder, refs)}));
    }
    QStringList fetch{QStringLiteral("svn"), QStringLiteral("fetch")};
    if (const QString userName = QUrl(remoteURL).userName(); !userName.isEmpty())
        fetch.append(QStringLiteral("--username=") + userName);
    requests.append(inClone(fetch));
    return requests;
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
