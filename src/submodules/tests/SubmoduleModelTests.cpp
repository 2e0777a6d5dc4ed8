/*
 * Checks how the git layer's numbers are translated into the model's, and what a submodule record
 * concludes from its status and URLs. The first test calls the helpers alone. The second inserts
 * records into the fixture's context and puts one submodule record through a table of states, with
 * no git command run in between.
 */
#include "ModelStoreFixture.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"
#include "VLGitSubmoduleHelpers.h"

#include <gtest/gtest.h>

namespace {

using SubmoduleModel = ModelStoreFixture;

} // namespace

TEST(VLGitSubmoduleHelpers, convertsTheGitLayersNumbersBothWays)
{
    // The Git layer numbers status and the last two ignore modes and update strategies otherwise.
    const std::pair<int, VLGitSubmoduleStatus> statuses[] = {
        {0, VLGitSubmoduleStatus::Unknown},
        {1, VLGitSubmoduleStatus::Clean},
        {2, VLGitSubmoduleStatus::Uninitialized},
        {3, VLGitSubmoduleStatus::Updated},
        {6, VLGitSubmoduleStatus::MissingGitDirectory},
        {7, VLGitSubmoduleStatus::MissingWorkingTree},
        {8, VLGitSubmoduleStatus::Unknown},
    };
    // The plain numbers are cast, so a number without a status of its own can be tried too: 8
    // comes out as Unknown, as 0 does.
    for (const auto& [git, status] : statuses)
        EXPECT_EQ(VLGitSubmoduleHelpers::statusFromGitStatus(ZODivSubmoduleStatus(git)), status) << git;
    EXPECT_EQ(VLGitSubmoduleHelpers::gitIgnoreModeFromIgnoreMode(VLGitSubmoduleIgnoreMode::Untracked),
              ZODivSubmoduleIgnoreMode::Untracked);
    // Pins the number as well as the name, since the comparison by name would still pass if the
    // enumerator were renumbered.
    EXPECT_EQ(int(VLGitSubmoduleHelpers::gitIgnoreModeFromIgnoreMode(VLGitSubmoduleIgnoreMode::Untracked)),
              4);
    EXPECT_EQ(
        VLGitSubmoduleHelpers::gitUpdateStrategyFromUpdateStrategy(VLGitSubmoduleUpdateStrategy::Rebase),
        ZODivSubmoduleUpdateStrategy::Rebase);
    EXPECT_EQ(VLGitSubmoduleHelpers::updateStrategyFromGitUpdateStrategy(ZODivSubmoduleUpdateStrategy::Merge),
              VLGitSubmoduleUpdateStrategy::Merge);
    // Values made by a cast still get an answer: config type 7 a file name, and ignore mode 5
    // further down an empty text.
    EXPECT_EQ(VLGitSubmoduleHelpers::stringValueForConfigType(VLGitSubmoduleConfigType(7)), ".git/config");
    EXPECT_EQ(VLGitSubmoduleHelpers::stringValueForIgnoreMode(VLGitSubmoduleIgnoreMode::NotSet),
              "<no value>");
    EXPECT_EQ(VLGitSubmoduleHelpers::stringValueForIgnoreMode(VLGitSubmoduleIgnoreMode(5)), "");
}

TEST_F(SubmoduleModel, aNewRecordHasBothOptionRecordsAndSynchronisesOnlyWhenValid)
{
    auto repository =
        VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folderPath("repo")), context());
    auto own = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folderPath("repo/lib")), context());
    auto submodule = context().insert<VLGitSubmodule>();
    // Both option records must exist right after the insertion, because the loop below writes to
    // them without creating them.
    ASSERT_TRUE(submodule->defaultConfig());
    ASSERT_TRUE(submodule->customConfig());
    // The absolute path is put together from this repository's folder and the submodule's path, so
    // both are set before it is read.
    submodule->setToOne(QStringLiteral("repository"), repository);
    submodule->setSubmoduleRepository(own);
    submodule->setPath("lib");
    EXPECT_EQ(submodule->absoluteFilePath(), folderPath("repo/lib"));

    struct Case {
        VLGitSubmoduleStatus status;
        QString shared, local, remote, effective;
        bool canSynchronize, needsSynchronizing;
    };
    const QString a = "https://a.example/x.git", b = "https://b.example/x.git";
    // The first row can synchronise because the remote b differs from the shared a, the third
    // because the local URL does. In the fourth the shared URL is empty, so there is nothing to
    // synchronise from, yet remote and effective URL still differ. An empty remote, as in the
    // fifth, does not count as a difference. The last three repeat the URLs of the third, and
    // their status alone turns both answers to false.
    const Case cases[] = {
        {VLGitSubmoduleStatus::Clean, a, a, b, a, true, true},
        {VLGitSubmoduleStatus::Clean, a, a, a, a, false, false},
        {VLGitSubmoduleStatus::Clean, a, b, b, b, true, true},
        {VLGitSubmoduleStatus::Clean, "", a, b, a, false, true},
        {VLGitSubmoduleStatus::Clean, a, a, "", a, false, false},
        {VLGitSubmoduleStatus::Uninitialized, a, b, b, b, false, false},
        {VLGitSubmoduleStatus::MissingWorkingTree, a, b, b, b, false, false},
        {VLGitSubmoduleStatus::Unknown, a, b, b, b, false, false},
    };
    for (const Case& c : cases) {
        // The same record is used for each row, so all five values are set again and none is left
        // over from the row before.
        submodule->setStatus(c.status);
        submodule->defaultConfig()->setUrl(c.shared);
        submodule->customConfig()->setUrl(c.local);
        submodule->setRemoteUrl(c.remote);
        submodule->setUrl(c.effective);
        EXPECT_EQ(submodule->canSynchronize(), c.canSynchronize) << int(c.status) << c.shared.toStdString();
        EXPECT_EQ(submodule->needsSynchronizing(), c.needsSynchronizing)
            << int(c.status) << c.shared.toStdString();
    }

    submodule->setStatus(VLGitSubmoduleStatus::Uninitialized);
    // While the status is Uninitialized, the local URL decides: empty means not registered, set
    // means registered.
    submodule->customConfig()->setUrl("");
    EXPECT_FALSE(submodule->isRegistered());
    submodule->customConfig()->setUrl(a);
    EXPECT_TRUE(submodule->isRegistered());
    EXPECT_TRUE(submodule->isValid());
    // A missing git directory makes the record invalid, whereas being uninitialised did not.
    submodule->setStatus(VLGitSubmoduleStatus::MissingGitDirectory);
    EXPECT_FALSE(submodule->isValid());
}
