/*
 * Drives a commit detail controller against repositories built by the fixture and checks the rows
 * it ends up with. The fixture class doubles as the controller's delegate, so tests can count
 * reloads and collect the items reported as updated. Loads run in the background: a test starts
 * one, waits until the items are loaded, then drains the main queue before it compares rows or
 * counters. The last test instead holds a git process open to show that cancelling ends it.
 */
#include "HeldGitLog.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitChangesetEntry.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitDetailItemController.h"
#include "VLHistoryCommitDetailItemControllerDelegate.h"

#include <csignal>

namespace {

class CommitDetailItemControllerTest : public ModelFixture, public VLHistoryCommitDetailItemControllerDelegate {
protected:
    VLGitCommit commitFor(const std::shared_ptr<VLGitRepository>& repository, const QString& revision)
    {
        ErrorPtr error;
        const auto commit = VLGitHistoryManager::managerWithRepository(repository)->loadCommitForRevision(
            revision, false, &error);
        // A failed load marks the test as failed with the error's text and still returns a default
        // commit, because the ASSERT macros can't be used in a function that returns a value.
        EXPECT_TRUE(commit) << (error ? error->localizedDescription().toStdString() : std::string());
        return commit.value_or(VLGitCommit());
    }

    static QStringList filePaths(const VLHistoryCommitDetailItemController& controller)
    {
        QStringList paths;
        // Paths keep the controller's row order, so comparing the result also checks the order.
        for (const auto& item : controller.allChangesetEntryItems())
            paths.append(item->representedObject().value<std::shared_ptr<const VLGitChangesetEntry>>()->filePath);
        return paths;
    }

    void historyCommitDetailItemControllerDidUpdateItems(VLHistoryCommitDetailItemController*,
                                                         const QList<Item>& formerItems) override
    {
        // Appended rather than replaced, so the list spans several updates until a test clears it.
        updatedItems += formerItems;
    }
    void historyCommitDetailItemControllerDidReloadItems(VLHistoryCommitDetailItemController*) override
    {
        ++reloads;
    }

    QList<Item> updatedItems;
    int reloads = 0;
};

} // namespace

TEST_F(CommitDetailItemControllerTest, aSupersededLoadNeverShowsAndTheFilterMatchesOldPathsCaseAndAccents)
{
    folders.makeRepository();
    folders.writeFile("repo/Résumé.txt", "a\n");
    folders.writeFile("repo/first.txt", "1\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", "-m", "first"}, "repo");
    // The file moves with its content unchanged, so git can report a rename: the second commit has
    // moved.txt with first.txt as its old path, next to the added second.txt.
    folders.git({"mv", "first.txt", "moved.txt"}, "repo");
    folders.writeFile("repo/second.txt", "2\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", "-m", "second"}, "repo");
    const auto repository = makeRecord("repo");
    const VLGitCommit first = commitFor(repository, "HEAD~1");
    const VLGitCommit second = commitFor(repository, "HEAD");

    VLHistoryCommitDetailItemController controller(repository);
    controller.setDelegate(this);
    // With both switches on, reload() alone brings the file rows and their diffs. The cancelling
    // test leaves them off and calls reloadChangeset() itself.
    controller.setAutomaticallyLoadsChangeset(true);
    controller.setPreloadsDiffs(true);
    // The first commit's load is under way when the second replaces it.
    controller.setCommit(first);
    controller.reload();
    controller.setCommit(second);
    controller.reload();
    ASSERT_TRUE(controller.waitUntilAllItemsAreLoaded());
    drainMainQueue();
    // Résumé.txt or first.txt in this list would mean that the replaced load had still delivered
    // its rows.
    EXPECT_EQ(filePaths(controller), (QStringList{"moved.txt", "second.txt"}));
    // One for each change of commit followed by reload(); the replaced load adds none when it
    // ends.
    EXPECT_EQ(reloads, 2);
    // Small: the diffs came without asking.
    ASSERT_TRUE(controller.changesetEntryItemForFilePath("second.txt"));
    EXPECT_EQ(controller.changesetEntryItemForFilePath("second.txt")->childItems().first()->type(),
              VLHistoryCommitDetailItemType::DiffHeader);

    // The same commit again renews only its header and keeps the message row.
    const auto message = controller.messageItem();
    const auto header = controller.headerItem();
    controller.reload();
    // Nothing cleared the list before this, so the two earlier loads reported no updates, only
    // reloads. The item reported is the one being replaced, which is why it equals the header
    // taken before the call.
    EXPECT_EQ(updatedItems, QList<VLHistoryCommitDetailItemController::Item>{header});
    EXPECT_NE(controller.headerItem(), header);
    EXPECT_EQ(controller.messageItem(), message);
    EXPECT_EQ(reloads, 2);
    ASSERT_TRUE(controller.waitUntilAllItemsAreLoaded());
    drainMainQueue();
    // Its header alone (refs or a signature that changed) keeps the file rows with their diffs and
    // loads nothing.
    const auto files = controller.allChangesetEntryItems();
    // Drops what the reload above recorded, so that the size below counts only what reloadHeader()
    // reports.
    updatedItems.clear();
    controller.reloadHeader();
    EXPECT_EQ(updatedItems.size(), 1);
    EXPECT_FALSE(controller.isLoading());
    // Items are compared rather than paths, so new rows for the same files would fail here.
    EXPECT_EQ(controller.allChangesetEntryItems(), files);
    EXPECT_EQ(reloads, 2);

    const struct {
        VLGitCommit commit;
        QString pattern;
        QStringList paths;
    } cases[] = {
        {second, "FIRST", {"moved.txt"}}, // the old path of a rename, any case
        {second, "", {"moved.txt", "second.txt"}},
        {first, "resume", {"Résumé.txt"}}, // accents ignored
        {first, "nothing", {}},
    };
    for (const auto& filter : cases) {
        // The commit changes without a reload(), so reloadChangeset() alone has to pick up both
        // the new commit and the pattern.
        controller.setCommit(filter.commit);
        controller.setSearchFilePattern(filter.pattern);
        controller.reloadChangeset();
        ASSERT_TRUE(controller.waitUntilAllItemsAreLoaded());
        drainMainQueue();
        EXPECT_EQ(filePaths(controller), filter.paths) << filter.pattern.toStdString();
        // The heading above the files stays even when the pattern matches none of them, as in the
        // last case.
        EXPECT_TRUE(controller.changesetHeaderItem());
    }
}

TEST_F(CommitDetailItemControllerTest, diffsPreloadOnlyUpToTenFilesAndFiveThousandLines)
{
    folders.makeRepository();
    // Commits new files that have the given number of lines in all and answers the commit's hash.
    // The prefix goes into the file names and must differ from call to call; otherwise a commit
    // would change earlier files instead of adding its own.
    const auto commitFiles = [&](int files, int lines, const QString& prefix) {
        for (int file = 0; file < files; ++file) {
            QByteArray contents;
            // The first file takes what the one-line files leave: for 10 files and 5000 lines it
            // gets 5000 - 9 = 4991.
            const int count = file == 0 ? lines - (files - 1) : 1;
            for (int line = 0; line < count; ++line)
                contents += QByteArray::number(line) + '\n';
            folders.writeFile(QStringLiteral("repo/%1%2.txt").arg(prefix).arg(file), contents);
        }
        folders.git({"add", "."}, "repo");
        folders.git({"commit", "--quiet", "-m", prefix}, "repo");
        return QString::fromUtf8(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    };
    // Each limit is crossed on its own. The first case sits exactly on both and still preloads;
    // one more file or one more line is enough to stop it.
    const struct {
        int files;
        int lines;
        bool preloads;
    } cases[] = {{10, 5000, true}, {11, 5000, false}, {10, 5001, false}};
    const auto repository = makeRecord("repo");
    int index = 0;
    for (const auto& size : cases) {
        const QString hash = commitFiles(size.files, size.lines, QStringLiteral("c%1-").arg(index++));
        VLHistoryCommitDetailItemController controller(repository);
        controller.setAutomaticallyLoadsChangeset(true);
        controller.setPreloadsDiffs(true);
        controller.setCommit(commitFor(repository, hash));
        controller.reload();
        ASSERT_TRUE(controller.waitUntilAllItemsAreLoaded());
        drainMainQueue();
        const auto items = controller.allChangesetEntryItems();
        // Stops on a wrong count, since the code below takes the first item and an empty list has
        // none.
        ASSERT_EQ(items.size(), size.files);
        for (const auto& item : items)
            EXPECT_EQ(item->hasChildItems(), size.preloads) << size.files << " files, " << size.lines << " lines";
        if (size.preloads) {
            EXPECT_EQ(items.first()->childItems().first()->type(), VLHistoryCommitDetailItemType::DiffHeader);
            continue;
        }
        // Asking for a diff shows the loading row below its file at once, then the diff in its place.
        const auto& file = items.first();
        controller.loadDiffForItem(file);
        // The main queue hasn't run since the call, so the loading row has to come from
        // loadDiffForItem() itself.
        ASSERT_EQ(file->childItems().size(), 1);
        EXPECT_EQ(file->childItems().first()->type(), VLHistoryCommitDetailItemType::ChangesetDiffLoading);
        EXPECT_EQ(file->childItems().first()->parent(), file);
        ASSERT_TRUE(controller.waitUntilAllItemsAreLoaded());
        ASSERT_FALSE(file->childItems().isEmpty());
        EXPECT_EQ(file->childItems().first()->type(), VLHistoryCommitDetailItemType::DiffHeader);
    }
}

TEST_F(CommitDetailItemControllerTest, cancellingAChangesetLoadKillsItsGit)
{
    folders.makeRepository("repo", true);
    const auto repository = makeRecord("repo");
    // Looked up before the hold is in place, so that this lookup can't be caught by it.
    const VLGitCommit commit = commitFor(repository, "HEAD");
    const HeldGitLog diffTree(folders.path(""), QStringLiteral("diff-tree"));

    VLHistoryCommitDetailItemController controller(repository);
    controller.setCommit(commit);
    controller.reload();
    controller.reloadChangeset();
    // Cancelling before the process is up would prove nothing, so wait for its ID first.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return diffTree.heldProcessID() > 0; }));
    // Kept for the probe at the end. There, kill() with signal 0 sends nothing and only asks
    // whether the process exists; a dead child that hasn't been waited for still counts as
    // existing, so the probe fails only after reaping.
    const pid_t pid = diffTree.heldProcessID();
    controller.cancel();
    // The loading state has to clear within cancel(), as the queue isn't pumped in between.
    EXPECT_FALSE(controller.isLoading());
    // Gone (and reaped) while still held.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return ::kill(pid, 0) != 0; }, 60000));
}
