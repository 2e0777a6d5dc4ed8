#include "WorkingTreeFixture.h"

#include "VLGitApplyPatchAction.h"
#include "VLGitApplyPatchActionValidator.h"

#include <QFile>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

TEST_F(WorkingTreeFixture, patchesApplyToFilesIndexAndBackwards)
{
    makeRepository();
    write("README.md", "hello\nwörld\n");
    const QByteArray patch = git({"diff"});
    git({"checkout", "--", "README.md"});

    struct Case {
        unsigned options;
        const char* status;  // `git status --porcelain` afterwards
        QByteArray contents; // README.md afterwards
    };
    const Case cases[] = {
        {0, " M README.md\n", "hello\nwörld\n"}, // files only
        {4, "", "hello\n"},                      // the undo: the same patch in reverse
        {1, "MM README.md\n", "hello\n"},        // the index only
        {5, "", "hello\n"},                      // and back
        {2, "M  README.md\n", "hello\nwörld\n"}, // both
    };
    for (const Case& c : cases) {
        const auto action = std::make_shared<VLGitApplyPatchAction>(record);
        action->setPatchData(patch);
        action->setOptions(c.options);
        std::optional<ErrorPtr> result;
        action->performActionWithCompletionHandler([&result](const ErrorPtr& error) { result = error; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); })) << c.options;
        EXPECT_FALSE(*result) << c.options;
        EXPECT_TRUE(action->needsReloadWorkingTreeStatus());
        EXPECT_EQ(git({"status", "--porcelain"}), QByteArray(c.status)) << c.options;
        EXPECT_EQ(contents(folders.path("repo/README.md")), c.contents) << c.options;
    }

    // A patch that does not apply changes nothing, fails the action and still announces the change.
    notifications.clear();
    const ErrorPtr error = waitFor([&](auto handler) { manager->applyPatch(patch, 2, std::move(handler)); });
    EXPECT_TRUE(error);
    EXPECT_EQ(git({"status", "--porcelain"}), "M  README.md\n");
    EXPECT_EQ(notifications.named(VLGitRepositoryDidChangeWorkingTreeNotification).size(), 1);
}

TEST_F(WorkingTreeFixture, applyingNeedsAWorkingCopy)
{
    makeRepository(RepositoryState::Bare);
    VLGitApplyPatchActionValidator validator(record);
    ErrorPtr error;
    EXPECT_FALSE(validator.validate(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedFailureReason(), QStringLiteral("Bare repository with no working copy"));
}
