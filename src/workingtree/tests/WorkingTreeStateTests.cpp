/*
 * Loads the status of a repository in every listed state and checks what the working tree and the
 * general action validator make of it. The validator answers from the last loaded status, so a
 * change on disk counts only after another reload().
 */
#include "WorkingTreeFixture.h"

#include "VLGitActionValidator.h"
#include "VLGitErrors.h"

#include <QFile>

// Adds the state parameter in a class of its own, so the plain fixture stays usable with TEST_F.
class WorkingTreeStateFixture : public WorkingTreeFixture,
                                public ::testing::WithParamInterface<RepositoryState> {};

TEST_P(WorkingTreeStateFixture, everyRepositoryStateLoadsOrFailsClearly)
{
    makeRepository(GetParam());
    const ErrorPtr error = reload();
    if (GetParam() == RepositoryState::Bare) {
        ASSERT_TRUE(error) << "a bare repository has no working tree to load";
        EXPECT_EQ(error->domain(), QString::fromLatin1(VLGitErrorDomain));
        EXPECT_FALSE(workingTree().hasLoadedStatus());
        return;
    }
    ASSERT_FALSE(error) << qPrintable(error->debugDescription());
    EXPECT_TRUE(workingTree().hasLoadedStatus());
    // A rebase in progress counts as merging too: the one set up here has stopped at a conflict,
    // with one file modified on both sides.
    const bool isMerging =
        GetParam() == RepositoryState::MergeConflict || GetParam() == RepositoryState::RebaseInProgress;
    EXPECT_EQ(workingTree().isMerging(), isMerging);
    EXPECT_EQ(workingTree().allUnmergedWorkingTreeEntries().size(), isMerging ? 1 : 0);
    if (isMerging) {
        EXPECT_TRUE(workingTree().allUnmergedWorkingTreeEntries().first().isUnmergedStatusBothModified());
    }

    const VLGitActionValidator validator(record);
    ErrorPtr validationError;
    EXPECT_EQ(validator.validateWorkingCopyIsNotMerging(&validationError), !isMerging);
    // The error is read only where a refusal is expected, as it would be null otherwise.
    if (isMerging) {
        EXPECT_EQ(validationError->localizedFailureReason(), QStringLiteral("Working copy is being merged."));
    }
    EXPECT_TRUE(validator.validateWorkingCopyIsNotUpdating(nullptr));
}

// One test per state in the list. The state's name becomes part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(States, WorkingTreeStateFixture, ::testing::ValuesIn(allRepositoryStates),
                         [](const auto& info) { return repositoryStateName(info.param).toStdString(); });

TEST_F(WorkingTreeFixture, theChangesValidatorReadsTheLastLoadedStatus)
{
    makeRepository();
    // Created before the first load and used throughout, so its answers must follow the record's
    // current status and not one kept from its creation.
    const VLGitActionValidator validator(record);
    ASSERT_FALSE(reload());
    ErrorPtr error;
    EXPECT_FALSE(validator.validateWorkingCopyHasChanges(&error));
    EXPECT_EQ(error->localizedFailureReason(), QStringLiteral("Working copy has no changes."));
    write("README.md", "changed\n");
    EXPECT_FALSE(validator.validateWorkingCopyHasChanges(nullptr)) << "until a load has seen the change";
    ASSERT_FALSE(reload());
    EXPECT_TRUE(validator.validateWorkingCopyHasChanges(nullptr));
}
