#include "WorkingTreeFixture.h"

#include "VLGitReloadRepositoryAction.h"
#include "VLGitWorkingTreeWatcher.h"

#include <QDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <chrono>

namespace {

// Watches the fixture's repository and waits until its folders are watched.
class WatcherFixture : public WorkingTreeFixture {
protected:
    void startWatching(qint64 budget = 1000, int fallbackInterval = 60 * 1000)
    {
        VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
        watcher.setWatchBudget(budget);
        watcher.setFallbackLoadInterval(fallbackInterval);
        watcher.startWatchingRepository(record);
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return watcher.numberOfWatchesForRepository(record->objectID()) > 0; }));
        // The first load after the listing.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return workingTree().hasLoadedStatus(); }));
        notifications.clear();
    }

    void TearDown() override
    {
        VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
        watcher.stopWatchingRepository(record->objectID());
        watcher.setWatchBudget(InotifyWatcher_defaultBudget);
        watcher.setFallbackLoadInterval(30 * 1000);
        WorkingTreeFixture::TearDown();
    }

    const qint64 InotifyWatcher_defaultBudget = VLGitWorkingTreeWatcher::sharedWatcher().watchBudget();
};

} // namespace

TEST_F(WatcherFixture, aWriteAnywhereInTheTreeReachesTheModel)
{
    makeRepository();
    write("deep/er/file.txt", "one\n");
    write("build/out.o", "ignored\n");
    write(".gitignore", "build/\n");
    folders.commitAll("repo", "tree");
    startWatching();
    EXPECT_TRUE(VLGitWorkingTreeWatcher::sharedWatcher().watchesWholeTreeOfRepository(record->objectID()));
    EXPECT_EQ(VLGitWorkingTreeWatcher::sharedWatcher().numberOfWatchesForRepository(record->objectID()), 10)
        << "the Git directory, refs, refs/heads, refs/tags, logs, logs/refs and logs/refs/heads, the top, "
           "deep and deep/er; not the ignored folder";

    write("deep/er/file.txt", "two\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entry("deep/er/file.txt").has_value(); }));
    EXPECT_TRUE(entry("deep/er/file.txt")->isModified());

    // A new folder is watched as it appears.
    QDir().mkpath(folders.path("repo/fresh"));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return VLGitWorkingTreeWatcher::sharedWatcher().numberOfWatchesForRepository(record->objectID()) == 11;
    }));
    write("fresh/inside.txt", "x\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entry("fresh").has_value(); }));

    // So is a ref folder git makes, with the one it made inside, and the same two of its log.
    folders.git({"branch", "feature/login/form"}, "repo");
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return VLGitWorkingTreeWatcher::sharedWatcher().numberOfWatchesForRepository(record->objectID()) ==
               15;
    })) << VLGitWorkingTreeWatcher::sharedWatcher().numberOfWatchesForRepository(record->objectID());

    // A commit made outside is seen through the Git directory.
    folders.commitAll("repo", "outside");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return workingTree().numberOfChangedWorkingTreeEntries() == 0; }));
}

// git makes a tag while the ref folders are listed, before they are watched: the load once they
// are reads the refs too. A tag made in a terminal as the window opened stayed unseen.
TEST_F(WatcherFixture, aRefMadeWhileTheFoldersAreListedIsReadOnceTheyAreWatched)
{
    makeRepository();
    // The listing runs on the shared pool, where it waits behind work that holds every thread.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    QSemaphore held;
    bool released = false;
    const auto release = [&] {
        if (!std::exchange(released, true))
            held.release(threads);
    };
    const auto releaseOnFailure = qScopeGuard(release);
    for (int i = 0; i < threads; ++i)
        pool.start([&held] { held.acquire(); });
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    watcher.startWatchingRepository(record);
    folders.git({"tag", "v1.0"}, "repo");
    const auto made = std::chrono::steady_clock::now();
    release();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return watcher.numberOfWatchesForRepository(record->objectID()) > 0; }));
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        const auto reloaded = VLGitReloadRepositoryAction::lastPartReloadStart(
            record->objectID(), VLGitReloadRepositoryOption::Branches);
        return reloaded && *reloaded > made;
    }));
}

TEST_F(WatcherFixture, manyWritesMakeFewLoads)
{
    makeRepository();
    startWatching();
    for (int i = 0; i < 1000; ++i)
        write(QStringLiteral("file-%1.txt").arg(i), QByteArray::number(i));
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return workingTree().numberOfChangedWorkingTreeEntries() == 1000; }));
    drainMainQueue();
    pumpMainQueueUntil([] { return false; }, 400);
    const qsizetype updates = notifications.named(VLGitRepositoryDidUpdateWorkingTreeNotification).size();
    EXPECT_GE(updates, 1);
    EXPECT_LE(updates, 5) << "the writes came in one burst";
}

TEST_F(WatcherFixture, aTreeBeyondTheBudgetIsStillLoadedNowAndThen)
{
    makeRepository();
    for (int i = 0; i < 20; ++i)
        write(QStringLiteral("folder-%1/file.txt").arg(i, 2, 10, QLatin1Char('0')), "x\n");
    folders.commitAll("repo", "folders");
    startWatching(10, 300);
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    EXPECT_FALSE(watcher.watchesWholeTreeOfRepository(record->objectID()));
    EXPECT_LE(watcher.numberOfWatchesForRepository(record->objectID()), 10);

    // Folders are watched in name order: folder-19 is past the budget, and only the periodic load
    // finds its change.
    write("folder-19/file.txt", "changed\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entry("folder-19/file.txt").has_value(); }));
}

TEST_F(WatcherFixture, aBurstOfNewFoldersIsWatchedWithoutTheIgnoredOnes)
{
    makeRepository();
    write(".gitignore", "cache-*/\n");
    folders.commitAll("repo", "ignores");
    startWatching();
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    const qsizetype before = watcher.numberOfWatchesForRepository(record->objectID());

    // As an unpacked archive makes them: many at once, with folders inside.
    for (int i = 0; i < 200; ++i) {
        QDir().mkpath(folders.path(QStringLiteral("repo/new-%1/sub").arg(i, 3, 10, QLatin1Char('0'))));
        if (i % 4 == 0)
            QDir().mkpath(
                folders.path(QStringLiteral("repo/cache-%1/inner").arg(i, 3, 10, QLatin1Char('0'))));
    }
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return watcher.numberOfWatchesForRepository(record->objectID()) >= before + 400; }, 30000))
        << watcher.numberOfWatchesForRepository(record->objectID());
    pumpMainQueueUntil([] { return false; }, 300);
    EXPECT_EQ(watcher.numberOfWatchesForRepository(record->objectID()), before + 400)
        << "every new folder and the folders inside, none of the ignored ones";
    EXPECT_TRUE(watcher.watchesWholeTreeOfRepository(record->objectID()));

    write("new-199/sub/file.txt", "x\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entry("new-199").has_value(); }));
}

// A linked worktree's refs are kept in the repository it was added to: a branch folder git makes
// there, and the one of its log, are watched from the worktree too.
TEST_F(WatcherFixture, aLinkedWorktreeWatchesTheRefsOfItsRepository)
{
    makeRepository(RepositoryState::LinkedWorktree);
    startWatching();
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    const qsizetype before = watcher.numberOfWatchesForRepository(record->objectID());
    folders.git({"branch", "topic/login"}, record->workingTreeDirectoryURL().toLocalFile());
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return watcher.numberOfWatchesForRepository(record->objectID()) == before + 2;
    })) << before
        << " before, " << watcher.numberOfWatchesForRepository(record->objectID()) << " after";
}

// The kernel gives one watch for a folder however often it is asked: the repository's Git
// directory is watched for it and for its linked worktree, and still for it once the worktree is
// no longer watched.
TEST_F(WatcherFixture, aRepositoryWatchedWithItsLinkedWorktreeStillSeesItsGitDirectory)
{
    makeRepository(RepositoryState::LinkedWorktree);
    const std::shared_ptr<VLGitRepository> main = makeRecord(QStringLiteral("repo-source"));
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    watcher.startWatchingRepository(main);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return main->workingTree().hasLoadedStatus(); }));
    startWatching();
    const auto mainEntry = [&] { return main->workingTree().workingTreeEntryForPath("new.txt"); };
    folders.writeFile("repo-source/new.txt", "new\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return mainEntry() && mainEntry()->isUntracked(); }));

    // Staging and unstaging in a terminal write the index alone, in the Git directory.
    folders.git({"add", "new.txt"}, "repo-source");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return mainEntry() && mainEntry()->hasStagedChanges(); }));

    watcher.stopWatchingRepository(record->objectID());
    folders.git({"rm", "-q", "--cached", "new.txt"}, "repo-source");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return mainEntry() && mainEntry()->isUntracked(); }));
    watcher.stopWatchingRepository(main->objectID());
}

// A submodule's Git directory lies in the superproject's, away from the tree: a commit inside a
// nested submodule is seen there, at a few watches a submodule, and so is a submodule added later.
TEST_F(WatcherFixture, aCommitInsideANestedSubmoduleReachesTheModel)
{
    folders.git({"config", "--global", "protocol.file.allow", "always"});
    folders.makeRepository("nested");
    folders.makeRepository("library");
    folders.git({"submodule", "add", "-q", folders.path("nested"), "nested"}, "library");
    folders.git({"commit", "-q", "-m", "Add nested"}, "library");
    makeRepository();
    folders.git({"submodule", "add", "-q", folders.path("library"), "vendor/lib"}, "repo");
    folders.git({"submodule", "update", "-q", "--init", "--recursive"}, "repo");
    folders.git({"commit", "-q", "-m", "Add lib"}, "repo");
    startWatching();
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    EXPECT_EQ(watcher.numberOfWatchesForRepository(record->objectID()), 18)
        << "the 7 of the Git directory and its refs; modules, modules/vendor, the Git directory of "
           "vendor/lib, its logs and modules, that of nested and its logs; the top, vendor, vendor/lib and "
           "vendor/lib/nested";
    ASSERT_FALSE(entry("vendor/lib").has_value());

    folders.git({"commit", "-q", "--allow-empty", "-m", "Nested later"}, "repo/vendor/lib/nested");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return entry("vendor/lib").has_value(); }));

    // One added now: its Git directory and its logs as git makes them, and its folder in the tree.
    folders.makeRepository("other");
    folders.git({"submodule", "add", "-q", folders.path("other"), "other"}, "repo");
    folders.git({"commit", "-q", "-m", "Add other"}, "repo");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !entry("other").has_value() && entry("vendor/lib"); }));
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return watcher.numberOfWatchesForRepository(record->objectID()) == 21;
    })) << watcher.numberOfWatchesForRepository(record->objectID());
    folders.git({"commit", "-q", "--allow-empty", "-m", "Other later"}, "repo/other");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return entry("other").has_value(); }));
}
