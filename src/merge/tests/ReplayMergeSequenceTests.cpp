/*
 * Runs one replay action against a repository on disk and checks that it ends in an error while
 * the repository's fingerprint stays equal. The action answers through a completion handler, so
 * the test pumps the main queue until the handler has stored its result.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "RepositoryFingerprint.h"
#include "VLGitErrors.h"
#include "VLGitInteractiveRebaseMergeProcessInfo.h"
#include "VLGitReplayMergeSequenceAction.h"

#include <optional>

namespace {

class ReplayMergeSequence : public ModelFixture {};

} // namespace

// Without the history-rewrite area nothing can run a rewrite again: Velto refuses it itself, in
// its own words, and nothing of the repository moves.
TEST_F(ReplayMergeSequence, aRewriteThatNothingCanRunAgainIsRefusedByVeltoAndChangesNothing)
{
    folders.makeRepository(QStringLiteral("repo"));
    const auto record = makeRecord(QStringLiteral("repo"));
    const QString head = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    const auto info = std::make_shared<VLGitInteractiveRebaseMergeProcessInfo>(
        VLGitInteractiveRebaseMergeProcessInfo::Type::RebaseOnto);
    // Both hashes name the commit at HEAD, so the record refers to a commit that exists.
    info->setTargetCommitHash(head);
    info->setResultCommitHash(head);
    const auto action = std::make_shared<VLGitReplayMergeSequenceAction>(record);
    action->setMergeProcessInfo(info);
    // Taken after the setup, so that only what the action does can make a difference.
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

    // The optional tells a handler that has not run yet from one that ran with a null error.
    std::optional<ErrorPtr> result;
    action->performActionWithCompletionHandler([&result](const ErrorPtr& error) { result = error; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
    const ErrorPtr error = *result;

    ASSERT_TRUE(error);
    EXPECT_FALSE(VLGitErrors::isGitErrorDomain(*error)) << "no git ran: there is no git output to show";
    EXPECT_EQ(error->localizedFailureReason(), "This history rewrite cannot be run again from its record.");
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(after, before) << before.differences(after).join(u'\n').toStdString();
}
