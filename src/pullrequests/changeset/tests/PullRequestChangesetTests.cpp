/*
 * Runs the changeset item controller against real Git repositories built from fast-import streams,
 * and compares its rows, totals and order with what git itself reports. A shared fixture prepares
 * three branches and a controller whose delegate counts callbacks; a test then starts a load and
 * pumps the main queue until the loading flag falls. Rows are read back as child nodes, whose
 * kinds show whether a file still has its placeholder or a loaded diff. The suggestion test needs
 * no load, as it fills a changeset by hand. The last two tests build repositories of their own,
 * one for a very long patch and one for the order of the files.
 */
#include "PullRequestCommitsFixture.h"
#include "VLGitChangeset.h"
#include "VLGitChangesetEntry.h"
#include "VLGitDiffOptions.h"
#include "VLPullRequestsChangesetItem.h"
#include "VLPullRequestsChangesetItemController.h"
#include "VLPullRequestsChangesetItemControllerDelegate.h"

namespace {

using Item = VLPullRequestsChangesetItem;

// Keeps full reloads apart from row-by-row updates, so that a test can tell which of the two ways
// the controller used to bring its rows up to date.
class RecordingDelegate : public VLPullRequestsChangesetItemControllerDelegate {
public:
    int reloads = 0;
    int rowChanges = 0;
    void pullRequestsChangesetItemControllerDidReloadItems(VLPullRequestsChangesetItemController&) override { ++reloads; }
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode*) override
    {
        // Counts rows, not calls: one callback that deletes three rows adds 3.
        rowChanges += int(indexes.size());
    }
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode*) override
    {
        rowChanges += int(indexes.size());
    }
    void treeManagerDidMoveItemAtIndex(KDTreeManager&, int, KDTreeNode*, int, KDTreeNode*) override { ++rowChanges; }
};

// Both versions of image.png start with these bytes; the letter a or b appended in SetUp is what
// makes the picture differ between main and topic.
const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");

// main starts with a readme, a document, a picture and a binary and moves on after topic forks;
// topic edits the readme in two places, renames the document, changes the picture and the binary
// and adds a résumé; other (a second pull request) edits the readme differently.
class PullRequestChangeset : public PullRequestRepositoryFixture {
protected:
    // Leaves the controller fully configured; the tests then start the load they wait for, after
    // any change of pattern or hash.
    void SetUp() override
    {
        PullRequestRepositoryFixture::SetUp();
        QByteArray readme;
        for (int line = 1; line <= 40; ++line)
            readme += "line " + QByteArray::number(line) + "\n";
        QByteArray edited = readme;
        edited.replace("line 2\n", "line two\n").replace("line 38\n", "line thirty-eight\n");
        // data.bin is given with its length, since its content starts with a zero byte and a
        // QByteArray made from the bare literal would end there and be empty.
        QByteArray stream = fastImportCommit("refs/heads/main", 1, 0, 0, "ada", 1, 10, "Start",
                                             fastImportFile("README.md", readme) +
                                                 fastImportFile("docs/old.md", "some notes\nmore notes\n") +
                                                 fastImportFile("image.png", png + "a") +
                                                 fastImportFile("data.bin", QByteArray("\0\1\2", 3)));
        // The R command renames the document without touching its content, so git sees a pure
        // rename that adds and deletes no lines.
        stream += fastImportCommit("refs/heads/topic", 2, 1, 0, "ada", 2, 10, "Work",
                                   fastImportFile("README.md", edited) + "R docs/old.md docs/new.md\n" +
                                       fastImportFile("image.png", png + "b") +
                                       fastImportFile("data.bin", QByteArray("\0\3\4", 3)) +
                                       fastImportFile("r\xc3\xa9sum\xc3\xa9.txt", "cv\n"));
        // This commit puts main ahead of the point where topic forked. A plain two-dot comparison
        // would show later.txt as a difference; the three-dot range must not.
        stream += fastImportCommit("refs/heads/main", 3, 1, 0, "ada", 3, 10, "Later on main",
                                   fastImportFile("later.txt", "later\n"));
        stream += fastImportCommit("refs/heads/other", 4, 1, 0, "ada", 3, 11, "Other",
                                   fastImportFile("README.md", "other\n"));
        makeRepository(stream);
        pullRequest = makePullRequest(1, hash("topic"));
        controller.setDelegate(&delegate);
        controller.setRepository(record);
        controller.setDiffOptions(std::make_shared<VLGitDiffOptions>());
        controller.setAutomaticallyLoadsChangeset(true);
        controller.setPullRequest(pullRequest);
    }

    // The wait relies on reload() raising the loading flag before it returns, as otherwise the
    // first look at the flag could end it. False means the load was still running when the limit
    // ran out, so callers assert the result before reading rows.
    bool reloadAndWait()
    {
        controller.reload();
        return pumpMainQueueUntil([&] { return !controller.isLoading(); }, 20000);
    }

    // Lists the kinds of the direct children, not of deeper rows, as numbers in text form, so that
    // a failed comparison prints them. The cast needs every child to be an Item.
    static QStringList kinds(const KDTreeNode& node)
    {
        QStringList names;
        for (const auto& child : node.childNodes())
            names.append(QString::number(int(static_cast<const Item&>(*child).kind())));
        return names;
    }

    std::shared_ptr<VLServicePullRequest> pullRequest;
    // Declared before the controller, which keeps its address: members are destroyed in reverse
    // order, so the delegate outlives the controller.
    RecordingDelegate delegate;
    VLPullRequestsChangesetItemController controller;
};

TEST_F(PullRequestChangeset, listsTheFilesOfTheThreeDotRangeWithGitsTotals)
{
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(delegate.reloads, 1);
    const QString range = hash("main") + "..." + hash("topic");
    unsigned added = 0, deleted = 0;
    // With -M the renamed document is one line instead of a deletion and an addition, which makes
    // five lines in all. Trimming removes the last line break; without it the split would yield an
    // empty entry with no second field to read.
    const QList<QByteArray> numstat =
        folders.git({"diff", "--numstat", "-M", "--end-of-options", range}, "repo").trimmed().split('\n');
    for (const QByteArray& line : numstat) {
        const QList<QByteArray> fields = line.split('\t');
        // Git prints a dash for both counts of a binary file, which toUInt() turns into 0. The
        // totals are thus 3 added (two in the readme, one in the résumé) and 2 deleted.
        added += fields[0].toUInt();
        deleted += fields[1].toUInt();
    }
    ASSERT_TRUE(controller.loadedChangesetSummary());
    EXPECT_EQ(controller.loadedChangesetSummary()->numberOfChangedFiles, unsigned(numstat.size()));
    EXPECT_EQ(controller.loadedChangesetSummary()->numberOfLinesAdded, added);
    EXPECT_EQ(controller.loadedChangesetSummary()->numberOfLinesDeleted, deleted);
    QStringList paths;
    for (const Item* file : controller.allChangesetEntryItems()) {
        paths.append(file->changesetEntry()->filePath);
        // Before a file is expanded, its one child is the placeholder row.
        EXPECT_EQ(kinds(*file), QStringList{QString::number(int(Item::Kind::DiffLoading))});
    }
    // Sorting makes this test independent of the listing order, which a later test checks. The
    // comparison is by character code, hence README.md before data.bin.
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"README.md", "data.bin", "docs/new.md", "image.png", QString::fromUtf8("résumé.txt")}))
        << "later.txt of main is not the pull request's";
    EXPECT_EQ(controller.changesetEntryItemForFilePath("docs/new.md")->changesetEntry()->oldFilePath,
              QStringLiteral("docs/old.md"));
}

TEST_F(PullRequestChangeset, aFilesDiffLoadsOnExpansionAndAReloadKeepsItsRowsAndDiff)
{
    ASSERT_TRUE(reloadAndWait());
    // These pointers are used again after the second load, where the readme's must still be the
    // item found for that path.
    Item* readme = controller.changesetEntryItemForFilePath("README.md");
    Item* image = controller.changesetEntryItemForFilePath("image.png");
    controller.loadDiffForItem(*readme);
    controller.loadDiffForItem(*image);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    const QString header = QString::number(int(Item::Kind::DiffHeader));
    const QString chunkHeader = QString::number(int(Item::Kind::ChunkHeader));
    const QString chunk = QString::number(int(Item::Kind::Chunk));
    // One header for the file, then a chunk header and a chunk for each of the two edits.
    EXPECT_EQ(kinds(*readme), (QStringList{header, chunkHeader, chunk, chunkHeader, chunk}));
    EXPECT_EQ(kinds(*image), QStringList{QString::number(int(Item::Kind::Image))});
    const KDTreeNode* firstChunk = readme->childNodes().at(2).get();

    // Zeroed so that the counts cover the second load alone. The 2 row changes expected below are
    // the picture's row deleted and its placeholder inserted.
    delegate.reloads = delegate.rowChanges = 0;
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(controller.changesetEntryItemForFilePath("README.md"), readme);
    EXPECT_EQ(readme->childNodes().at(2).get(), firstChunk) << "the kept diff shows at once";
    EXPECT_EQ(delegate.reloads, 0) << "a reload of the same pull request is followed row by row";
    // Pictures are not kept: its row shows the placeholder again until expanded.
    EXPECT_EQ(delegate.rowChanges, 2);
}

// Both pull requests change README.md, so the path alone cannot tell whose diff an answer carries.
TEST_F(PullRequestChangeset, aLateDiffOfAnotherPullRequestWithTheSamePathIsDropped)
{
    ASSERT_TRUE(reloadAndWait());
    controller.loadDiffForItem(*controller.changesetEntryItemForFilePath("README.md"));
    // Switch before the answer arrives.
    auto other = makePullRequest(2, hash("other"));
    controller.setPullRequest(other);
    ASSERT_TRUE(reloadAndWait());
    // Runs what is still queued, so that a late answer has had its chance to land before the
    // placeholder is checked.
    drainMainQueue();
    Item* readme = controller.changesetEntryItemForFilePath("README.md");
    ASSERT_TRUE(readme);
    EXPECT_EQ(kinds(*readme), QStringList{QString::number(int(Item::Kind::DiffLoading))});
    controller.loadDiffForItem(*readme);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    // other replaces the whole readme with one line, which gives a single chunk: header, chunk
    // header, chunk. The assertion also guards the access to index 2 below.
    ASSERT_EQ(readme->numberOfChildNodes(), 3);
    EXPECT_TRUE(static_cast<const Item&>(*readme->childNodes().at(2)).diffChunk()->content().contains("other"));
}

TEST_F(PullRequestChangeset, theLoadingFlagFallsAfterCancelAndFailureAndAFailureSaysWhy)
{
    controller.reloadChangeset();
    EXPECT_TRUE(controller.isLoading());
    // The flag must fall within cancel() itself, as the queue is not pumped before the next check.
    // Draining afterwards lets leftovers of the cancelled load run before the next load starts.
    controller.cancel();
    EXPECT_FALSE(controller.isLoading());
    drainMainQueue();

    // Well formed as a hash, but no commit of this repository has it, so the load gets as far as
    // git and fails there.
    pullRequest->branch()->setCommitHash(QString(40, QLatin1Char('e')));
    // True here means that loading ended, not that it succeeded; the failure shows in the missing
    // changeset and the single error row.
    ASSERT_TRUE(reloadAndWait());
    EXPECT_FALSE(controller.loadedChangeset());
    ASSERT_EQ(controller.items().size(), 1);
    const auto& error = static_cast<const Item&>(*controller.items().first());
    EXPECT_EQ(error.kind(), Item::Kind::Error);
    EXPECT_FALSE(error.message().isEmpty());
}

TEST_F(PullRequestChangeset, theSearchMatchesPathsAndFormerPathsIgnoringCaseAndAccents)
{
    // "old" finds docs/new.md through its former path docs/old.md, "resume" finds the accented
    // name, and the empty pattern lets all five files through.
    const struct {
        const char* pattern;
        QStringList paths;
    } cases[] = {
        {"old", {"docs/new.md"}},
        {"readme", {"README.md"}},
        {"resume", {QString::fromUtf8("résumé.txt")}},
        {"nothing", {}},
        {"", {"README.md", "data.bin", "docs/new.md", "image.png", QString::fromUtf8("résumé.txt")}},
    };
    for (const auto& testCase : cases) {
        // The pattern is set before the reload, so the rows compared come from a load that already
        // knew it.
        controller.setSearchFilePattern(QString::fromUtf8(testCase.pattern));
        ASSERT_TRUE(reloadAndWait()) << testCase.pattern;
        QStringList paths;
        for (const Item* file : controller.allChangesetEntryItems())
            paths.append(file->changesetEntry()->filePath);
        paths.sort();
        EXPECT_EQ(paths, testCase.paths) << testCase.pattern;
    }
}

} // namespace

#include "VLAutocompleteItem.h"
#include "VLPullRequestsChangesetFileAutocompleteItemController.h"

namespace {

TEST_F(PullRequestChangeset, fileSuggestionsRankByNameThenFormerNameThenPath)
{
    auto changeset = VLGitChangeset::changesetWithRepository(*record);
    QList<VLGitChangesetEntry> entries;
    // Without an old path the entry's oldFilePath stays as constructed, which stands for a file
    // that was not renamed.
    const auto add = [&](const char* path, const char* oldPath = nullptr) {
        VLGitChangesetEntry entry(changeset);
        entry.filePath = QString::fromUtf8(path);
        if (oldPath)
            entry.oldFilePath = QString::fromUtf8(oldPath);
        entries.append(entry);
    };
    add("src/very/long/path/to/login.cpp");
    add("login.md");
    add("docs/new.md", "docs/logbook.md");
    // Here the pattern is in the folder, not in the file name. At 16 characters this path is
    // shorter than the 31 of the long one, so its last place shows that the kind of match counts
    // before the path's length.
    add("login/readme.txt");
    changeset->setEntries(entries);
    VLPullRequestsChangesetFileAutocompleteItemController provider;
    provider.setChangeset(changeset);
    QStringList suggestions;
    provider.setSearchPattern("login");
    // The list is compared right after this call without pumping the queue, so the handler has to
    // run before the call returns.
    provider.reloadWithCompletionHandler([&](const QList<VLAutocompleteItemPtr>& items) {
        for (const auto& item : items)
            suggestions.append(item->suggestion());
    });
    // Names first, the shorter name first; a path match last.
    EXPECT_EQ(suggestions, (QStringList{"login.md", "src/very/long/path/to/login.cpp", "login/readme.txt"}));
    // "login" does not occur in logbook.md, which is why the former name gets a search of its own.
    provider.setSearchPattern("logbook");
    provider.reload();
    EXPECT_EQ(provider.items().size(), 1);
    EXPECT_EQ(provider.items().first()->suggestion(), "docs/new.md") << "by its former name";
    provider.setSearchPattern(QString());
    provider.reload();
    EXPECT_EQ(provider.items().size(), 1) << "an empty pattern keeps the rows";
    provider.reset();
    EXPECT_TRUE(provider.items().isEmpty());
}

} // namespace

// A pull request whose patch is longer than what is read of it still lists every file, with the
// line counts git gives.
TEST_F(PullRequestRepositoryFixture, aChangesetPastTheReadingLimitKeepsGitsTotals)
{
    QByteArray big;
    for (int line = 0; line < 120000; ++line)
        big += "line " + QByteArray::number(line) + "\n";
    QByteArray stream = fastImportCommit("refs/heads/main", 1, 0, 0, "ada", 1, 10, "Start",
                                         fastImportFile("big.txt", "first\n"));
    // small.txt sorts after big.txt, so its part of the patch lies behind the huge one, and totals
    // taken from the part that was read would miss it.
    stream += fastImportCommit("refs/heads/topic", 2, 1, 0, "ada", 2, 10, "Grow",
                               fastImportFile("big.txt", big) + fastImportFile("small.txt", "one\ntwo\n"));
    makeRepository(stream);
    VLPullRequestsChangesetItemController controller;
    controller.setRepository(record);
    controller.setDiffOptions(std::make_shared<VLGitDiffOptions>());
    controller.setAutomaticallyLoadsChangeset(true);
    controller.setPullRequest(makePullRequest(1, hash("topic")));
    controller.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }, 30000));

    ASSERT_TRUE(controller.loadedChangesetSummary());
    EXPECT_EQ(controller.loadedChangesetSummary()->numberOfChangedFiles, 2u);
    // 120000 lines of big.txt plus 2 of small.txt; the one deleted line is "first".
    EXPECT_EQ(controller.loadedChangesetSummary()->numberOfLinesAdded, 120002u);
    EXPECT_EQ(controller.loadedChangesetSummary()->numberOfLinesDeleted, 1u);
    // Git's own output confirms the constants used above.
    const QByteArray numstat =
        folders.git({"diff", "--numstat", "--end-of-options", hash("main") + "..." + hash("topic")}, "repo");
    EXPECT_EQ(numstat, "120000\t1\tbig.txt\n2\t0\tsmall.txt\n");
}

// Git lists the changed paths byte by byte; the pull request's files read as a file manager lists
// them: numbers by value, names without regard to case, folder by folder.
TEST_F(PullRequestRepositoryFixture, theFilesAreListedAsAFileManagerListsThem)
{
    QByteArray stream = fastImportCommit("refs/heads/main", 1, 0, 0, "ada", 1, 10, "Start",
                                         fastImportFile("README.md", "start\n"));
    // By bytes git would list B.txt, a.txt, file10.txt, file2.txt, lib-old.txt, lib/z.txt,
    // lib10/y.txt, so several neighbours must change places.
    QByteArray files;
    for (const char* path :
         {"file10.txt", "file2.txt", "B.txt", "a.txt", "lib/z.txt", "lib-old.txt", "lib10/y.txt"})
        files += fastImportFile(path, "new\n");
    stream += fastImportCommit("refs/heads/topic", 2, 1, 0, "ada", 2, 10, "Add", files);
    makeRepository(stream);
    VLPullRequestsChangesetItemController controller;
    controller.setRepository(record);
    controller.setDiffOptions(std::make_shared<VLGitDiffOptions>());
    controller.setAutomaticallyLoadsChangeset(true);
    controller.setPullRequest(makePullRequest(1, hash("topic")));
    controller.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }, 30000));
    QStringList paths;
    // Left unsorted on purpose, since the order is what is tested. lib/z.txt comes before
    // lib-old.txt because the folder name "lib" is compared as a whole; by characters the dash
    // would sort before the slash.
    for (const Item* file : controller.allChangesetEntryItems())
        paths.append(file->changesetEntry()->filePath);
    EXPECT_EQ(paths, (QStringList{"a.txt", "B.txt", "file2.txt", "file10.txt", "lib/z.txt", "lib-old.txt",
                                  "lib10/y.txt"}));
}
