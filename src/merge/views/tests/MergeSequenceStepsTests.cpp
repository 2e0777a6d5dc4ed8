/*
 * Checks how adding and invalidating merge sequence steps change the current step and the list of
 * steps. The fixture prepares a repository record, through which the commands object is looked up.
 * Each table row then builds a new process info, applies one command to it and compares both the
 * current step and the remaining step numbers.
 */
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
        // Both commands share this signature, so a member pointer lets one loop drive either of
        // them.
        void (VLMergeRepositoryCommands::*operation)(VLGitMergeProcessInfo&) const;
        qint64 expectedCurrent;
        QList<qint64> expectedNumbers;
    };
    // Adding at step 2 of 2 appends step 3 and moves to it; with no steps and current 0 it makes
    // step 1. Invalidating at step 1 of 3 drops 2 and 3, while at step 3 of 3 nothing follows, so
    // all stay.
    const Case cases[] = {
        {"add after two steps", 2, 2, &VLMergeRepositoryCommands::addMergeSequenceStep, 3, {1, 2, 3}},
        {"add before the first step", 0, 0, &VLMergeRepositoryCommands::addMergeSequenceStep, 1, {1}},
        {"invalidate after an undo", 1, 3, &VLMergeRepositoryCommands::invalidateMergeSequenceSteps, 1, {1}},
        {"invalidate at the last step",
         3,
         3,
         &VLMergeRepositoryCommands::invalidateMergeSequenceSteps,
         3,
         {1, 2, 3}},
    };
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
        for (const VLGitMergeSequenceStep& step : info.steps())
            numbers.append(step.stepNumber());
        EXPECT_EQ(numbers, c.expectedNumbers);
    }
}
