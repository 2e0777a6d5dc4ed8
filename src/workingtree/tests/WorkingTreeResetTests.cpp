/*
 * Resets a repository with the action and asks the validator when a reset is allowed. The action's
 * test compares HEAD, the status and the notifications after the completion handler has run. The
 * validator's test depends on reload(), since whether there are changes is judged from the loaded
 * status.
 */
#include "WorkingTreeFixture.h"

#include "VLGitResetAction.h"
#include "VLGitResetActionValidator.h"

TEST_F(WorkingTreeFixture, theResetActionMovesHEADAndAnnouncesItsStartAndEnd)
{
    makeRepository();
    const QByteArray first = git({"rev-parse", "HEAD"}).trimmed();
    // A second commit gives the reset something to move back over, and the README edit is left
    // unstaged to see whether it survives.
    write("second.txt", "2\n");
    folders.commitAll("repo", "second");
    write("README.md", "local change\n");
    // Recording has to be on before the action runs, or its start notification would be missed.
    notifications.record(VLGitRepositoryDidStartResetNotification);
    notifications.record(VLGitRepositoryDidResetCheckoutNotification);

    const auto reset = std::make_shared<VLGitResetAction>(record);
    reset->setRevision(QString::fromLatin1(first));
    reset->setResetMode(2);
    std::optional<ErrorPtr> result;
    // Without a delegate the local changes are not offered for stashing.
    reset->performActionWithCompletionHandler([&](const ErrorPtr& error) { result = error; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result) << (*result ? (*result)->debugDescription().toStdString() : "");
    EXPECT_EQ(git({"rev-parse", "HEAD"}).trimmed(), first);
    // second.txt shows as added because HEAD no longer has it while the index still does. A reset
    // of the index would have left it untracked.
    EXPECT_EQ(git({"status", "--porcelain"}), " M README.md\nA  second.txt\n") << "mode 2 keeps the changes";
    EXPECT_TRUE(reset->behindCommitHashes().isEmpty()) << "no tracked branch";
    EXPECT_FALSE(reset->createsLeaseValue());
    EXPECT_EQ(notifications.named(VLGitRepositoryDidStartResetNotification).size(), 1);
    EXPECT_EQ(notifications.named(VLGitRepositoryDidResetCheckoutNotification).size(), 1);
}

TEST_F(WorkingTreeFixture, theResetValidatorRefusesWhereHEADAlreadyIsAndAResetToHEADWithoutChanges)
{
    makeRepository();
    ASSERT_FALSE(reload());
    struct Case {
        std::optional<QString> revision;
        qint64 mode;
        bool valid;
        QString reason;
    };
    // Only mode 1 at HEAD is refused in a clean tree. A missing revision passes validateBefore,
    // but not validate, as checked after the loop.
    const Case cases[] = {
        {std::nullopt, 1, true, {}},
        {QStringLiteral("HEAD"), 1, false, "Working Copy has no changes"},
        {QStringLiteral("HEAD"), 2, true, {}},
        {QStringLiteral("HEAD~1"), 4, true, {}},
    };
    for (const Case& c : cases) {
        VLGitResetActionValidator validator(record);
        validator.setRevision(c.revision);
        validator.setResetMode(c.mode);
        ErrorPtr error;
        EXPECT_EQ(validator.validateBefore(&error), c.valid) << c.revision.value_or("none").toStdString();
        if (!c.valid) {
            EXPECT_EQ(error->localizedFailureReason(), c.reason);
        }
    }
    VLGitResetActionValidator noRevision(record);
    EXPECT_FALSE(noRevision.validate(nullptr)) << "the form with an error needs a revision";

    // The same request that was refused above, HEAD with mode 1, is accepted once a load has seen
    // a change.
    write("README.md", "changed\n");
    ASSERT_FALSE(reload());
    VLGitResetActionValidator discard(record);
    discard.setRevision(QStringLiteral("HEAD"));
    discard.setResetMode(1);
    EXPECT_TRUE(discard.validate(nullptr));
}
