// Figures of the commit views: for a commit that changes 5,000 files, the time from setting the
// commit to every row laid out, in History's detail pane (no diffs preloaded) and in the commit
// view's file list, each beside the wall time of the same `git diff-tree` run alone; re-selecting
// a commit the commit view keeps; and a search of the tree browser over 50,000 entries. Made by
// `git fast-import`. Prints figures only.
#include "BenchStore.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLCommitChangesetItemController.h"
#include "VLCommitChangesetViewController.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitChangesetViewController.h"
#include "VLHistoryCommitDetailItemController.h"
#include "VLHistoryCommitDetailOutlineView.h"
#include "VLHistoryCommitTreeItemController.h"
#include "VLHistoryCommitTreeOutlineView.h"
#include "VLHistoryCommitTreeViewController.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <cstdio>

namespace {

// Two commits: the first adds the files, the second changes every one of them.
QByteArray makeStream(int fileCount, bool changesAll)
{
    QByteArray stream;
    // Appends one commit that writes every file. The byte counts after "data" must match the text
    // exactly, since fast-import reads that many bytes and takes what follows as its next command.
    const auto commit = [&](int mark, const QByteArray& message, const QByteArray& contents) {
        stream += "commit refs/heads/main\nmark :" + QByteArray::number(mark) +
                  "\ncommitter Bench <bench@example.com> 1700000000 +0000\ndata " +
                  QByteArray::number(message.size()) + "\n" + message + "\n";
        // The first commit has no parent; the second names mark 1, which is what main~1 resolves
        // to later.
        if (mark > 1)
            stream += "from :" + QByteArray::number(mark - 1) + "\n";
        for (int index = 0; index < fileCount; ++index) {
            // Spreads the files over 100 folders with up to 7 subfolders each: index 4999 becomes
            // dir99/sub1/file4999.txt. The tree search below relies on the subfolder names.
            const QByteArray path = "dir" + QByteArray::number(index % 100) + "/sub" + QByteArray::number(index % 7) +
                                    "/file" + QByteArray::number(index) + ".txt";
            // The index makes each file's contents differ from the others, and "one" against "two"
            // makes every file differ between the two commits.
            const QByteArray data = contents + QByteArray::number(index) + "\n";
            stream += "M 100644 inline " + path + "\ndata " + QByteArray::number(data.size()) + "\n" + data + "\n";
        }
    };
    commit(1, "files", "one\n");
    if (changesAll)
        commit(2, "change every file", "two\n");
    return stream;
}

// Wall time of git alone, the figure subtracted from each view's total. It has to use the options
// the views' own run uses, or the difference would no longer be the cost of the view.
double diffTreeSeconds(const ZODivRepository& repository, const QString& revision)
{
    GitArguments arguments{"diff-tree", "--raw", "-z", "-p", "--no-color", "-M", "-C", "-r", "--root", "--no-commit-id"};
    arguments.addRevision(revision);
    ErrorPtr error;
    std::optional<GitRunRequest> request =
        ZODivRepositoryCommand::request(repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, &error);
    // Takes the output as it arrives and drops it, so no parsing or storing is counted.
    request->standardOutputHandler = [](const QByteArray&) {};
    QElapsedTimer timer;
    timer.start();
    GitRunner::run(*request);
    return timer.nsecsElapsed() / 1e9;
}

// Gets the record from the main context and saves it before a view controller is given it.
std::shared_ptr<VLGitRepository> recordFor(const QString& path)
{
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    ErrorPtr error;
    context.save(&error);
    return repository;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value set
    // by the caller is kept, so the bench can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;
    TemporaryRepository temp;
    const QString path = temp.makeRepositoryFromFastImport(makeStream(5000, true), QStringLiteral("changes"));
    const auto repository = recordFor(path);
    const ZODivRepository gitRepository = ZODivRepository::repositoryWithPath(path);
    ErrorPtr error;
    const auto history = VLGitHistoryManager::managerWithRepository(repository);
    // main is the commit that changes all the files, main~1 the one that adds them.
    const VLGitCommit commit = history->loadCommitForRevision(QStringLiteral("main"), false, &error).value_or(VLGitCommit());
    const VLGitCommit parent =
        history->loadCommitForRevision(QStringLiteral("main~1"), false, &error).value_or(VLGitCommit());
    QElapsedTimer timer;

    {
        // Git runs alone before the pane does, so both read objects that are already in the file
        // cache or soon are. The enclosing block destroys the pane before the next view is
        // measured.
        const double git = diffTreeSeconds(gitRepository, commit.commitHash());
        VLHistoryCommitChangesetViewController pane;
        pane.setRepository(repository);
        // Sized, shown and drained before the timer starts, so that setting up the window is not
        // part of the figure.
        pane.view()->resize(1000, 800);
        pane.view()->show();
        drainMainQueue();
        VLHistoryCommitDetailItemController& rows = pane.outlineView()->commitDetailItemController();
        timer.start();
        pane.setCommit(commit);
        pane.update();
        // The header is asked for as well as the end of loading, so that the wait cannot end on a
        // pane that has no changeset yet.
        pumpMainQueueUntil([&] { return rows.changesetHeaderItem() && !rows.isLoading(); }, 600000);
        // Qt would otherwise put off both layout and paint to a later event, after the timer was
        // read. doItemsLayout() and repaint() do the work at once.
        pane.outlineView()->doItemsLayout();
        pane.outlineView()->viewport()->repaint();
        const double total = timer.nsecsElapsed() / 1e9;
        // The last figure is a difference of two separate runs: 500 ms in total with 300 ms for
        // git prints 200 ms. It can come out negative if the lone run happened to be slower.
        std::printf("detail pane, %lld file rows: %.0f ms = git diff-tree alone %.0f ms + %.0f ms\n",
                    qlonglong(rows.allChangesetEntryItems().size()), total * 1000, git * 1000, (total - git) * 1000);
    }

    {
        const double git = diffTreeSeconds(gitRepository, commit.commitHash());
        VLCommitChangesetViewController list;
        list.setRepository(repository);
        list.view()->resize(1000, 800);
        list.view()->show();
        drainMainQueue();
        QTreeWidget* files = list.fileListView();
        timer.start();
        list.setRevision(commit.commitHash());
        list.update();
        // The number is the file count given to makeStream() above; with another count this wait
        // and the two below would not be met.
        pumpMainQueueUntil([&] { return files->topLevelItemCount() == 5000; }, 600000);
        files->doItemsLayout();
        files->viewport()->repaint();
        const double total = timer.nsecsElapsed() / 1e9;
        std::printf("commit view list, %d rows: %.0f ms = git diff-tree alone %.0f ms + %.0f ms\n",
                    files->topLevelItemCount(), total * 1000, git * 1000, (total - git) * 1000);

        // Another commit, then the first again: it comes from the kept changesets.
        list.setRevision(parent.commitHash());
        list.update();
        // The parent adds the same 5,000 files, so both commits give 5,000 rows and the count
        // alone cannot tell them apart. The loading check is what marks the switch as finished.
        pumpMainQueueUntil([&] { return files->topLevelItemCount() == 5000 && !list.itemController()->isLoading(); },
                           600000);
        // Restarted only now, so the time spent on the other commit stays out of the figure.
        timer.restart();
        list.setRevision(commit.commitHash());
        list.update();
        pumpMainQueueUntil([&] { return files->topLevelItemCount() == 5000 && !list.itemController()->isLoading(); },
                           600000);
        files->viewport()->repaint();
        std::printf("commit view list, re-selecting a kept commit: %.1f ms\n", timer.nsecsElapsed() / 1e6);
    }

    {
        // One commit is enough here: the browser shows the tree of a single commit and compares
        // nothing.
        const QString treePath = temp.makeRepositoryFromFastImport(makeStream(50000, false), QStringLiteral("tree"));
        const auto treeRepository = recordFor(treePath);
        const QString hash = QString::fromLatin1(temp.git({"rev-parse", "main"}, "tree").trimmed());
        VLHistoryCommitTreeViewController tree;
        tree.setRepository(treeRepository);
        tree.view()->resize(600, 800);
        tree.view()->show();
        tree.setCommitHash(hash);
        tree.update();
        // The whole tree is loaded before any timing, so the figures below are for searching and
        // not for reading the entries.
        pumpMainQueueUntil([&] { return !tree.itemController().isLoading(); }, 600000);
        // "sub3/" is in one path in seven.
        for (const char* pattern : {"sub3/", "file4999"}) {
            // "sub3/" occurs in 7,143 of the 50,000 paths. "file4999" occurs in 11: file4999.txt
            // itself and file49990.txt to file49999.txt. Both searches use the same browser, so
            // the second starts from the rows the first one left.
            timer.restart();
            tree.setSearchPattern(QString::fromLatin1(pattern));
            tree.update();
            pumpMainQueueUntil([&] { return !tree.itemController().isLoading(); }, 600000);
            tree.outlineView()->viewport()->repaint();
            // The row count covers top-level items only, and the time is read after the repaint,
            // so painting the result is included.
            std::printf("tree search over 50,000 entries for \"%s\": %d rows in %.0f ms\n", pattern,
                        tree.outlineView()->topLevelItemCount(), timer.nsecsElapsed() / 1e6);
        }
    }
    return 0;
}
