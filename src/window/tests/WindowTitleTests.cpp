/*
 * Checks the texts that windows show, first from plain values and then from repositories. The
 * first test needs no records, as its functions work on names, counts and hashes. The WindowTitles
 * tests create repositories and records through ModelFixture. Where a title names the head, the
 * branches have to be reloaded first, which finishes by way of the main queue. The last test adds
 * bookmarks, because names are told apart among bookmarked repositories.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLBookmark.h"
#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitFileRevision.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLWindowTitleManager.h"

#include <atomic>
#include <gtest/gtest.h>

using Titles = VLWindowTitleManager;

namespace {

// Forty hex digits, the length of a full SHA-1 commit hash. It belongs to no repository, since the
// texts under test just shorten it.
const QString Hash = QStringLiteral("1a2b3c4d5e6f708192a3b4c5d6e7f8091a2b3c4d");

} // namespace

TEST(VLWindowTitleManager, piecesOfTheSubtitlesJoinTheirPartsWithSpacesAndEnDashes)
{
    // Taken from the same helper that the titles use, so these cases test where the short hash
    // stands and not how long it is.
    const QString shortHash = VLGitViewHelpers::shortCommitHashFromCommitHash(Hash);
    const VLGitFileRevision blob(Hash, QStringLiteral("src/app.c"));
    // The texts are computed while the table is being built. An empty status keeps its default
    // count of -1 and gives plain "History", while an explicit 0 gives "History (0 Commits)". The
    // case with 50000 commits sets a tracking ref beside two revisions and expects the ref alone
    // to be shown.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {Titles::displayTitleForHistoryStatus({}), "History"},
        {Titles::displayTitleForHistoryStatus({{}, std::nullopt, 0}), "History (0 Commits)"},
        {Titles::displayTitleForHistoryStatus({{"main", "origin/main"}, std::nullopt, 49999}),
         "main, origin/main (49999 Commits)"},
        {Titles::displayTitleForHistoryStatus({{"main", "origin/main"}, QString("main"), 50000}),
         "main (50000 Commits)"},
        {Titles::displayTitleForHistoryStatus({{"main"}, std::nullopt, 60001}), "main (60001 Commits)"},
        {Titles::displayTitleForHistoryStatus({{}, std::nullopt, 1}), "History (1 Commit)"},
        {Titles::displayTitleForStashesCount(1), "Stashes (1 Stash)"},
        {Titles::displayTitleForStashesCount(2), "Stashes (2 Stashes)"},
        {Titles::reflogWindowSubtitleWithRef(nullptr), "Reflog"},
        {Titles::fileHistoryWindowSubtitleWithFilePath({}), "File History"},
        {Titles::fileHistoryWindowSubtitleWithFilePath("src/app.c"), "File History \u2013 app.c"},
        {Titles::blobWindowSubtitleWithFileRevision(nullptr), "Blob"},
        {Titles::blobWindowSubtitleWithFileRevision(&blob), "Blob \u2013 app.c@" + shortHash},
        {Titles::commitWindowSubtitleWithRevision(Hash), "Commit " + shortHash},
        {Titles::treeWindowSubtitleWithRevision({}), "Tree"},
        {Titles::remoteSettingsWindowSubtitleWithRemoteName("origin"), "Remote Settings (origin)"},
        {Titles::submoduleSettingsWindowSubtitleWithSubmoduleName("lib/a b"), "Submodule Settings (lib/a b)"},
        {Titles::windowTitleWithSubtitle("shop", "Settings"), "shop \u2013 Settings"},
        {Titles::windowTitleWithSubtitle("Services", Titles::defaultServicesWindowSubtitle()), "Services"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

class WindowTitles : public ModelFixture {
protected:
    // Waits until the reload has finished, so that a title read afterwards finds the head branch.
    void reloadBranches(const std::shared_ptr<VLGitRepository>& record)
    {
        // The completion handler sets this local by reference, so the function has to wait for it
        // before returning.
        std::atomic<bool> done = false;
        VLGitBranchManager::managerWithRepository(record)->reloadWithCompletionHandler(
            [&](const ErrorPtr&) { done = true; });
        // A fatal assertion in a helper leaves the helper and not the test that called it.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        // Runs what the reload may still have queued behind its completion, so that no leftover
        // work changes the record during the checks.
        drainMainQueue();
    }
};

TEST_F(WindowTitles, theWorkingCopyNamesTheHeadBranchOrItsDetachedCommit)
{
    // The repository has to exist before a record is made for it under the same name.
    folders.makeRepository(QStringLiteral("shop"));
    const auto shop = makeRecord(QStringLiteral("shop"));
    reloadBranches(shop);
    EXPECT_EQ(Titles::workingCopyWindowTitleWithRepository(*shop), "shop");
    // With nothing changed the count is still shown, and zero takes the plural.
    EXPECT_EQ(Titles::workingCopyWindowSubtitleWithRepository(*shop), "Working Copy (main \u2013 0 Changed Files)");

    const auto detached = makeRepositoryRecord(RepositoryState::DetachedHead, QStringLiteral("detached"));
    reloadBranches(detached);
    // The next line reads the head branch's hash, so a missing branch has to stop the test here.
    ASSERT_TRUE(detached->headBranch());
    const QString shortHash = VLGitViewHelpers::shortCommitHashFromCommitHash(detached->headBranch()->commitHash());
    // A detached head is titled by its short hash and "(detached)", so the expected text has one
    // pair of parentheses inside another.
    EXPECT_EQ(Titles::workingCopyWindowSubtitleWithRepository(*detached),
              "Working Copy (" + shortHash + " (detached) \u2013 0 Changed Files)");

    // A history or stashes status without a repository leaves the window's title as it is.
    EXPECT_FALSE(Titles::historyWindowTitle(nullptr));
    // The count of 3 is passed although there is no repository, to show that the count alone gives
    // no subtitle.
    EXPECT_FALSE(Titles::stashesWindowSubtitle(nullptr, 3));
    EXPECT_EQ(Titles::stashesWindowSubtitle(shop.get(), 3), "Stashes (3 Stashes)");
}

TEST_F(WindowTitles, repositoriesBookmarkedUnderOneNameShowTheirFoldersInTheirTitles)
{
    folders.makeRepository(QStringLiteral("work/shop"));
    folders.makeRepository(QStringLiteral("old/shop"));
    folders.makeRepository(QStringLiteral("tools"));
    const auto work = makeRecord(QStringLiteral("work/shop"));
    const auto old = makeRecord(QStringLiteral("old/shop"));
    const auto tools = makeRecord(QStringLiteral("tools"));
    // Two of the three folders are named "shop". Each record gets its own bookmark, since the
    // title looks for the same name among bookmarked repositories.
    for (const auto& record : {work, old, tools})
        mainContext().insert<VLBookmark>()->setRepository(record);
    EXPECT_EQ(Titles::workingCopyWindowTitleWithRepository(*work), "shop (work/shop)");
    EXPECT_EQ(Titles::historyWindowTitle(old.get()), "shop (old/shop)");
    // No other bookmark goes by "tools", so its title has no folder.
    EXPECT_EQ(Titles::workingCopyWindowTitleWithRepository(*tools), "tools");
    // A bookmark renamed to the name of another's folder goes by it too.
    folders.makeRepository(QStringLiteral("other/store"));
    const auto store = makeRecord(QStringLiteral("other/store"));
    const auto renamed = mainContext().insert<VLBookmark>();
    renamed->setRepository(store);
    renamed->setName(QStringLiteral("shop"));
    // The bookmark's name replaces the folder name "store" in the title, but the parentheses still
    // show the real folder, "other/store".
    EXPECT_EQ(Titles::workingCopyWindowTitleWithRepository(*store), "shop (other/store)");
    // A third repository of the same name must not change how the first one is told apart.
    EXPECT_EQ(Titles::workingCopyWindowTitleWithRepository(*work), "shop (work/shop)");
}
