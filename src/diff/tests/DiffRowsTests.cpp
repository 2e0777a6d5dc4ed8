#include "Error.h"
#include "GitRunner.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "UserDefaults.h"
#include "VLDiffHistogram.h"
#include "VLDiffItemHelper.h"
#include "VLDiffSummaryGenerator.h"
#include "VLFileDiffItemController.h"
#include "VLFileDiffItemControllerDelegate.h"
#include "VLGitDiffOptions.h"
#include "VLGitDiffOptionsHelpers.h"
#include "VLGitRepository.h"
#include "VLHashedContent.h"
#include "VLRepositoryViewSettingsController.h"
#include "ZODivDiffCommands.h"
#include "ZODivDiffOptions.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray numberedLines(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    return text;
}

struct Recorder : VLFileDiffItemControllerDelegate {
    int reloads = 0;
    QList<ErrorPtr> failures;
    void fileDiffItemControllerDidReloadItems(VLFileDiffItemController*) override { ++reloads; }
    void fileDiffItemControllerDidFailReloadingWithError(VLFileDiffItemController*,
                                                         const ErrorPtr& error) override
    {
        failures.append(error);
    }
};

} // namespace

TEST(VLGitDiffOptionsHelpers, onlySetOptionsReachTheGitLayer)
{
    EXPECT_TRUE(VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(nullptr).isEmpty());
    auto options = std::make_shared<VLGitDiffOptions>();
    options->omitsPrefixes = true;
    options->mergeDiffMode = 3;
    EXPECT_TRUE(VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(options).isEmpty());
    options->contextLines = 100000;
    options->mergeDiffMode = 2;
    options->ignoresWhitespaceChanges = true;
    EXPECT_EQ(VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(options),
              (QVariantMap{{ZODivDiffOptionContextLines, quint64(100000)},
                           {ZODivDiffOptionMergeCommitsMergedFilePaths, true},
                           {ZODivDiffOptionIgnoreWhitespaceChanges, true}}));
    options->mergeDiffMode = 1;
    EXPECT_TRUE(VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(options).contains(
        ZODivDiffOptionMergeCommitsFirstParent));
}

TEST(VLDiffSummaryGenerator, summariesAndRowIdentifiersFollowWhatChanged)
{
    TemporaryRepository folder;
    const QString path = folder.makeRepository();
    folder.writeFile("repo/f", numberedLines(40));
    folder.writeFile("repo/old name", "same\n");
    folder.commitAll("repo", "base");
    QByteArray edited = numberedLines(40);
    edited.replace("line 3\n", "three\n").replace("line 30\n", "thirty\n");
    folder.writeFile("repo/f", edited);
    folder.git({"mv", "old name", "new name"}, "repo");
    folder.writeFile("repo/empty", "");
    folder.commitAll("repo", "change");

    // Fixture: the diffs as the diff area's operations load them on their worker.
    const GitRunner::MainThreadPermission gitOnThisThread;
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    ErrorPtr error;
    const auto diffs = ZODivDiffCommands::diffsForCommit(repository, "HEAD", {}, {}, &error);
    ASSERT_TRUE(diffs && diffs->size() == 3);
    QMap<QString, QString> summaries;
    for (const ZODivDiff& diff : *diffs)
        summaries.insert(diff.filePath(), VLDiffSummaryGenerator().generateSummaryFromDiff(diff));
    EXPECT_EQ(summaries["f"], "2 chunks, 2 insertions, 2 deletions");
    EXPECT_EQ(summaries["new name"], "File renamed from old name to new name (100 %)");
    EXPECT_EQ(summaries["empty"], "New file with mode 100644 (regular file)");

    // A later edit inside the second chunk changes its rows and the header's, not the first's.
    const auto beforeDiffs =
        ZODivDiffCommands::diffsByComparingRevisions(repository, "HEAD~1", "HEAD", {"f"}, {}, &error);
    folder.writeFile("repo/f", QByteArray(edited).replace("line 31\n", "thirty-one\n"));
    folder.commitAll("repo", "again");
    const auto afterDiffs =
        ZODivDiffCommands::diffsByComparingRevisions(repository, "HEAD~2", "HEAD", {"f"}, {}, &error);
    ASSERT_TRUE(beforeDiffs && afterDiffs);
    const ZODivDiff& before = beforeDiffs->first();
    const ZODivDiff& after = afterDiffs->first();
    const auto identifier = [](VLDiffItemType type, const ZODivDiff& diff, qsizetype chunk) {
        return VLDiffItemHelper::diffItemIdentifierWithDiffItemType(
            type, &diff, chunk < 0 ? nullptr : &diff.chunks()[chunk]);
    };
    EXPECT_NE(identifier(VLDiffItemType::DiffHeader, before, -1),
              identifier(VLDiffItemType::DiffHeader, after, -1));
    EXPECT_EQ(identifier(VLDiffItemType::ChunkContent, before, 0),
              identifier(VLDiffItemType::ChunkContent, after, 0));
    EXPECT_NE(identifier(VLDiffItemType::ChunkContent, before, 1),
              identifier(VLDiffItemType::ChunkContent, after, 1));
    EXPECT_NE(identifier(VLDiffItemType::ChunkHeader, before, 0),
              identifier(VLDiffItemType::ChunkContent, before, 0));
    EXPECT_TRUE(identifier(VLDiffItemType::ChunkContent, before, 0).startsWith("chunkContent/"));
    EXPECT_EQ(
        VLDiffItemHelper::diffItemIdentifierWithDiffItemType(VLDiffItemType::EmptyDiff, nullptr, nullptr),
        "emptyDiff");
    EXPECT_EQ(VLDiffItemHelper::stringRepresentationForDiffItemType(VLDiffItemType::ChunkHeader),
              "ChunkHeader");
    EXPECT_EQ(VLHashedContent::largestLineNumber(before.chunks()[0]), 7);
    EXPECT_EQ(VLHashedContent::annotatedContent(before.chunks()[0].lines()[3]), "+ three");
}

class VLFileDiffItemControllerTest : public ModelFixture {
protected:
    std::shared_ptr<VLGitRepository> makeHistory()
    {
        auto record = makeRepositoryRecord(RepositoryState::DetachedHead);
        folders.git({"checkout", "-q", "main"}, "repo");
        folders.writeFile("repo/a", numberedLines(20));
        folders.writeFile("repo/b", "b\n");
        folders.commitAll("repo", "files");
        QByteArray edited = numberedLines(20);
        folders.writeFile("repo/a", edited.replace("line 2\n", "two\n"));
        folders.writeFile("repo/b", "bee\n");
        folders.commitAll("repo", "edit");
        return record;
    }
    Recorder delegate;
};

TEST_F(VLFileDiffItemControllerTest, loadsTheRowsOfOneFileAndReportsFailures)
{
    const auto controller = VLFileDiffItemController::controllerWithRepository(makeHistory());
    controller->setDelegate(&delegate);
    controller->setFileRevision(VLGitFileRevision("HEAD", "a"));
    controller->reload();
    controller->waitUntilLoaded();
    ASSERT_EQ(controller->items().size(), 3);
    EXPECT_EQ(controller->items()[0].type(), VLDiffItemType::DiffHeader);
    EXPECT_EQ(controller->items()[2].diffChunk()->lines().size(), 6);
    EXPECT_EQ(delegate.reloads, 1);

    controller->setFileRevision(VLGitFileRevision("no-such-revision", "a"));
    controller->reload();
    EXPECT_TRUE(controller->items().isEmpty());
    EXPECT_EQ(delegate.reloads, 2); // the emptied rows are reported at once
    controller->waitUntilLoaded();
    ASSERT_EQ(delegate.failures.size(), 1);
    EXPECT_TRUE(controller->error());
    EXPECT_TRUE(controller->items().isEmpty());
}

TEST_F(VLFileDiffItemControllerTest, aNewerLoadOrACancelDropsTheEarlierResult)
{
    const auto controller = VLFileDiffItemController::controllerWithRepository(makeHistory());
    controller->setDelegate(&delegate);
    controller->setFileRevision(VLGitFileRevision("HEAD", "a"));
    controller->reload();
    controller->setFileRevision(VLGitFileRevision("HEAD", "b"));
    controller->reload();
    controller->waitUntilLoaded();
    ASSERT_EQ(controller->items().size(), 3);
    EXPECT_EQ(controller->items()[0].diff().filePath(), "b");

    controller->reload();
    controller->cancel();
    EXPECT_FALSE(controller->isLoading());
    const int reloads = delegate.reloads;
    pumpMainQueueUntil([] { return false; }, 500);
    EXPECT_EQ(delegate.reloads, reloads);
}

TEST(VLDiffHistogram, fiveBlocksShareTheChangedLines)
{
    struct Case {
        quint64 added;
        quint64 deleted;
        QList<int> stats;
    };
    for (const Case& c : {Case{3, 7, {1, 2, 2, 2, 0}}, Case{1, 2, {1, 2, 2, 0, 0}},
                          Case{0, 0, {0, 0, 0, 0, 0}}, Case{100, 0, {1, 1, 1, 1, 1}}})
        EXPECT_EQ(VLDiffHistogram(c.added, c.deleted).stats(), c.stats) << c.added << "/" << c.deleted;
}
