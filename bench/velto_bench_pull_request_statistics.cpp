// A pull request's statistics computed in the clone over a range made by `git fast-import`: head
// 10,000 commits ahead of its merge base with base (which moved on by 100), 1,000 files changed;
// the manager's command from its start to the values stored, against `git rev-list --count
// base..head` plus `git diff --numstat base...head` alone. Medians of five runs. Prints figures only.
#include "BenchStore.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestManager.h"
#include "VLServiceRepository.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

QByteArray commitBlock(const char* ref, int mark, int from, qint64 time, const QByteArray& files)
{
    const QByteArray stamp = QByteArray::number(time) + " +0000";
    const QByteArray subject = "Change " + QByteArray::number(mark);
    QByteArray text = "commit " + QByteArray(ref) + "\nmark :" + QByteArray::number(mark) +
                      "\nauthor Ada <ada@example.test> " + stamp + "\ncommitter Ada <ada@example.test> " + stamp +
                      "\ndata " + QByteArray::number(subject.size()) + "\n" + subject + "\n";
    if (from)
        text += "from :" + QByteArray::number(from) + "\n";
    return text + files + "\n";
}

QByteArray inlineFile(const QByteArray& path, const QByteArray& contents)
{
    return "M 644 inline " + path + "\ndata " + QByteArray::number(contents.size()) + "\n" + contents + "\n";
}

// Git alone, off the main thread as everywhere in the program; its output read and dropped.
double gitMilliseconds(const ZODivRepository& repository, const GitArguments& arguments)
{
    double milliseconds = 0;
    std::thread worker([&] {
        ErrorPtr error;
        std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
            repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, &error);
        if (!request)
            return;
        request->standardOutputHandler = [](const QByteArray&) {};
        QElapsedTimer timer;
        timer.start();
        GitRunner::run(*request);
        milliseconds = double(timer.nsecsElapsed()) / 1e6;
    });
    worker.join();
    return milliseconds;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;
    constexpr int CommitCount = 10000;
    constexpr int FileCount = 1000;
    TemporaryRepository temp;
    const qint64 start = 1767225600; // 2026-01-01
    QByteArray stream = commitBlock("refs/heads/main", 1, 0, start, inlineFile("README.md", "start\n"));
    for (int mark = 2; mark <= CommitCount + 1; ++mark)
        stream += commitBlock("refs/heads/topic", mark, mark - 1, start + mark * 60,
                              inlineFile("files/f" + QByteArray::number(mark % FileCount) + ".txt",
                                         "line\n" + QByteArray::number(mark) + "\n"));
    for (int mark = CommitCount + 2; mark <= CommitCount + 101; ++mark)
        stream += commitBlock("refs/heads/main", mark, mark == CommitCount + 2 ? 1 : mark - 1, start + mark * 60,
                              inlineFile("main.txt", QByteArray::number(mark)));
    const QString path = temp.makeRepositoryFromFastImport(stream);
    const ZODivRepository gitRepository = ZODivRepository::repositoryWithPath(path);
    const QString base = QString::fromLatin1(temp.git({"rev-parse", "main"}, "repo").trimmed());
    const QString head = QString::fromLatin1(temp.git({"rev-parse", "topic"}, "repo").trimmed());

    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    ErrorPtr error;
    const auto repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    const auto service = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitLab, context, &error);
    const auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    const auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
    auto origin = context.insert<VLGitRemote>();
    origin->setName(QStringLiteral("origin"));
    repository->addToMany(QStringLiteral("remotes"), origin);
    origin->setServiceRepository(tool);
    auto remoteMain = context.insert<VLGitRemoteBranch>();
    remoteMain->setFullRefName(QStringLiteral("refs/remotes/origin/main"));
    remoteMain->setCommitHash(base);
    origin->addToMany(QStringLiteral("branches"), remoteMain);
    auto pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
        QStringLiteral("1"), ada, 1, QDateTime::currentDateTimeUtc(), tool, context);
    pullRequest->setBranch(
        VLServicePullRequestBranch::servicePullRequestBranchWithRefName(QStringLiteral("topic"), head, ada, tool, context));
    pullRequest->setBaseBranch(
        VLServicePullRequestBranch::servicePullRequestBranchWithRefName(QStringLiteral("main"), QString(), nullptr, tool, context));
    context.save(&error);

    GitArguments count{QStringLiteral("rev-list"), QStringLiteral("--count")};
    count.addRevision(base + QStringLiteral("..") + head);
    GitArguments numstat{QStringLiteral("diff"), QStringLiteral("--numstat"), QStringLiteral("-z")};
    numstat.addRevision(base + QStringLiteral("...") + head);
    QList<double> gitRuns, commandRuns;
    VLServicePullRequestManager manager;
    for (int run = 0; run < 5; ++run) {
        gitRuns.append(gitMilliseconds(gitRepository, count) + gitMilliseconds(gitRepository, numstat));
        std::atomic<bool> cleared{false};
        manager.resetComputedPullRequestInformation(pullRequest, [&](const ErrorPtr&) { cleared = true; });
        pumpMainQueueUntil([&] { return cleared.load(); }, 60000);
        drainMainQueue();
        std::atomic<bool> done{false};
        QElapsedTimer timer;
        timer.start();
        manager.updateMissingPullRequestInformation(pullRequest, repository, [&](const ErrorPtr&) { done = true; });
        pumpMainQueueUntil([&] { return done.load(); }, 120000);
        drainMainQueue();
        commandRuns.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("range of %lld commits, %lld files, +%lld -%lld\n", qint64(pullRequest->numberOfCommits()),
                qint64(pullRequest->numberOfChangedFiles()), qint64(pullRequest->additions()),
                qint64(pullRequest->deletions()));
    std::printf("statistics command %.1f ms, git rev-list --count + git diff --numstat alone %.1f ms (%.2fx)\n",
                median(commandRuns), median(gitRuns), median(commandRuns) / median(gitRuns));
    return 0;
}
