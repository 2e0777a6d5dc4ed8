// Figures of a pull request's Commits and Changeset tabs over a range made by `git fast-import`:
// the Commits list of 10,000 commits (base..head) from the reload to the rows applied, against
// `git log` of the same range and format alone, and its signature pass; the Changeset of 5,000
// files from the reload to the rows applied, against `git diff -z --numstat -M base...head`; the
// rows an unchanged reload of either tab inserts, deletes and moves (counted from the model's
// signals); and a 10,000-line file's diff from its expansion to the rows painted. The history
// manager's loads alone show what the tabs add. Medians of three runs. Prints figures only.
#include "BenchStore.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitRevisionRange.h"
#include "VLPullRequestsChangesetItem.h"
#include "VLPullRequestsChangesetItemController.h"
#include "VLPullRequestsChangesetModel.h"
#include "VLPullRequestsChangesetViewController.h"
#include "VLPullRequestsCommitsItemController.h"
#include "VLPullRequestsCommitsModel.h"
#include "VLPullRequestsCommitsViewController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"
#include "ZODivCommitStreamParser.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTreeView>
#include <algorithm>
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

double gitSeconds(const ZODivRepository& repository, const GitArguments& arguments)
{
    double seconds = 0;
    // Git runs off the main thread, as everywhere in the program.
    std::thread worker([&] {
        ErrorPtr error;
        std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
            repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, &error);
        request->standardOutputHandler = [](const QByteArray&) {};
        QElapsedTimer timer;
        timer.start();
        GitRunner::run(*request);
        seconds = timer.nsecsElapsed() / 1e9;
    });
    worker.join();
    return seconds;
}

void waitUntil(const std::function<bool()>& condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

int rowChanges(const QList<QSignalSpy*>& spies)
{
    int count = 0;
    for (QSignalSpy* spy : spies)
        count += int(spy->count());
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    constexpr int CommitCount = 10000;
    constexpr int FileCount = 5000;
    constexpr int DiffLines = 10000;
    TemporaryRepository temp;
    const qint64 start = 1767225600; // 2026-01-01
    QByteArray big;
    for (int line = 0; line < DiffLines; ++line)
        big += "line " + QByteArray::number(line) + "\n";
    QByteArray stream = commitBlock("refs/heads/main", 1, 0, start, inlineFile("big.txt", big));
    for (int mark = 2; mark <= CommitCount + 1; ++mark)
        stream += commitBlock("refs/heads/topic", mark, mark - 1, start + mark * 60,
                              inlineFile("log-" + QByteArray::number(mark % 100) + ".txt", QByteArray::number(mark)));
    QByteArray files;
    for (int file = 0; file < FileCount - 101; ++file)
        files += inlineFile("files/f" + QByteArray::number(file) + ".txt", "new\n");
    QByteArray changed;
    for (int line = 0; line < DiffLines; ++line)
        changed += "changed line " + QByteArray::number(line) + "\n";
    files += inlineFile("big.txt", changed);
    stream += commitBlock("refs/heads/topic", CommitCount + 2, CommitCount + 1, start + (CommitCount + 2) * 60, files);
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
    std::printf("range of %d commits, changeset of %d files\n", CommitCount + 1, FileCount);

    // Commits tab.
    {
        VLPullRequestsCommitsViewController commits;
        commits.setRepository(repository);
        commits.setPullRequest(pullRequest);
        commits.view()->resize(1000, 800);
        commits.view()->show();
        commits.update();
        VLPullRequestsCommitsItemController& items = commits.itemController();
        waitUntil([&] { return !items.isLoading() && items.totalNumberOfCommits() > 0; });
        GitArguments log{"log", "-z", "--no-color", "--no-show-signature", "--decorate=full", "--encoding=UTF-8",
                         ZODivCommitStreamParser::format()};
        log.addRevision(base + QStringLiteral("..") + head);
        QList<double> gitRuns, tabRuns;
        for (int run = 0; run < 3; ++run) {
            gitRuns.append(gitSeconds(gitRepository, log));
            QElapsedTimer timer;
            timer.start();
            commits.reloadModel();
            waitUntil([&] { return !items.isLoading(); });
            tabRuns.append(timer.nsecsElapsed() / 1e9);
        }
        {
            QList<double> managerRuns;
            for (int run = 0; run < 3; ++run) {
                QElapsedTimer timer;
                timer.start();
                ErrorPtr loadError;
                VLGitHistoryManager::managerWithRepository(repository)
                    ->loadCommitsForRevisions({base + QStringLiteral("..") + head}, {}, VLGitLogOptions(), &loadError);
                managerRuns.append(timer.nsecsElapsed() / 1e9);
            }
            std::printf("history manager's commit load alone: %.3f s\n", median(managerRuns));
        }
        std::printf("commits tab %llu commits: %.3f s, git log alone %.3f s (%.2fx)\n",
                    static_cast<unsigned long long>(items.totalNumberOfCommits()), median(tabRuns), median(gitRuns),
                    median(tabRuns) / median(gitRuns));
        QSignalSpy inserted(commits.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(commits.model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(commits.model(), &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(commits.model(), &QAbstractItemModel::modelReset);
        commits.reloadModel();
        waitUntil([&] { return !items.isLoading(); });
        std::printf("commits tab unchanged reload: %d row insertions, deletions, moves or resets\n",
                    rowChanges({&inserted, &removed, &moved, &reset}));
        items.setVerifiesGPGSignatures(true);
        QElapsedTimer timer;
        timer.start();
        items.reload();
        waitUntil([&] { return !items.isLoading(); });
        std::printf("commits tab with the signature pass: %.3f s\n", timer.nsecsElapsed() / 1e9);
    }

    // Changeset tab.
    {
        VLPullRequestsChangesetViewController changeset;
        changeset.setRepository(repository);
        changeset.setPullRequest(pullRequest);
        changeset.view()->resize(1000, 800);
        changeset.view()->show();
        changeset.update();
        VLPullRequestsChangesetItemController& items = changeset.itemController();
        waitUntil([&] { return !items.isLoading() && items.loadedChangeset(); });
        GitArguments diff{"diff", "-z", "--numstat", "-M"};
        diff.addRevision(base + QStringLiteral("...") + head);
        QList<double> gitRuns, tabRuns;
        for (int run = 0; run < 3; ++run) {
            gitRuns.append(gitSeconds(gitRepository, diff));
            QElapsedTimer timer;
            timer.start();
            items.reload();
            waitUntil([&] { return !items.isLoading(); });
            tabRuns.append(timer.nsecsElapsed() / 1e9);
        }
        {
            QList<double> managerRuns;
            for (int run = 0; run < 3; ++run) {
                QElapsedTimer timer;
                timer.start();
                ErrorPtr loadError;
                VLGitHistoryManager::managerWithRepository(repository)
                    ->loadChangesetForRevisionRange(VLGitRevisionRange(base, head), {}, nullptr, &loadError);
                managerRuns.append(timer.nsecsElapsed() / 1e9);
            }
            std::printf("history manager's changeset load alone: %.3f s\n", median(managerRuns));
        }
        std::printf("changeset tab %lld files: %.3f s, git diff alone %.3f s (%.2fx)\n",
                    static_cast<long long>(items.items().size()), median(tabRuns), median(gitRuns),
                    median(tabRuns) / median(gitRuns));
        QSignalSpy inserted(changeset.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(changeset.model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(changeset.model(), &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(changeset.model(), &QAbstractItemModel::modelReset);
        items.reload();
        waitUntil([&] { return !items.isLoading(); });
        std::printf("changeset tab unchanged reload: %d row insertions, deletions, moves or resets\n",
                    rowChanges({&inserted, &removed, &moved, &reset}));

        // The big file's diff, from its expansion to its rows painted.
        VLPullRequestsChangesetItem* file = items.changesetEntryItemForFilePath(QStringLiteral("big.txt"));
        QTreeView* outline = changeset.outlineView();
        const QModelIndex index = changeset.model()->indexForNode(file);
        QElapsedTimer timer;
        timer.start();
        outline->setExpanded(index, true);
        waitUntil([&] { return !items.isLoading(); });
        outline->scrollTo(index, QAbstractItemView::PositionAtTop);
        outline->viewport()->repaint();
        std::printf("diff of %d changed lines, expansion to first paint: %.3f s\n", DiffLines,
                    timer.nsecsElapsed() / 1e9);
    }
    return 0;
}
