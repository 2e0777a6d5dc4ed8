/*
 * Drives the working-tree entry actions and their validators against a real repository, then asks
 * git itself what happened. Entries are read from the model after a reload and handed to a
 * validator or an action, and the effect is checked through `git ls-files` or the files on disk.
 * An entry is a copy of the state at its load, so a flag that git has changed since becomes
 * visible after another reload. The second test covers restoring a snapshot, including a restore
 * that has none.
 */
#include "WorkingTreeFixture.h"

#include "VLGitRestoreEntriesAction.h"
#include "VLGitSetAssumeUnchangedEntriesAction.h"
#include "VLGitSetAssumeUnchangedEntriesActionValidator.h"
#include "VLGitUnsetAssumeUnchangedEntriesAction.h"
#include "VLGitUnsetAssumeUnchangedEntriesActionValidator.h"
#include "VLGitUntrackEntriesAction.h"
#include "VLGitUntrackEntriesActionValidator.h"

#include <QFile>

namespace {

// The optional separates "the handler has not run" from "it ran with a null error", since null
// means success. If the wait fails, the expectation records it and null is returned, so the return
// value alone does not prove that the action finished.
ErrorPtr perform(const std::shared_ptr<VLGitAction>& action)
{
    std::optional<ErrorPtr> result;
    action->performActionWithCompletionHandler([&result](const ErrorPtr& error) { result = error; });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
    return result.value_or(nullptr);
}

} // namespace

TEST_F(WorkingTreeFixture, entryActionsHandTheirEntriesToTheManagerAndValidatorsReadTheirState)
{
    makeRepository();
    write("tracked.txt", "t\n");
    folders.commitAll("repo", "tracked");
    write("tracked.txt", "changed\n");
    write("untracked.txt", "u\n");
    ASSERT_FALSE(reload(VLGitStatusOptionIncludeAssumeUnchangedFiles));
    const VLGitWorkingTreeEntry tracked = *entry("tracked.txt");
    const VLGitWorkingTreeEntry untracked = *entry("untracked.txt");

    VLGitSetAssumeUnchangedEntriesActionValidator setValidator(record);
    VLGitUnsetAssumeUnchangedEntriesActionValidator unsetValidator(record);
    ErrorPtr error;
    // Entries that were never set are an error with a reason, while a list set to empty just
    // answers no.
    EXPECT_FALSE(setValidator.validate(&error));
    EXPECT_EQ(error->localizedFailureReason(), QStringLiteral("No entries given"));
    setValidator.setEntries(QList<VLGitWorkingTreeEntry>{});
    // Cleared so that the next check cannot see the error of the call before.
    error.reset();
    EXPECT_FALSE(setValidator.validate(&error));
    EXPECT_FALSE(error) << "an empty selection is a plain no";
    setValidator.setEntries(QList<VLGitWorkingTreeEntry>{untracked});
    EXPECT_FALSE(setValidator.validate(nullptr));
    // One entry that can take the flag is enough for a yes, even beside an untracked one. The same
    // tracked file gets a no from the other validator because its flag is not set yet.
    setValidator.setEntries(QList<VLGitWorkingTreeEntry>{tracked, untracked});
    unsetValidator.setEntries(QList<VLGitWorkingTreeEntry>{tracked});
    EXPECT_TRUE(setValidator.validate(nullptr));
    EXPECT_FALSE(unsetValidator.validate(nullptr));

    const auto set = std::make_shared<VLGitSetAssumeUnchangedEntriesAction>(record);
    set->setEntries({tracked, untracked});
    EXPECT_FALSE(perform(set)) << "the untracked entry is left out, not refused";
    EXPECT_TRUE(set->needsReloadWorkingTreeStatus());
    // `git ls-files -v` prints the tag in lower case for a file assumed unchanged, so `h` means
    // set and `H` means cleared.
    EXPECT_EQ(git({"ls-files", "-v", "tracked.txt"}), "h tracked.txt\n");
    ASSERT_FALSE(reload(VLGitStatusOptionIncludeAssumeUnchangedFiles));
    EXPECT_TRUE(entry("tracked.txt")->isAssumeUnchanged());
    // The copy in `tracked` predates the flag, so the validator needs the entry from the new load.
    unsetValidator.setEntries(QList<VLGitWorkingTreeEntry>{*entry("tracked.txt")});
    EXPECT_TRUE(unsetValidator.validate(nullptr));

    const auto unset = std::make_shared<VLGitUnsetAssumeUnchangedEntriesAction>(record);
    unset->setEntries({*entry("tracked.txt")});
    EXPECT_FALSE(perform(unset));
    EXPECT_EQ(git({"ls-files", "-v", "tracked.txt"}), "H tracked.txt\n");

    VLGitUntrackEntriesActionValidator untrackValidator(record);
    untrackValidator.setEntries(QList<VLGitWorkingTreeEntry>{untracked});
    EXPECT_FALSE(untrackValidator.validate(nullptr));
    const auto untrack = std::make_shared<VLGitUntrackEntriesAction>(record);
    untrack->setEntries({tracked, untracked});
    EXPECT_FALSE(perform(untrack));
    // No output means that the path has left the index; the next check shows that the file itself
    // was not deleted.
    EXPECT_EQ(git({"ls-files", "tracked.txt"}), "");
    EXPECT_TRUE(QFile::exists(folders.path("repo/tracked.txt"))) << "the file stays";
    EXPECT_TRUE(QFile::exists(folders.path("repo/untracked.txt")));
}

TEST_F(WorkingTreeFixture, theRestoreActionPutsASnapshotBackAndReloadsEitherWay)
{
    makeRepository();
    write("README.md", "kept\n");
    ASSERT_FALSE(reload());
    ErrorPtr error;
    const auto snapshot = manager->snapshotForEntries({*entry("README.md")}, &error);
    ASSERT_TRUE(snapshot);
    // The snapshot holds an edit that was never committed, so "kept" can come back from the
    // snapshot but not from HEAD.
    write("README.md", "lost?\n");

    const auto restore = std::make_shared<VLGitRestoreEntriesAction>(record);
    restore->setSnapshot(*snapshot);
    EXPECT_FALSE(perform(restore));
    QFile file(folders.path("repo/README.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "kept\n");

    const auto empty = std::make_shared<VLGitRestoreEntriesAction>(record);
    EXPECT_TRUE(perform(empty)) << "an empty snapshot is refused";
    // The reload is wanted even though this action has just failed.
    EXPECT_TRUE(empty->needsReloadWorkingTreeStatus());
}
