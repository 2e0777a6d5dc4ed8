/*
 * Runs the changeset operation over two good revisions with an unknown one between them, and
 * checks that the failure costs only its own rows. The expected numbers follow from the small
 * files committed at the start.
 */
#include "ModelFixture.h"
#include "VLGitChangesetEntry.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitChangesetSummary.h"
#include "VLLoadCommitChangesetItemsOperation.h"

namespace {

class CommitChangesetItemsTest : public ModelFixture {};

} // namespace

TEST_F(CommitChangesetItemsTest, rowsFollowTheRevisionsAndAFailedRevisionIsReportedNotDropped)
{
    folders.makeRepository();
    folders.writeFile("repo/one.txt", "1\n2\n3\n");
    folders.writeFile("repo/two.txt", "x\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", "-m", "two files"}, "repo");
    folders.writeFile("repo/three.txt", "y\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", "-m", "third"}, "repo");
    const auto repository = makeRecord("repo");

    // The later revision first: rows come in the order of the revisions given.
    const auto operation = VLLoadCommitChangesetItemsOperation::operationWithManagedObjectContext(
        backgroundContext(), repository, {"HEAD", "no-such-revision", "HEAD~1"}, nullptr);
    // The results are read straight after this call, so the test relies on it returning only when
    // the operation has finished.
    VLGitHistoryManager::managerWithRepository(repository)->runOperation(operation, nullptr);
    const auto items = operation->loadedChangesetItems();
    // One header, one file from `HEAD` and two from `HEAD~1`; the unknown revision adds no row.
    // The check stops the test here because the rows are indexed below.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->type(), VLHistoryCommitDetailItemType::ChangesetHeader);
    const auto summary = items[0]->representedObject().value<VLHistoryCommitChangesetSummary>();
    // The header sums both commits: 1 + 2 files, and 1 line in `three.txt`, 3 in `one.txt` and 1
    // in `two.txt`. All are new files, so nothing is deleted.
    EXPECT_EQ(summary.numberOfChangedFiles, 3u);
    EXPECT_EQ(summary.numberOfLinesAdded, 5u);
    EXPECT_EQ(summary.numberOfLinesDeleted, 0u);
    QStringList paths;
    // Starts at 1 to pass over the header. No preload limits were set, so each file row must come
    // without children.
    for (qsizetype index = 1; index < items.size(); ++index) {
        EXPECT_EQ(items[index]->type(), VLHistoryCommitDetailItemType::ChangesetItem);
        EXPECT_TRUE(items[index]->isSelectable());
        // Nothing below a file row until its diff is asked for.
        EXPECT_TRUE(items[index]->childItems().isEmpty());
        paths.append(
            items[index]->representedObject().value<std::shared_ptr<const VLGitChangesetEntry>>()->filePath);
    }
    EXPECT_EQ(paths, (QStringList{"three.txt", "one.txt", "two.txt"}));
    // Two changesets and one error account for the three revisions asked for.
    EXPECT_EQ(operation->loadedChangesetsByRevision().keys().size(), 2);
    const auto errors = operation->changesetErrorsByRevision();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.value("no-such-revision"));
}
