/*
 * Exercises the working-tree manager's loads and commands, along with the reload action and the
 * watcher. A load runs git on a worker thread and hands its result to the main thread, where the
 * model is replaced and notifications are posted. Several tests concern the order of these steps:
 * loads that overtake one another, options that must carry over, and a failure that must not wipe
 * the model. The others change the index or files through the manager and compare the result with
 * git or the disk.
 */
#include "WorkingTreeFixture.h"

#include "VLGitErrors.h"
#include "VLGitLoadWorkingTreeStatusOperation.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepositoryActivityObserver.h"
#include "VLGitRepositoryQueue.h"
#include "VLGitWorkingTreeWatcher.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>

using Status = VLGitFileStatus;

TEST_F(WorkingTreeFixture, aLoadReplacesTheModelOnTheMainThreadAndAnUnchangedLoadPostsNothing)
{
    makeRepository();
    write("README.md", "changed\n");
    write("new.txt", "new\n");
    EXPECT_FALSE(workingTree().hasLoadedStatus());
    EXPECT_EQ(workingTree().numberOfChangedWorkingTreeEntries(), 0);

    // Starts as true, so the check below passes only if the handler has run away from the main
    // thread.
    std::atomic<bool> handlerRanOnMainThread{true};
    bool modelWasUpdatedFirst = false;
    std::optional<ErrorPtr> result;
    manager->reloadStatusWithOptions(0, [&](const ErrorPtr& error) {
        handlerRanOnMainThread = MainQueue::isMainThread();
        // This block is queued from the handler. Finding the new entry in it shows that the model
        // had been replaced by then, so callers may read the model from such a block.
        MainQueue::async([&, error] {
            modelWasUpdatedFirst = entry("README.md").has_value();
            result = error;
        });
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_FALSE(handlerRanOnMainThread);
    EXPECT_TRUE(modelWasUpdatedFirst);
    // The edited README.md and the untracked new.txt.
    EXPECT_EQ(workingTree().numberOfChangedWorkingTreeEntries(), 2);
    EXPECT_EQ(entry("README.md")->rightStatus(), Status::Modified);
    EXPECT_TRUE(entry("new.txt")->isUntracked());
    ASSERT_EQ(notifications.named(VLGitRepositoryDidUpdateWorkingTreeNotification).size(), 1);
    EXPECT_TRUE(
        notifications.named(VLGitRepositoryDidUpdateWorkingTreeNotification).first().userInfo.size() <= 1)
        << "no changeset";

    notifications.clear();
    EXPECT_FALSE(reload());
    // The same options and the same files give an equal status, so views are not told to redraw.
    EXPECT_TRUE(notifications.named(VLGitRepositoryDidUpdateWorkingTreeNotification).isEmpty());
    // The files are still the same, but other options change what the model lists, and that alone
    // must post.
    EXPECT_FALSE(reload(VLGitStatusOptionIncludeDirectories | VLGitStatusOptionIncludeNonModifiedFiles));
    EXPECT_EQ(notifications.named(VLGitRepositoryDidUpdateWorkingTreeNotification).size(), 1)
        << "other options";
    EXPECT_TRUE(workingTree().showsDirectories());
}

namespace {

// Holds the end of the first status load enqueued, on its worker thread, until `release` holds:
// the loads waiting for it start meanwhile, as they may when that thread is slow.
class FirstLoadHolder : public VLGitRepositoryActivityObserver {
public:
    // Both flags are shared between the worker thread that waits and the main thread, hence
    // atomic.
    std::atomic<bool> isHolding{false};
    std::atomic<bool> release{false};

    void operationWasEnqueued(VLGitRepositoryOperation& operation) override
    {
        // Lets other kinds of operation pass, and every status load after the first, so that the
        // later load can overtake the held one.
        if (m_held || !dynamic_cast<VLGitLoadWorkingTreeStatusOperation*>(&operation))
            return;
        m_held = true;
        // The observer captures `this`, so the holder has to outlive the operation; the test keeps
        // its own shared pointer.
        operation.addFinishObserver([this] {
            isHolding = true;
            // Caps the wait at 20 seconds, so a test that fails before releasing cannot block the
            // worker for good.
            const QDeadlineTimer deadline(20000);
            while (!release && !deadline.hasExpired())
                QThread::msleep(1);
        });
    }
    void operationDidStart(VLGitRepositoryOperation&) override {}
    void operationDidUpdateProgress(VLGitRepositoryOperation&, const VLProgress&) override {}
    void operationDidFinish(VLGitRepositoryOperation&) override {}

private:
    bool m_held = false;
};

} // namespace

TEST_F(WorkingTreeFixture, aLoadThatReportsAfterTheLoadAfterItLeavesTheNewerStatusInTheModel)
{
    makeRepository();
    ASSERT_FALSE(reload());
    const auto holder = std::make_shared<FirstLoadHolder>();
    // The observer belongs to the queue class and not to this repository, so the test must take it
    // off again.
    VLGitRepositoryQueue::setRepositoryActivityObserver(holder);
    bool firstReported = false;
    manager->reloadStatusWithOptions(
        0, [&](const ErrorPtr&) { MainQueue::async([&] { firstReported = true; }); });
    // Once the holder is waiting, the first load has its status, read before later.txt exists.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return bool(holder->isHolding); }));
    // git moves on, and the next load reads it and reports while the first has not.
    write("later.txt", "new\n");
    // The newer load releases the older one from its own handler, which fixes the order: the
    // second reports, then the first.
    manager->reloadStatusWithOptions(0, [&](const ErrorPtr&) { holder->release = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return firstReported; }));
    // Removed before the holder goes out of scope, so that later loads are not watched by it.
    VLGitRepositoryQueue::setRepositoryActivityObserver(nullptr);
    drainMainQueue();
    EXPECT_TRUE(entry("later.txt").has_value()) << "the older status brought back a state git has left";
}

TEST_F(WorkingTreeFixture, aLoadForAChangeOnDiskHasTheOptionsOfTheLoadAskedForBeforeIt)
{
    makeRepository();
    ASSERT_FALSE(reload());
    ASSERT_FALSE(workingTree().showsDirectories());
    // The view now lists folders; a change on disk is seen before that load has reported.
    bool reloaded = false;
    // The baseline load had no options. This one asks for directories and is not waited for, so
    // the model still shows the old options when the change on disk arrives.
    manager->reloadStatusWithOptions(VLGitStatusOptionIncludeDirectories,
                                     [&](const ErrorPtr&) { MainQueue::async([&] { reloaded = true; }); });
    write("folder/new.txt", "new\n");
    // Takes no options and no handler: it must use those last asked for, not those last loaded.
    manager->reloadStatusForFileSystemChange();
    int quiet = 0;
    // With no handler to wait for, the test watches the queue instead. The first load must have
    // reported and the queue must be empty three checks in a row; any operation seen sets the
    // count back to 0, so a short gap between two loads does not end the wait.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        quiet = reloaded && VLGitRepositoryQueue::sharedGitRepositoryQueue().operationCount() == 0 ? quiet + 1
                                                                                                   : 0;
        return quiet >= 3;
    }));
    drainMainQueue();
    // Had the second load used the model's old options, it would have switched directories off
    // again.
    EXPECT_TRUE(workingTree().showsDirectories());
    EXPECT_TRUE(entry("folder/new.txt").has_value());
}

TEST_F(WorkingTreeFixture, aFailedLoadKeepsTheLastStatusAndTheError)
{
    makeRepository();
    write("README.md", "changed\n");
    ASSERT_FALSE(reload());
    notifications.clear();
    QFile::remove(folders.path("repo/.git/HEAD")); // no longer a repository git accepts

    // The error comes back to the caller and is also kept in the model, beside the entries of the
    // last good load.
    const ErrorPtr error = reload();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), QString::fromLatin1(VLGitErrorDomain));
    EXPECT_TRUE(entry("README.md").has_value());
    EXPECT_EQ(workingTree().lastLoadError(), error);
    // The entries are the same as before, yet a failure still posts.
    EXPECT_EQ(notifications.named(VLGitRepositoryDidUpdateWorkingTreeNotification).size(), 1)
        << "the views say that the status could not be read";
}

TEST_F(WorkingTreeFixture, stagesUnstagesAndDiscardsThroughTheManager)
{
    makeRepository();
    write("README.md", "changed\n");
    write("tracked.txt", "t\n");
    folders.commitAll("repo", "tracked");
    // Sets up three kinds of change: a staged rename, a staged addition and, below, an unstaged
    // edit.
    git({"mv", "tracked.txt", "moved.txt"});
    write("added.txt", "a\n");
    git({"add", "added.txt"});
    write("README.md", "changed again\n");
    ASSERT_FALSE(reload());

    EXPECT_FALSE(
        waitFor([&](auto handler) { manager->stageEntries({*entry("README.md")}, std::move(handler)); }));
    EXPECT_EQ(notifications.named(VLGitRepositoryDidChangeWorkingTreeNotification).size(), 1);
    // Staging posts that the working tree changed, but the test reloads by itself before reading
    // the entry, since an entry shows the state at its load.
    ASSERT_FALSE(reload());
    EXPECT_EQ(entry("README.md")->stagedStatus(), Status::Modified);
    // The edit has moved entirely to the staged side, so the file no longer differs from the
    // index.
    EXPECT_EQ(entry("README.md")->currentStatus(), Status::Unchanged);

    EXPECT_FALSE(
        waitFor([&](auto handler) { manager->unstageEntries({*entry("README.md")}, std::move(handler)); }));
    ASSERT_FALSE(reload());
    EXPECT_EQ(entry("README.md")->stagedStatus(), Status::Unchanged);

    // Discarding a rename brings the old name back; discarding an addition removes the file.
    const QList<VLGitWorkingTreeEntry> discarded{*entry("README.md"), *entry("moved.txt"),
                                                 *entry("added.txt")};
    EXPECT_FALSE(waitFor(
        [&](auto handler) { manager->discardLocalChangesForEntries(discarded, std::move(handler)); }));
    // Empty porcelain output means that index and files both match HEAD again.
    EXPECT_EQ(git({"status", "--porcelain"}), "");
    EXPECT_TRUE(QFile::exists(folders.path("repo/tracked.txt")));
    EXPECT_FALSE(QFile::exists(folders.path("repo/added.txt")));
    EXPECT_FALSE(QFile::exists(folders.path("repo/moved.txt")));
}

// An empty selection must not become a git command without paths: a bare `git reset`, for example,
// would unstage everything. Each command has to succeed and do nothing.
TEST_F(WorkingTreeFixture, emptyEntryListsChangeNothing)
{
    makeRepository();
    write("README.md", "staged\n");
    write("new.txt", "new\n");
    git({"add", "."});
    // Lists mode, object ID and path of the staged files, so any change to the index shows up when
    // it is compared afterwards.
    const QByteArray index = git({"ls-files", "-s"});
    for (const auto& command :
         std::initializer_list<std::function<void(VLGitWorkingTreeManager::CompletionHandler)>>{
             [&](auto handler) { manager->unstageEntries({}, std::move(handler)); },
             [&](auto handler) { manager->stageEntries({}, std::move(handler)); },
             [&](auto handler) { manager->removeEntries({}, std::move(handler)); },
             [&](auto handler) {
                 manager->untrackEntries(QList<VLGitWorkingTreeEntry>(), std::move(handler));
             },
             [&](auto handler) { manager->discardLocalChangesForEntries({}, std::move(handler)); },
         })
        EXPECT_FALSE(waitFor(command));
    EXPECT_EQ(git({"ls-files", "-s"}), index);
    EXPECT_TRUE(QFile::exists(folders.path("repo/new.txt")));
}

// Two commits are made and HEAD is reset to the first, so the status tells where the second
// version of README.md survived. Mode 2 leaves it in the index (`M ` in the first column), mode 3
// only in the file (` M`), and modes 1 and 4 nowhere. Starting from a clean tree, those last two
// end alike.
TEST_F(WorkingTreeFixture, resetModesMoveHeadIndexAndFilesAsNamed)
{
    struct Case {
        qint64 mode;
        const char* status; // `git status --porcelain` afterwards
    };
    const Case cases[] = {{1, ""}, {2, "M  README.md\n"}, {3, " M README.md\n"}, {4, ""}};
    for (const Case& c : cases) {
        // A repository for each mode, so that one reset cannot affect the next.
        const QString folder = QStringLiteral("reset-%1").arg(c.mode);
        folders.makeRepository(folder);
        const auto repository = makeRecord(folder);
        const auto resetManager = VLGitWorkingTreeManager::managerWithRepository(repository);
        // Trimmed because `rev-parse` ends its output with a newline.
        const QByteArray first = folders.git({"rev-parse", "HEAD"}, folder).trimmed();
        folders.writeFile(folder + "/README.md", "second\n");
        folders.commitAll(folder, "second");
        EXPECT_FALSE(waitFor([&](auto handler) {
            resetManager->resetToRevision(QString::fromLatin1(first), c.mode, std::move(handler));
        })) << c.mode;
        EXPECT_EQ(folders.git({"rev-parse", "HEAD"}, folder).trimmed(), first) << c.mode;
        EXPECT_EQ(folders.git({"status", "--porcelain"}, folder), QByteArray(c.status)) << c.mode;
    }
}

TEST_F(WorkingTreeFixture, theReloadActionLoadsTheWorkingTreeAndWatchingBegins)
{
    // Registers the loader that the reload action runs for its working-tree part; without it the
    // action would have nothing registered here to fill the model.
    VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader();
    makeRepository();
    write("README.md", "changed\n");
    const auto action = std::make_shared<VLGitReloadRepositoryAction>(record);
    action->setOptions(qint64(VLGitReloadRepositoryOption::WorkingTreeStatus));
    bool finished = false;
    action->performActionWithCompletionHandler([&](const ErrorPtr&) { finished = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return finished; }));
    EXPECT_TRUE(entry("README.md").has_value()) << "the model holds the status when the action ends";
    // Watching was not asked for by the test: it begins as part of the reload.
    EXPECT_TRUE(VLGitWorkingTreeWatcher::sharedWatcher().isWatchingRepository(record->objectID()));
    // The watcher and the registered loader are shared by the whole process, so both are undone
    // here to keep them out of later tests.
    VLGitWorkingTreeWatcher::sharedWatcher().stopWatchingRepository(record->objectID());
    VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::WorkingTreeStatus, nullptr);
}

// A pointer committed without its content, which the remote does not have either: the alert
// names the file and who can mend it, and the file stays as it was.
TEST_F(WorkingTreeFixture, discardingAFileWhoseLFSContentIsNowhereNamesItAndWhatToDo)
{
    makeRepository();
    // The remote exists but is empty, so looking there for the content has to fail.
    folders.makeBareRepository();
    git({"remote", "add", "origin", folders.path("remote.git")});
    git({"lfs", "install", "--local"});
    write(".gitattributes", "*.bin filter=lfs diff=lfs merge=lfs -text\n");
    // Valid pointer text, which the LFS filter commits as it is. No content of 12345 bytes was
    // ever stored, so the repository names an object that it lacks.
    write("ghost.bin", "version https://git-lfs.github.com/spec/v1\n"
                       "oid sha256:f6c475039816aeca476d2fc8bf1c450a6c1492b2a43097988bcb3051e1747338\n"
                       "size 12345\n");
    folders.commitAll("repo", "pointer without content");
    // The deletion is the change to discard. Undoing it means checking the file out, which needs
    // the missing content.
    ASSERT_TRUE(QFile::remove(folders.path("repo/ghost.bin")));
    ASSERT_FALSE(reload());

    const ErrorPtr error = waitFor([&](auto handler) {
        manager->discardLocalChangesForEntries({*entry("ghost.bin")}, std::move(handler));
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(
        error->localizedFailureReason(),
        "The Git LFS content of “ghost.bin” is neither in this repository nor on the remote: it was "
        "committed without being pushed to Git LFS. Whoever made the commit pushes it with Repository ▸ "
        "Git LFS ▸ Push, then try again.");
    // A failed discard must not leave the pointer text behind as though it were the file.
    EXPECT_FALSE(QFile::exists(folders.path("repo/ghost.bin")));
}
