#include "ModelFixture.h"
#include "VLGitMergeProcessInfo.h"
#include "VLGitRepository.h"
#include "VLMergeRepositoryCommands.h"

#include <gtest/gtest.h>

namespace {

class MergeSequenceStepsTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        folders.makeRepository();
        repository = makeRecord(QStringLiteral("repo"));
    }

    VLMergeRepositoryCommands& commands() const
    {
        return VLMergeRepositoryCommands::forRepository(repository);
    }

    std::shared_ptr<VLGitRepository> repository;
};

} // namespace

TEST_F(MergeSequenceStepsTest, mergeSequenceStepsFollowTheCurrentStep)
{
    struct Case {
        const char* name;
        qint64 current;
        qint64 stepCount;
        void (VLMergeRepositoryCommands::*operation)(VLGitMergeProcessInfo&) const;
        qint64 expectedCurrent;
        QList<qint64> expectedNumbers;
        QList<QString> expectedSnapshots;
    };
    const Case cases[] = {
        {"add after two steps",
         2,
         2,
         &VLMergeRepositoryCommands::addMergeSequenceStep,
         3,
         {1, 2, 3},
         {"", "", ""}},
        {"add before the first step", 0, 0, &VLMergeRepositoryCommands::addMergeSequenceStep, 1, {1}, {""}},
        {"invalidate after an undo",
         1,
         3,
         &VLMergeRepositoryCommands::invalidateMergeSequenceSteps,
         1,
         {1},
         {""}},
        {"invalidate at the last step",
         3,
         3,
         &VLMergeRepositoryCommands::invalidateMergeSequenceSteps,
         3,
         {1, 2, 3},
         {"", "", ""}},
        {"update the current step",
         2,
         3,
         &VLMergeRepositoryCommands::updateSnapshotsInMergeProcessInfo,
         2,
         {1, 2, 3},
         {"", "snapshot", ""}},
        {"update before the first step",
         0,
         2,
         &VLMergeRepositoryCommands::updateSnapshotsInMergeProcessInfo,
         0,
         {1, 2},
         {"", ""}},
        {"update past the last step",
         3,
         2,
         &VLMergeRepositoryCommands::updateSnapshotsInMergeProcessInfo,
         3,
         {1, 2},
         {"", ""}},
        {"update without steps",
         1,
         0,
         &VLMergeRepositoryCommands::updateSnapshotsInMergeProcessInfo,
         1,
         {},
         {}},
    };
    commands().setWorkingTreeSnapshotter([] { return QVariant(QStringLiteral("snapshot")); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLGitMergeProcessInfo info;
        for (qint64 number = 1; number <= c.stepCount; ++number) {
            VLGitMergeSequenceStep step;
            step.setStepNumber(number);
            info.steps().append(step);
        }
        info.setCurrentSequenceStep(c.current);
        (commands().*c.operation)(info);
        EXPECT_EQ(info.currentSequenceStep(), c.expectedCurrent);
        QList<qint64> numbers;
        QList<QString> snapshots;
        for (const VLGitMergeSequenceStep& step : info.steps()) {
            numbers.append(step.stepNumber());
            snapshots.append(step.snapshot().toString());
        }
        EXPECT_EQ(numbers, c.expectedNumbers);
        EXPECT_EQ(snapshots, c.expectedSnapshots);
    }

    // A snapshot that cannot be made leaves the step as it was.
    commands().setWorkingTreeSnapshotter([] { return QVariant(); });
    VLGitMergeProcessInfo info;
    commands().addMergeSequenceStep(info);
    commands().updateSnapshotsInMergeProcessInfo(info);
    EXPECT_TRUE(info.steps().at(0).snapshot().isNull());
}
