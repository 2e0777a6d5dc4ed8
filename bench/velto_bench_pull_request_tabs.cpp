// Figures of a pull request's Commits and Changeset tabs over a range made by `git fast-import`:
// the Commits list of 10,000 commits (base..head) from the reload to the rows applied, against
// `git log` of the same range and format alone, and its signature pass; the Changeset of 5,000
// files from the reload to the rows applied, against `git diff -z --numstat -M base...head`; the
// rows an unchanged reload of either tab inserts, deletes and moves (counted from the model's
// signals); and a 10,000-line file's diff from its expansion to the rows painted. The history
// manager's loads alone show what the tabs add. Medians of three runs. Prints figures only.
#include "BenchPullRequestRange.h"
#include "BenchStore.h"
#include "GitArguments.h"
#include "VLGitHistoryManager.h"
#include "VLGitRevisionRange.h"
#include "VLPullRequestsChangesetItem.h"
#include "VLPullRequestsChangesetItemController.h"
#include "VLPullRequestsChangesetModel.h"
#include "VLPullRequestsChangesetViewController.h"
#include "VLPullRequestsCommitsItemController.h"
#include "VLPullRequestsCommitsModel.h"
#include "VLPullRequestsCommitsViewController.h"
#include "ZODivCommitStreamParser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>

namespace {

void waitUntil(const std::function<bool()>& condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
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
    const qint64 start = 1767225600; // 2026-01-01
    using Range = BenchPullRequestRange;
    QByteArray big;
    for (int line = 0; line < DiffLines; ++line)
        big += "line " + QByteArray::number(line) + "\n";
    QByteArray stream = Range::commitBlock("refs/heads/main", 1, 0, start, Range::inlineFile("big.txt", big));
    for (int mark = 2; mark <= CommitCount + 1; ++mark)
        stream += Range::commitBlock(
            "refs/heads/topic", mark, mark - 1, start + mark * 60,
            Range::inlineFile("log-" + QByteArray::number(mark % 100) + ".txt", QByteArray::number(mark)));
    QByteArray files;
    for (int file = 0; file < FileCount - 101; ++file)
        files += Range::inlineFile("files/f" + QByteArray::number(file) + ".txt", "new\n");
    QByteArray changed;
    for (int line = 0; line < DiffLines; ++line)
        changed += "changed line " + QByteArray::number(line) + "\n";
    files += Range::inlineFile("big.txt", changed);
    stream += Range::commitBlock("refs/heads/topic", CommitCount + 2, CommitCount + 1,
                                 start + (CommitCount + 2) * 60, files);
    const Range range(stream);
    const QString& base = range.baseHash();
    const QString& head = range.headHash();
    const auto& repository = range.repository();
    const auto& pullRequest = range.pullRequest();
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
            gitRuns.append(range.gitMilliseconds(log) / 1e3);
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
            std::printf("history manager's commit load alone: %.3f s\n", Range::median(managerRuns));
        }
        std::printf("commits tab %llu commits: %.3f s, git log alone %.3f s (%.2fx)\n",
                    static_cast<unsigned long long>(items.totalNumberOfCommits()), Range::median(tabRuns),
                    Range::median(gitRuns), Range::median(tabRuns) / Range::median(gitRuns));
        QSignalSpy inserted(commits.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(commits.model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(commits.model(), &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(commits.model(), &QAbstractItemModel::modelReset);
        commits.reloadModel();
        waitUntil([&] { return !items.isLoading(); });
        std::printf("commits tab unchanged reload: %d row insertions, deletions, moves or resets\n",
                    rowChanges({&inserted, &removed, &moved, &reset}));
        items.setVerifiesGPGSignatures(true);
        // A timer of no interval fires at every turn of the event loop: the longest gap between two
        // of its turns is the longest the main thread was held, the pass's rows taking their checks.
        QElapsedTimer sinceTurn;
        qint64 longestHold = 0;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, [&] {
            longestHold = std::max(longestHold, sinceTurn.nsecsElapsed());
            sinceTurn.start();
        });
        QElapsedTimer timer;
        timer.start();
        sinceTurn.start();
        turns.start(0);
        items.reload();
        while (items.isLoading())
            QCoreApplication::processEvents();
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        turns.stop();
        std::printf("commits tab with the signature pass: %.3f s, the main thread held at most %.1f ms at once\n",
                    timer.nsecsElapsed() / 1e9, longestHold / 1e6);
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
            gitRuns.append(range.gitMilliseconds(diff) / 1e3);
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
            std::printf("history manager's changeset load alone: %.3f s\n", Range::median(managerRuns));
        }
        std::printf("changeset tab %lld files: %.3f s, git diff alone %.3f s (%.2fx)\n",
                    static_cast<long long>(items.items().size()), Range::median(tabRuns),
                    Range::median(gitRuns), Range::median(tabRuns) / Range::median(gitRuns));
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
