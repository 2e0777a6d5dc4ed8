/*
 * Drives quick actions from the row to their effect: the tests wrap a record in a row item, hand
 * it to a window's VLQuickActionsController and look at git, the clipboard, the launched URLs, the
 * sheets or the number of beeps. Much of the work ends on the main queue, so a test pumps the
 * queue before it looks. A test that changes the repository with git directly calls reloadRecord()
 * before it asks the record again. The tests of desktop notifications sit in a fixture of their
 * own, which a plain test runs on a private session bus.
 */
#include "FakeNotificationService.h"
#include "PrivateSessionBus.h"
#include "QuickActionsFixture.h"
#include "ShownAlert.h"
#include "VLErrorController.h"
#include "VLGitBranch.h"
#include "VLGitCommit.h"
#include "VLGitHistoryManager.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitSubmodule.h"
#include "VLGitTreeEntry.h"
#include "VLGitUserProfile.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLMergeInitializer.h"
#include "VLOpenFileController.h"
#include "VLQuickActionConfiguration.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObjectActionDescription.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionsController.h"
#include "VLQuickActionsControllerManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"
#include "VLWorkingTreeViewSettings.h"
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <any>

namespace {

// Adds to the base fixture a shown window, configured quick actions and a launcher that records
// URLs instead of opening them.
class DispatchTest : public QuickActionsFixture {
protected:
    void SetUp() override
    {
        QuickActionsFixture::SetUp();
        VLQuickActionConfiguration().configure();
        showWindow(QSize(1000, 700));
        presentErrorsOnWindow();
        // Replaces the launcher of the shared controller, so no file manager or editor starts. The
        // lambda captures this, so it must not outlive the test.
        VLOpenFileController::sharedController().setLauncher([this](VLOpenFileController::Opening,
                                                                    const QList<QUrl>& fileURLs,
                                                                    const QString&) { opened << fileURLs; });
    }
    void TearDown() override
    {
        // The shared controller outlives the test, so the launcher that points into the test is
        // taken out before the base fixture is torn down.
        VLOpenFileController::sharedController().setLauncher({});
        QuickActionsFixture::TearDown();
    }

    // The window must already have its quick actions controller, since the result is dereferenced
    // as it is.
    VLQuickActionsController& quickActions(VLMainWindowController& controller) const
    {
        return *VLQuickActionsControllerManager::quickActionsControllerForWindowController(controller);
    }
    // Runs the action of the object on a row of the record, as Return in the palette does.
    void perform(const char* objectName, const char* actionName, std::any record, QVariantMap userInfo = {},
                 VLMainWindowController* over = nullptr)
    {
        auto& registry = VLQuickActionObjectManager::sharedManager();
        auto item = VLQuickActionObjectItem::itemWithIdentifier("row");
        item->setObject(registry.objectWithName(objectName));
        // The record travels as std::any, which is read back by exact type: the commit tests put
        // in a VLGitCommit by value, the tree entry tests a shared_ptr to a const entry.
        item->setRepresentedObject(std::move(record));
        item->setUserInfo(userInfo);
        // Without "over" the action runs in the fixture's window; a test passes another window to
        // act where no repository is shown.
        quickActions(over ? *over : *window)
            .performActionWithDescription(
                VLQuickActionObjectActionDescription::descriptionWithName(actionName, "Action"), item);
    }
    // A revision that cannot be loaded gives an empty commit, so the failure shows in the caller's
    // checks and not here.
    VLGitCommit commitFor(const QString& revision) const
    {
        return VLGitHistoryManager::managerWithRepository(record)
            ->loadCommitForRevision(revision, false, nullptr)
            .value_or(VLGitCommit());
    }
    // Picks the entry with exactly this path from the tree of HEAD. The entries come from the
    // commit and not from the disk, so a file deleted from the working tree is still found.
    std::shared_ptr<const VLGitTreeEntry> entryFor(const QString& path) const
    {
        const QString head = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
        // value_or returns the list by value, so the loop itself keeps the list alive while it
        // runs.
        for (const auto& entry : VLGitHistoryManager::managerWithRepository(record)
                                     ->loadTreeEntriesForCommitHash(head, std::nullopt, true, nullptr)
                                     .value_or(QList<VLGitTreeEntry>()))
            if (entry.filePath() == path)
                return std::make_shared<const VLGitTreeEntry>(entry);
        // A path that is not in the tree fails the test here with its name; the null pointer lets
        // the caller carry on to its own checks.
        ADD_FAILURE() << path.toStdString();
        return nullptr;
    }
    // Pumps the main queue until a visible, window-modal top-level widget with a button in it
    // exists. If several match in one pass, the last one wins. The result is null when none
    // appears, so callers assert it before use.
    QWidget* shownSheet() const
    {
        QWidget* sheet = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->windowModality() == Qt::WindowModal &&
                    top->findChild<QAbstractButton*>())
                    sheet = top;
            return sheet != nullptr;
        });
        return sheet;
    }
    // Runs git in the "repo" folder and trims the output, so that it compares with a name or a
    // hash without git's closing newline.
    QString gitOutput(const QStringList& arguments) const
    {
        return QString::fromUtf8(folders.git(arguments, "repo").trimmed());
    }

    // The URLs given to the launcher, in the order of the calls. Nothing clears the list during a
    // test, so later checks count on from earlier ones.
    QList<QUrl> opened;
};

} // namespace

// The checkout is judged by asking git, the copies by the clipboard, and the deletion by the sheet
// it opens.
TEST_F(DispatchTest, branchTagAndCommitActionsReachTheirCommands)
{
    perform(VLQuickActionObjectNameBranch, VLQuickActionNameCheckoutRevision,
            record->branchForRefName("bugfix"));
    // The checkout may end after perform() returns, so the test polls. symbolic-ref names a branch
    // only while HEAD is attached to one, so a detached checkout of the same commit would not
    // pass.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return gitOutput({"symbolic-ref", "--short", "HEAD"}) == "bugfix";
    }));

    // HEAD is on bugfix by now, so HEAD~2 is two commits back from the tip of that branch.
    const VLGitCommit commit = commitFor("HEAD~2");
    perform(VLQuickActionObjectNameCommit, VLQuickActionNameCopyCommitHash, commit);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), commit.commitHash());
    // A full SHA-1 in hex has 40 digits. Without this check an empty commit and an empty clipboard
    // would compare as equal.
    EXPECT_EQ(commit.commitHash().size(), 40);

    perform(VLQuickActionObjectNameTag, VLQuickActionNameCopyTagName, record->tagForRefName("v1.0"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "v1.0");

    // An action of a name the object does not know, or a record of another kind, does nothing.
    perform(VLQuickActionObjectNameTag, VLQuickActionNameCopyBranchName, record->tagForRefName("v1.0"));
    // The tag differs from the one copied before, so a copy made here would change the clipboard.
    perform(VLQuickActionObjectNameBranch, VLQuickActionNameCopyBranchName,
            record->tagForRefName("v2.0-feature"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "v1.0");

    perform(VLQuickActionObjectNameBranch, VLQuickActionNameDeleteBranch,
            record->branchForRefName("feature/search"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    sheet->close();
}

// A tag's name alone can lead git elsewhere: checkout takes a branch of that name first, and a name
// spelling a full hash is read as that commit.
TEST_F(DispatchTest, checkingOutATagReachesTheTagsCommitWhateverItsNameAlsoSpells)
{
    const QString tagged = gitOutput({"rev-parse", "HEAD~3"});
    // The second name is the full hash of HEAD~5 while the tag points at HEAD~3: if git read the
    // name as a hash, HEAD would end two commits too far back.
    for (const QString& name : {QStringLiteral("bugfix"), gitOutput({"rev-parse", "HEAD~5"})}) {
        folders.git({"tag", name, tagged}, "repo");
        // Git made the tag without the record, which has to reload before it can find the tag by
        // name.
        reloadRecord();
        perform(VLQuickActionObjectNameTag, VLQuickActionNameCheckoutRevision, record->tagForRefName(name));
        // --abbrev-ref prints the word HEAD once HEAD is detached, so this waits for the checkout
        // to end before the commit is compared.
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return gitOutput({"rev-parse", "--abbrev-ref", "HEAD"}) == "HEAD";
        })) << name.toStdString();
        EXPECT_EQ(gitOutput({"rev-parse", "HEAD"}), tagged) << name.toStdString();
        // Attaches HEAD to main again. Otherwise the next round's wait would pass at once on the
        // detached HEAD of this round.
        folders.git({"checkout", "-q", "main"}, "repo");
        reloadRecord();
    }
}

// The beeps are counted on through the whole test: 1, 2, 3 and 4 for the actions that cannot run,
// with no step for those that work or are ignored.
TEST_F(DispatchTest, whatCannotBeDoneBeepsAndOnlyTheWorkingCopyRevealsItsFolder)
{
    QSignalSpy beeps(&quickActions(*window), &VLQuickActionsController::didBeep);
    // The commit without parents has nothing to be compared with, so the diff tool has no two
    // sides to open.
    const VLGitCommit root = commitFor(gitOutput({"rev-list", "--max-parents=0", "HEAD"}));
    ASSERT_TRUE(root.parentCommitHashes().isEmpty());
    perform(VLQuickActionObjectNameCommit, VLQuickActionNameOpenDiffTool, root);
    EXPECT_EQ(beeps.count(), 1);
    perform(VLQuickActionObjectNameTreeEntry, VLQuickActionNameShowBlob, entryFor("README.md"));
    EXPECT_EQ(beeps.count(), 2) << "a file row without its revision";
    perform(VLQuickActionObjectNameRemoteBranch, VLQuickActionNameCreatePullRequest,
            record->remoteBranchForRefName("origin/feature/login"));
    EXPECT_EQ(beeps.count(), 3) << "a remote of no service";

    // The file manager shows a file of the working tree, never one that is not there.
    perform(VLQuickActionObjectNameTreeEntry, VLQuickActionNameShowInFinder, entryFor("-dash.txt"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().fileName(), "-dash.txt");
    // HEAD's tree still holds the file, so entryFor finds the entry while the disk no longer has
    // it.
    QFile::remove(folders.path("repo/-dash.txt"));
    perform(VLQuickActionObjectNameTreeEntry, VLQuickActionNameOpenWithExternalEditor, entryFor("-dash.txt"));
    EXPECT_EQ(beeps.count(), 4);
    EXPECT_FALSE(QFile::exists(folders.path("repo/-dash.txt"))) << "the editor would have made it";

    // The same action opens nothing for the history object, so the count stays at 1; for the
    // working copy object it adds the repository's folder as the second URL.
    perform(VLQuickActionObjectNameHistory, VLQuickActionNameRevealWorkingCopyInFinder, {});
    EXPECT_EQ(opened.size(), 1);
    perform(VLQuickActionObjectNameWorkingCopy, VLQuickActionNameRevealWorkingCopyInFinder, {});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.last(), record->fileURL());

    // A revision row does nothing at all.
    perform(VLQuickActionObjectNameRevision, VLQuickActionNameCheckoutRevision, std::any(QString("HEAD~1")));
    EXPECT_EQ(beeps.count(), 4);
}

// A bare repository has no working copy to show; its folder still opens from the same row.
TEST_F(DispatchTest, showingTheWorkingCopyOfABareRepositoryBeepsWhereItsFolderStillOpens)
{
    const auto bare = makeRepositoryRecord(RepositoryState::Bare, "bare.git");
    window->showRepository(bare);
    QSignalSpy beeps(&quickActions(*window), &VLQuickActionsController::didBeep);
    perform(VLQuickActionObjectNameWorkingCopy, VLQuickActionNameShowInVelto, {});
    EXPECT_EQ(beeps.count(), 1);
    perform(VLQuickActionObjectNameWorkingCopy, VLQuickActionNameRevealWorkingCopyInFinder, {});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), bare->fileURL());
    // The history needs no working copy, so showing it adds no beep to the one above.
    perform(VLQuickActionObjectNameHistory, VLQuickActionNameShowInVelto, {});
    EXPECT_EQ(beeps.count(), 1);
}

// HEAD has nothing to merge into itself, to rebase onto itself or to check out again; another
// branch has.
TEST_F(DispatchTest, mergingRebasingOrCheckingOutHEADBeepsWhereAnotherBranchOpensItsSheet)
{
    VLMergeInitializer::install();
    QSignalSpy beeps(&quickActions(*window), &VLQuickActionsController::didBeep);
    folders.writeFile("repo/README.md", "changed\n"); // a checkout would ask to stash this first
    // The spy is cleared after each action, so each of the three has to beep exactly once by
    // itself.
    for (const char* action : {VLQuickActionNameMergeBranch, VLQuickActionNameRebaseBranch,
                               VLQuickActionNameCheckoutRevision}) {
        perform(VLQuickActionObjectNameBranch, action, record->headBranch());
        // A sheet could still be waiting on the main queue; without the drain the search below
        // might look before it opened.
        drainMainQueue();
        EXPECT_EQ(beeps.count(), 1) << action;
        beeps.clear();
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->isVisible() && top->windowModality() == Qt::WindowModal) << action;
    }
    perform(VLQuickActionObjectNameBranch, VLQuickActionNameMergeBranch, record->branchForRefName("bugfix"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    sheet->close();
    // The last round of the loop cleared the spy, so zero here speaks for the merge of bugfix
    // alone.
    EXPECT_EQ(beeps.count(), 0);
}

// While a merge waits on its conflicts, Merge and Rebase say why they cannot start, as Checkout does:
// a beep alone told the user nothing.
TEST_F(DispatchTest, mergingOrRebasingDuringAConflictedMergeSaysWhy)
{
    VLMergeInitializer::install();
    // The branch clash starts one commit behind main, and both then write a different README.md.
    // Neither side contains the other's change, so merging them conflicts.
    folders.git({"checkout", "-q", "-b", "clash", "HEAD~1"}, "repo");
    folders.writeFile("repo/README.md", "clash\n");
    folders.commitAll("repo", "Clash");
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.writeFile("repo/README.md", "main\n");
    folders.commitAll("repo", "Main");
    // Git's merge exits with a non-zero status on a conflict; the test stops here if the state it
    // depends on did not come about.
    ASSERT_NE(folders.gitStatus({"merge", "clash"}, "repo"), 0);
    // The working tree's part of the reload, which the working copy installs at start, reads the merge.
    VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader([] {
        return VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
            VLWorkingTreeViewSettings::currentViewSettings());
    });
    // The reloader is registered outside the test and would stay for later ones. The guard takes
    // it out even when a failed ASSERT returns early.
    const auto uninstall = qScopeGuard([] {
        VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::WorkingTreeStatus, nullptr);
    });
    // Has to follow the installation above, since the record learns of the unfinished merge
    // through that part of the reload.
    reloadRecord();
    QSignalSpy beeps(&quickActions(*window), &VLQuickActionsController::didBeep);
    VLErrorController& errors = VLErrorController::sharedController();
    for (const char* action : {VLQuickActionNameMergeBranch, VLQuickActionNameRebaseBranch}) {
        perform(VLQuickActionObjectNameBranch, action, record->branchForRefName("bugfix"));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !errors.alerts().isEmpty(); })) << action;
        // Both texts of the alert are joined, so the sentence may stand in either.
        const QString said = errors.alerts().last()->text() + ' ' + errors.alerts().last()->informativeText();
        EXPECT_TRUE(said.contains("Working copy is being merged.")) << said.toStdString();
        // The alert is answered and the queue drained before the next round, whose wait would
        // otherwise end on this round's alert.
        errors.alerts().last()->done(QMessageBox::Ok);
        drainMainQueue();
    }
    EXPECT_EQ(beeps.count(), 0);
}

// A branch's rebase row names what moves: HEAD goes onto the branch, as its sheet then reads; the row
// read "Rebase onto HEAD", the other way round.
TEST_F(DispatchTest, theRebaseRowOfABranchSaysHEADGoesOntoIt)
{
    VLMergeInitializer::install();
    auto& registry = VLQuickActionObjectManager::sharedManager();
    QStringList titles;
    // Reads the titles from the registry, the branch object first and the remote branch object
    // second. Comparing whole lists also fails when a rebase row is missing or listed twice.
    for (const char* object : {VLQuickActionObjectNameBranch, VLQuickActionObjectNameRemoteBranch})
        for (const auto& description : registry.actionDescriptionsForObject(registry.objectWithName(object)))
            if (description->name() == VLQuickActionNameRebaseBranch)
                titles << description->title();
    EXPECT_EQ(titles, QStringList({"Rebase HEAD onto Branch", "Rebase HEAD onto Remote Branch"}));
    perform(VLQuickActionObjectNameBranch, VLQuickActionNameRebaseBranch, record->branchForRefName("bugfix"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // Found by its object name, which the sheet and this test have to share.
    auto* field = sheet->findChild<QComboBox*>("revisionField");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->currentText(), "bugfix");
    sheet->close();
}

// The same row is tried twice: with the submodule's files present, and after git has emptied its
// folder.
TEST_F(DispatchTest, openSubmoduleShowsACheckedOutSubmoduleAndBeepsOnceItIsDeinitialised)
{
    QSignalSpy beeps(&quickActions(*window), &VLQuickActionsController::didBeep);
    const auto submodules = record->allSubmodulesSortedByName();
    ASSERT_EQ(submodules.size(), 1);
    perform(VLQuickActionObjectNameSubmodule, VLQuickActionNameOpenSubmodule, submodules.first());
    // The submodule opens in the same window as a repository record of its own, so the test waits
    // for the window to leave the first record.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return window->repository() && window->repository() != record; }));
    ASSERT_TRUE(window->repository());
    EXPECT_EQ(window->repository()->name(), "sublib");
    EXPECT_EQ(beeps.count(), 0);

    // deinit empties the submodule's folder but leaves it registered in the commit, so there is
    // still a submodule to list and nothing in it to open.
    folders.git({"submodule", "deinit", "-q", "-f", "libs/sublib"}, "repo");
    reloadRecord();
    // The window still shows sublib. It goes back to the first record so that the last check can
    // tell that nothing was opened.
    window->showRepository(record);
    // value(0) gives a default-constructed value for an empty list, where first() would be
    // undefined.
    perform(VLQuickActionObjectNameSubmodule, VLQuickActionNameOpenSubmodule,
            record->allSubmodulesSortedByName().value(0));
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(window->repository(), record);
}

// A committer identity goes into one repository's local configuration, so a window without a
// repository beeps. The global user needs no repository and is set from that same window.
TEST_F(DispatchTest, profilesBecomeTheGlobalUserFromAnyWindowAndTheCommitterOnlyWithARepository)
{
    const auto profile =
        VLGitUserProfile::gitUserProfileWithTitle("Work", "Jane Doe", "jane@work.example", "", mainContext());
    ASSERT_TRUE(mainContext().save(nullptr));
    auto empty = VLMainWindowControllerManager::sharedManager().createWindowController();
    QSignalSpy beeps(&quickActions(*empty), &VLQuickActionsController::didBeep);
    perform(VLQuickActionObjectNameUserProfile, VLQuickActionNameSetAsCommitterIdentity, profile, {},
            empty.get());
    EXPECT_EQ(beeps.count(), 1);
    perform(VLQuickActionObjectNameUserProfile, VLQuickActionNameSetAsGlobalUser, profile, {}, empty.get());
    // git config exits with a non-zero status while the key is unset, so this polls until the
    // address has been written.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return folders.gitStatus({"config", "--global", "user.email"}) == 0;
    }));
    EXPECT_EQ(QString::fromUtf8(folders.git({"config", "--global", "user.email"}).trimmed()),
              "jane@work.example");
    EXPECT_EQ(QString::fromUtf8(folders.git({"config", "--global", "user.name"}).trimmed()), "Jane Doe");

    perform(VLQuickActionObjectNameUserProfile, VLQuickActionNameSetAsCommitterIdentity, profile);
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        // --local leaves the global configuration out; otherwise the name set there just before
        // would satisfy this at once.
        return folders.gitStatus({"config", "--local", "user.name"}, "repo") == 0;
    }));
    EXPECT_EQ(gitOutput({"config", "--local", "user.name"}), "Jane Doe");
    empty->close();
}

// Create Pull Request opens the new pull request's sheet only for a remote linked to a service
// repository of a service with pull requests and an account to make them with.
TEST_F(DispatchTest, createPullRequestOpensTheSheetForALinkedRemoteWithTheBranchAsHead)
{
    QSignalSpy beeps(&quickActions(*window), &VLQuickActionsController::didBeep);
    const auto remoteBranch = record->remoteBranchForRefName("origin/feature/login");
    ASSERT_TRUE(remoteBranch && remoteBranch->remote());
    ErrorPtr error;
    // Builds the chain the action follows: a service, an account on it, and a service repository
    // of that account set on the branch's remote.
    auto service = VLService::fetchOrCreatePrivateServiceWithType(
        VLServiceType::GitLabCEEE, QUrl("https://gitlab.example.test"), mainContext(), &error);
    ASSERT_TRUE(service) << error->debugDescription().toStdString();
    auto account = VLServiceAccount::userServiceAccountWithService(service, "ada");
    // Being valid is not enough. The account has no authentication method yet, so the first
    // attempt beeps; the second, with a token method set, opens the sheet.
    account->setValid(true);
    remoteBranch->remote()->setServiceRepository(
        VLServiceRepository::serviceRepositoryWithName("tool", account));
    ASSERT_TRUE(mainContext().save(nullptr));

    perform(VLQuickActionObjectNameRemoteBranch, VLQuickActionNameCreatePullRequest, remoteBranch);
    EXPECT_EQ(beeps.count(), 1) << "an account that cannot sign in makes no pull request";

    account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    perform(VLQuickActionObjectNameRemoteBranch, VLQuickActionNameCreatePullRequest, remoteBranch);
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    const auto* head = sheet->findChild<QComboBox*>("pullRequestHeadBranch");
    ASSERT_TRUE(head);
    // The head is the branch name without its remote: origin/feature/login becomes feature/login.
    EXPECT_EQ(head->currentText(), "feature/login");
    EXPECT_EQ(sheet->findChild<QPushButton*>("pullRequestAccount")->text(), "ada");
    // Still the one beep of the first attempt.
    EXPECT_EQ(beeps.count(), 1);
    sheet->close();
}

// Adds nothing to DispatchTest but a name, by which the filter below picks the tests that need the
// private bus.
class DispatchOnPrivateBus : public DispatchTest {};

// Starts the tests of DispatchOnPrivateBus by filter and passes only if that run does; its output
// is printed when it fails. Without the tool that provides the bus the test is skipped.
TEST(QuickActionNotifications, copiesTellTheDesktopWhatWasCopied)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("DispatchOnPrivateBus.*"), &output))
        << output.constData();
}

TEST_F(DispatchOnPrivateBus, theCopiedHashIsFullAndTheNotificationNamesTheShortOne)
{
    // Stands first, before the fake notification service registers on the session bus.
    RUN_ONLY_ON_PRIVATE_BUS();
    FakeNotificationService service;
    ASSERT_TRUE(service.registerOnSessionBus());
    const VLGitCommit commit = commitFor("HEAD");
    perform(VLQuickActionObjectNameCommit, VLQuickActionNameCopyCommitHash, commit);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !service.received().isEmpty(); }, 30000));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), commit.commitHash());
    EXPECT_EQ(service.received()[0].summary, "Copied Commit Hash");
    EXPECT_EQ(service.received()[0].body,
              QString("“%1” has been copied to the clipboard").arg(commit.shortCommitHash()));
}

// A repository configuration another git holds takes no identity: the alert says git's reason,
// and the desktop is told of no change until git wrote it.
TEST_F(DispatchOnPrivateBus, aCommitterIdentityGitCouldNotWriteIsNotAnnouncedAsChanged)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    FakeNotificationService service;
    ASSERT_TRUE(service.registerOnSessionBus());
    const auto profile =
        VLGitUserProfile::gitUserProfileWithTitle("Work", "Jane Doe", "jane@work.example", "", mainContext());
    ASSERT_TRUE(mainContext().save(nullptr));
    // Git creates config.lock before it rewrites the configuration and gives up if the file
    // exists. An empty file is enough to look like another git at work.
    QFile lock(folders.path("repo/.git/config.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Closes only the handle; the file stays on disk and keeps blocking git.
    lock.close();

    perform(VLQuickActionObjectNameUserProfile, VLQuickActionNameSetAsCommitterIdentity, profile);
    // Git's failure shows in a window of its own.
    QDialog* failure = nullptr;
    // Takes any visible dialog for the failure, so no other dialog may be open at this point.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
                failure = dialog;
        return failure != nullptr;
    }));
    // The title and all labels are gathered, so the check does not depend on which of them carries
    // git's message.
    QStringList said{failure->windowTitle()};
    for (const QLabel* label : failure->findChildren<QLabel*>())
        said << label->text();
    EXPECT_TRUE(said.join('\n').contains("could not lock config file")) << said.join('\n').toStdString();
    failure->reject();
    // The second attempt at the end needs the lock gone, as it is expected to succeed.
    lock.remove();
    // A copy's notification comes after any the failed write sent.
    perform(VLQuickActionObjectNameCommit, VLQuickActionNameCopyCommitHash, commitFor("HEAD"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !service.received().isEmpty(); }, 30000));
    // With the copy as the only entry, the failed write sent nothing before it.
    ASSERT_EQ(service.received().size(), 1);
    EXPECT_EQ(service.received()[0].summary, "Copied Commit Hash");

    perform(VLQuickActionObjectNameUserProfile, VLQuickActionNameSetAsCommitterIdentity, profile);
    // The same profile again, now without the lock: the announcement comes as the second
    // notification, and git holds the name.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return service.received().size() == 2; }, 30000));
    EXPECT_EQ(service.received()[1].summary, "Changed Committer Identity");
    EXPECT_EQ(gitOutput({"config", "--local", "user.name"}), "Jane Doe");
}

// A global configuration git cannot read takes no user: the alert says git's reason, and the
// desktop is told of no change.
TEST_F(DispatchOnPrivateBus, aGlobalUserGitCouldNotWriteIsNotAnnouncedAsChanged)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    FakeNotificationService service;
    ASSERT_TRUE(service.registerOnSessionBus());
    // Git reads its global configuration from the file this variable names. The variable has to
    // point at a file made for tests, since it is truncated here and removed at the end.
    QFile global(QFile::decodeName(qgetenv("GIT_CONFIG_GLOBAL")));
    ASSERT_TRUE(global.open(QIODevice::WriteOnly | QIODevice::Truncate));
    global.write("[user\n\tname = Jane\n");
    global.close();
    // Removes the broken file however the test ends, so later git calls do not fail on it.
    const auto restore = qScopeGuard([&] { global.remove(); });
    const auto profile =
        VLGitUserProfile::gitUserProfileWithTitle("Work", "Jane Doe", "jane@work.example", "", mainContext());
    ASSERT_TRUE(mainContext().save(nullptr));

    perform(VLQuickActionObjectNameUserProfile, VLQuickActionNameSetAsGlobalUser, profile);
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    const QString said = alert->text() + '\n' + alert->informativeText();
    EXPECT_TRUE(said.contains("bad config line 1")) << said.toStdString();
    alert->close();
    // A copy's notification comes after any the failed write sent.
    perform(VLQuickActionObjectNameCommit, VLQuickActionNameCopyCommitHash, commitFor("HEAD"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !service.received().isEmpty(); }, 30000));
    // One notification, the copy's: the failed write announced nothing.
    ASSERT_EQ(service.received().size(), 1);
    EXPECT_EQ(service.received()[0].summary, "Copied Commit Hash");
}
