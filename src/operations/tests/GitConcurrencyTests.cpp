/*
 * Sends 8 writing and 48 reading operations through one repository queue and then checks that no
 * git command failed, that no commit is missing and that the repository passes fsck. Each
 * operation names the group it touches and whether it writes, and its body starts real git
 * processes. Failures are collected under a mutex and are examined only after every operation has
 * finished.
 */
#include "OperationTestSupport.h"
#include "TemporaryRepository.h"
#include "VLGitRepositoryQueue.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct GitResult {
    // A git that crashed also yields -1, so it counts as failed like any other nonzero code.
    int exitCode = -1;
    QByteArray output;
};

// Starts git directly with QProcess and blocks the calling thread until it ends. With
// optionalLocks false, GIT_OPTIONAL_LOCKS=0 keeps commands such as git status from taking the
// index lock just to save a refreshed index.
GitResult runGit(const QString& folder, const QStringList& arguments, bool optionalLocks = true)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GIT_AUTHOR_NAME"), QStringLiteral("Test"));
    environment.insert(QStringLiteral("GIT_AUTHOR_EMAIL"), QStringLiteral("test@example.com"));
    environment.insert(QStringLiteral("GIT_COMMITTER_NAME"), QStringLiteral("Test"));
    environment.insert(QStringLiteral("GIT_COMMITTER_EMAIL"), QStringLiteral("test@example.com"));
    if (!optionalLocks)
        environment.insert(QStringLiteral("GIT_OPTIONAL_LOCKS"), QStringLiteral("0"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    // Error output is read together with normal output, so a failure message includes what git
    // said.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("git"), arguments);
    // The -1 means no time limit; the default would give up after 30 seconds.
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

} // namespace

TEST(GitConcurrency, readsAndCommitsThroughOneRepositoryQueueLeaveTheRepositorySound)
{
    TemporaryRepository temporary;
    const QString path = temporary.makeRepository();
    TestStore store;
    const auto repository = store.makeRepository(path);
    const auto queue = VLGitRepositoryQueue::sharedQueueForRepository(repository);
    const VLGitRepositoryDescriptor descriptor(*repository);
    const QString workingTree = QString::fromLatin1(VLGitOperationGroupWorkingTree);
    const QString history = QString::fromLatin1(VLGitOperationGroupHistory);

    constexpr int Writes = 8;
    constexpr int CommitsPerWrite = 3;
    constexpr int ReadsPerWrite = 6;
    std::mutex failuresMutex;
    QStringList failures;
    auto git = [&](const QStringList& arguments, bool optionalLocks = true) {
        const GitResult result = runGit(path, arguments, optionalLocks);
        if (result.exitCode != 0) {
            // Operation bodies may run on several threads at once, and QStringList has no locking
            // of its own.
            std::lock_guard lock(failuresMutex);
            failures.append(arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                            QString::fromUtf8(result.output));
        }
    };
    QList<std::shared_ptr<ProbeOperation>> operations;
    for (int i = 0; i < Writes; ++i) {
        // `git status` refreshes the index, so like the status load it counts as a working-tree write.
        operations.append(std::make_shared<ProbeOperation>(
            store.context(), descriptor, QStringList{workingTree}, true, [&, i](ProbeOperation&) {
                for (int k = 0; k < CommitsPerWrite; ++k) {
                    // The name contains both counters, for example "file2-1.txt", so each round
                    // adds a new file and the commit is never empty.
                    temporary.writeFile(QStringLiteral("repo/file%1-%2.txt").arg(i).arg(k),
                                        QByteArray::number(k));
                    git({QStringLiteral("add"), QStringLiteral("--all")});
                    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"),
                         QStringLiteral("commit %1.%2").arg(i).arg(k)});
                    git({QStringLiteral("status"), QStringLiteral("--porcelain=v2")});
                }
            }));
        for (int j = 0; j < ReadsPerWrite; ++j) {
            // Even values of j read the history and odd ones the working tree, three of each for
            // every writer.
            const bool historyRead = j % 2 == 0;
            operations.append(std::make_shared<ProbeOperation>(
                store.context(), descriptor, QStringList{historyRead ? history : workingTree}, false,
                [&, historyRead](ProbeOperation&) {
                    if (historyRead)
                        git({QStringLiteral("log"), QStringLiteral("--oneline"), QStringLiteral("-n"),
                             QStringLiteral("5")});
                    else
                        git({QStringLiteral("status"), QStringLiteral("--porcelain=v2")}, false);
                }));
        }
    }
    for (const auto& operation : operations)
        queue->enqueueOperation(operation, nullptr);
    // The bodies use the test's locals by reference, so all must end before the test returns. From
    // here on failures can be read without the mutex.
    for (const auto& operation : operations)
        operation->waitUntilFinished();

    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // 8 writers × 3 commits, plus the commit that makeRepository() made, gives 25.
    EXPECT_EQ(runGit(path, {QStringLiteral("rev-list"), QStringLiteral("--count"), QStringLiteral("HEAD")})
                  .output.trimmed(),
              QByteArray::number(Writes * CommitsPerWrite + 1));
    const GitResult fsck = runGit(path, {QStringLiteral("fsck"), QStringLiteral("--strict")});
    EXPECT_EQ(fsck.exitCode, 0) << fsck.output.toStdString();
    // A lock file left behind would make later git commands that write the index fail.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("/.git/index.lock")));
}
