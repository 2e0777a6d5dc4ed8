/*
 * Runs the base branch controller against a real repository whose two branches have diverged by
 * known amounts, and compares its counts and conflict answer with them. Answers arrive through the
 * main queue, so the test pumps that queue before reading a result and leaves it alone where a
 * reload must be overtaken.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLBaseBranchStatusController.h"
#include "VLGitRepository.h"

namespace {
class BaseBranchStatusTest : public ModelFixture {
protected:
    void commitFile(const QString& file, const QByteArray& contents, const QString& message)
    {
        folders.writeFile("repo/" + file, contents);
        folders.commitAll("repo", message);
    }
};
} // namespace

TEST_F(BaseBranchStatusTest, countsBothWaysTellsAConflictAndLeavesFailuresUnknown)
{
    folders.makeRepository();
    folders.git({"checkout", "--quiet", "-b", "feature"}, "repo");
    commitFile("f.txt", "feature\n", "feature one");
    commitFile("shared.txt", "feature\n", "feature two");
    folders.git({"checkout", "--quiet", "main"}, "repo");
    // Both branches now add `shared.txt` with different contents, which is what makes a merge
    // conflict.
    commitFile("shared.txt", "main\n", "main one");
    const auto repository = makeRecord("repo");

    VLBaseBranchStatusController controller(repository);
    int reloads = 0;
    controller.setDidFinishReloadHandler([&] { ++reloads; });
    struct Case {
        const char* name;
        QString base;
        QString shown;
        std::optional<quint64> behind;
        std::optional<quint64> ahead;
        std::optional<bool> conflict;
    };
    // In the first case main has one commit that feature lacks, so behind is 1, and feature has
    // two of its own, so ahead is 2. Failures expect no value rather than 0, which would read as
    // up to date.
    const QList<Case> cases{
        {"feature against main", "refs/heads/main", "refs/heads/feature", 1, 2, true},
        {"a branch against itself", "refs/heads/main", "refs/heads/main", 0, 0, false},
        {"an unknown base", "refs/heads/gone", "refs/heads/feature", std::nullopt, std::nullopt, std::nullopt},
        {"an option as base", "--output=x", "refs/heads/feature", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        controller.setBaseBranchRevision(test.base);
        controller.setShownRevision(test.shown);
        reloads = 0;
        controller.reload();
        // Loading has to show as soon as `reload` returns, before the queue is pumped.
        EXPECT_TRUE(controller.isLoading());
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }, 30000));
        EXPECT_EQ(reloads, 1);
        EXPECT_EQ(controller.behindBaseBranchCommitCount(), test.behind);
        EXPECT_EQ(controller.aheadBaseBranchCommitCount(), test.ahead);
        EXPECT_EQ(controller.baseBranchHasConflict(), test.conflict);
    }
    // Had git read the base `--output=x` as an option, it could have written a file of that name.
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));

    // A second reload drops the first one's answer; without a base branch nothing loads.
    controller.setBaseBranchRevision("refs/heads/main");
    controller.setShownRevision("refs/heads/feature");
    reloads = 0;
    controller.reload();
    controller.setBaseBranchRevision({});
    // The queue has not been pumped since the first reload, so its answer is still outstanding
    // when this one replaces it.
    controller.reload();
    EXPECT_FALSE(controller.isLoading());
    // Gives a late answer the chance to arrive; the count staying 0 shows that neither reload
    // called the handler.
    drainMainQueue();
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(controller.behindBaseBranchCommitCount());
}
