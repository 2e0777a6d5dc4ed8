/*
 * Builds a history list's `git log` command, times it through GitRunner with the output counted
 * only after the clock is read, and makes the large repositories it can run on. A repository is
 * built by plain git processes in a temporary folder and reused for as long as its mark file
 * exists.
 */
#include "BenchHistoryLog.h"

#include "GitRunner.h"
#include "ZODivCommitStreamParser.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>

GitArguments BenchHistoryLog::listLogArguments(const QStringList& revisions, const QStringList& filePaths,
                                               bool isDateOrder, std::optional<int> limit)
{
    GitArguments arguments{"--literal-pathspecs",
                           "log",
                           "-z",
                           "--no-color",
                           "--no-show-signature",
                           "--decorate=full",
                           "--encoding=UTF-8",
                           ZODivCommitStreamParser::format()};
    arguments.addIf(isDateOrder, QStringLiteral("--date-order"));
    if (limit)
        arguments.add(QStringLiteral("--max-count=%1").arg(*limit));
    arguments.add(QStringList{"--no-follow", "--basic-regexp"});
    for (const QString& revision : revisions) {
        // Options such as "--branches" must reach git as options, so only the other entries go
        // through addRevision().
        if (revision.startsWith(QLatin1String("--")))
            arguments.add(revision);
        else
            arguments.addRevision(revision);
    }
    arguments.addPaths(filePaths);
    return arguments;
}

double BenchHistoryLog::seconds(const QString& repositoryPath, const GitArguments& arguments, qint64* commits)
{
    // The bench's own run, timed here, not the app's.
    const GitRunner::MainThreadPermission permission;
    ErrorPtr error;
    std::optional<GitRunRequest> request =
        ZODivRepositoryCommand::request(ZODivRepository::repositoryWithPath(repositoryPath), arguments,
                                        ZODivRepositoryCommand::Scope::GitDirectory, &error);
    if (!request)
        return 0;
    request->isBackgroundRead = true;
    qint64 count = 0;
    ZODivCommitStreamParser counter([&count](const ZODivCommit&) { ++count; });
    // Counted after the timed run, so that the figure is git's alone.
    QByteArray output;
    // The handler runs inside the timed span, so it does no more than append the chunk, or drop it
    // when no count is wanted.
    request->standardOutputHandler = [&output, commits](const QByteArray& chunk) {
        if (commits)
            output += chunk;
    };
    QElapsedTimer timer;
    timer.start();
    GitRunner::run(*request);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (commits) {
        counter.feed(output);
        counter.finish(nullptr);
        *commits = count;
    }
    return seconds;
}

QString BenchHistoryLog::cachedRepository(const QString& name, const std::function<QByteArray()>& stream)
{
    const QString path = QDir::temp().filePath(QStringLiteral("velto-bench-history/") + name);
    // The mark is written last, so a folder left by an interrupted build has none and is wiped and
    // made again. It records nothing about the stream: a changed stream needs a new name, or the
    // old repository is returned.
    const QString madeMark = path + QStringLiteral("/.git/velto-bench-made");
    if (QFile::exists(madeMark))
        return path;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    const auto git = [&path](const QStringList& arguments, const QByteArray& input) {
        QProcess process;
        process.setWorkingDirectory(path);
        process.start(QStringLiteral("git"), arguments);
        process.write(input);
        // fast-import reads until its input ends, so the channel has to be closed before the wait;
        // -1 lifts the default time limit, which a large import could exceed.
        process.closeWriteChannel();
        return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };
    std::printf("making %s ...\n", qPrintable(path));
    // Each step runs only if the one before succeeded, and the stream is not generated when init
    // fails. fast-import writes objects and refs but no files, so the checkout fills the working
    // tree; the stream must therefore create main.
    if (!git({"init", "-q", "-b", "main"}, {}) || !git({"fast-import", "--quiet"}, stream()) ||
        !git({"checkout", "-q", "main"}, {}))
        return {};
    QFile mark(madeMark);
    return mark.open(QIODevice::WriteOnly) ? path : QString();
}
