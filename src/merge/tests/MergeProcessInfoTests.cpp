/*
 * Checks the records kept for merges, rebases, cherry-picks and reverts: how the manager stacks
 * them per repository, how a record copies itself, and which method type each kind reports. The
 * stack test drains two repositories, then pushes, removes and pops while comparing the pointers
 * that come back. The copy test fills one record, copies it, alters the source and reads the copy.
 * The last test runs a table of kinds through both the record and its copy.
 */
#include "ModelFixture.h"
#include "VLGitCherryPickMergeProcessInfo.h"
#include "VLGitInteractiveRebaseMergeProcessInfo.h"
#include "VLGitMergeMergeProcessInfo.h"
#include "VLGitMergeProcessInfoManager.h"
#include "VLGitRebaseMergeProcessInfo.h"
#include "VLGitRepository.h"
#include "VLGitRevertMergeProcessInfo.h"

namespace {

class MergeProcessInfo : public ModelFixture {
protected:
    VLGitMergeProcessInfoManager& manager() { return VLGitMergeProcessInfoManager::sharedManager(); }
    // Pops until the manager answers null, which is how an empty stack ends the loop. The popped
    // records are dropped, so this belongs before a test's own pushes.
    void emptyStack(const VLGitRepository& repository)
    {
        while (manager().popMergeProcessInfoForRepository(repository)) {
        }
    }
};

} // namespace

TEST_F(MergeProcessInfo, eachRepositoryKeepsItsOwnStackAndAnEmptyOneAnswersNothing)
{
    const auto first = makeRecord("first");
    const auto second = makeRecord("second");
    // The manager comes from a static accessor rather than from the fixture, so both stacks are
    // drained to start from a known state.
    emptyStack(*first);
    emptyStack(*second);

    EXPECT_EQ(manager().mergeProcessInfoForRepository(*first), nullptr);
    EXPECT_EQ(manager().popMergeProcessInfoForRepository(*first), nullptr);

    const auto merge = std::make_shared<VLGitMergeMergeProcessInfo>();
    const auto rebase = std::make_shared<VLGitRebaseMergeProcessInfo>();
    const auto pick = std::make_shared<VLGitCherryPickMergeProcessInfo>();
    // Two records go to the first repository and one to the second. If the stacks were mixed, the
    // last push would put pick on top of the first one too.
    manager().pushMergeProcessInfo(merge, *first);
    manager().pushMergeProcessInfo(rebase, *first);
    manager().pushMergeProcessInfo(pick, *second);

    // The comparison is between shared pointers, so the very object that was pushed must come
    // back. Peeking leaves it in place: the pop further down still returns rebase.
    EXPECT_EQ(manager().mergeProcessInfoForRepository(*first), rebase);
    EXPECT_EQ(manager().mergeProcessInfoForRepository(*second), pick);
    // A withdrawn step takes exactly its own record along, wherever it lies on the stack.
    EXPECT_TRUE(manager().removeMergeProcessInfo(merge, *first));
    // The record was taken out from beneath rebase just before, so a second removal finds nothing
    // and answers false.
    EXPECT_FALSE(manager().removeMergeProcessInfo(merge, *first));
    EXPECT_EQ(manager().popMergeProcessInfoForRepository(*first), rebase);
    // Two pushes, one removal and one pop leave nothing here.
    EXPECT_EQ(manager().popMergeProcessInfoForRepository(*first), nullptr);
    EXPECT_EQ(manager().popMergeProcessInfoForRepository(*second), pick);
    EXPECT_EQ(manager().popMergeProcessInfoForRepository(*second), nullptr);
}

TEST_F(MergeProcessInfo, aCopyKeepsItsKindAndEveryFieldButNotStepsAddedLater)
{
    VLGitRevertMergeProcessInfo revert;
    revert.setTargetHEADRefName(QStringLiteral("refs/heads/main"));
    revert.setTargetCommitHash(QStringLiteral("1111111111111111111111111111111111111111"));
    revert.setCommitMessage(QStringLiteral("Revert two"));
    revert.setRevisions({QStringLiteral("a"), QStringLiteral("b")});
    revert.setMainline(1);
    revert.setOptions(1);
    VLGitMergeSequenceStep step;
    step.setStepNumber(1);
    step.setSnapshot(QStringLiteral("resolution"));
    revert.steps().append(step);
    revert.setCurrentSequenceStep(1);

    // copy() is called on the concrete record, and the cast succeeds only if the result is still a
    // revert record. A copy cut down to a base type would give null, and the assertion stops the
    // test before it is dereferenced.
    const auto copy = std::dynamic_pointer_cast<VLGitRevertMergeProcessInfo>(revert.copy());
    ASSERT_NE(copy, nullptr);
    // The source now has two steps and no revisions. The copy must still show one step and the
    // list a, b, which fails if the two records share their lists.
    revert.steps().append(VLGitMergeSequenceStep());
    revert.setRevisions({});

    EXPECT_EQ(copy->originalMethodType(), VLGitMergeMethodType::Revert);
    EXPECT_EQ(copy->targetHEADRefName(), QStringLiteral("refs/heads/main"));
    EXPECT_EQ(copy->targetCommitHash(), QStringLiteral("1111111111111111111111111111111111111111"));
    EXPECT_EQ(copy->commitMessage(), QStringLiteral("Revert two"));
    EXPECT_EQ(copy->revisions(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(copy->mainline(), 1u);
    EXPECT_EQ(copy->options(), 1u);
    EXPECT_EQ(copy->currentSequenceStep(), 1);
    // Asserted rather than expected, because at(0) on an empty list is out of range.
    ASSERT_EQ(copy->steps().size(), 1);
    EXPECT_EQ(copy->steps().at(0).snapshot().toString(), QStringLiteral("resolution"));
}

TEST_F(MergeProcessInfo, eachKindNamesTheCommandThatStartedIt)
{
    using Type = VLGitInteractiveRebaseMergeProcessInfo::Type;
    const std::pair<std::shared_ptr<VLGitMergeProcessInfo>, VLGitMergeMethodType> cases[] = {
        {std::make_shared<VLGitMergeMergeProcessInfo>(), VLGitMergeMethodType::Merge},
        {std::make_shared<VLGitRebaseMergeProcessInfo>(), VLGitMergeMethodType::Rebase},
        {std::make_shared<VLGitCherryPickMergeProcessInfo>(), VLGitMergeMethodType::CherryPick},
        {std::make_shared<VLGitRevertMergeProcessInfo>(), VLGitMergeMethodType::Revert},
        {std::make_shared<VLGitInteractiveRebaseMergeProcessInfo>(Type::SquashRevisions),
         VLGitMergeMethodType::InteractiveRebase},
        // Selected commits onto a base count as a rebase.
        {std::make_shared<VLGitInteractiveRebaseMergeProcessInfo>(Type::RebaseOnto),
         VLGitMergeMethodType::Rebase},
    };
    for (const auto& [info, type] : cases) {
        EXPECT_EQ(info->originalMethodType(), type);
        // The copy is asked as well because an interactive rebase takes its answer from its Type:
        // a copy that lost RebaseOnto could no longer answer Rebase.
        EXPECT_EQ(info->copy()->originalMethodType(), type);
    }
}
