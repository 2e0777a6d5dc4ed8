/*
 * Drives the transfer sheets and the alerts that follow them with real mouse clicks, and checks
 * the outcome in real repositories with git itself. A test typically arranges commits in "repo"
 * and "other" with git, calls settle() so that the model sees them, runs a command from
 * commands(), takes the dialogue from shownSheet(), clicks a button found by its title and settles
 * again before it compares hashes. The order matters: without settle() the sheets would be filled
 * from the state before the git calls. The bare remote is read directly through --git-dir, so that
 * the checks do not lean on what the clone believes about it. Servers that fail, hooks that refuse
 * and Subversion remotes are set up by the tests that need them.
 */
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModalDialogFailure.h"
#include "ModelFixture.h"
#include "RepositoryFingerprint.h"
#include "TemporaryHTTPGitServer.h"
#include "VLCollapsableView.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitBranchReportCreator.h"
#include "VLGitPublishBranchActionValidator.h"
#include "VLGitPushTarget.h"
#include "VLGitPushToGerritRemoteActionValidator.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitTag.h"
#include "VLRefsRepositoryCommands.h"
#include "VLTransferInitializer.h"
#include "VLTransferRepositoryCommands.h"
#include "VLUndoController.h"
#include "VLWorkingCopyProgressViewController.h"

#include "UserDefaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <functional>

namespace {

// The fetch, pull and push sheets on a window over "repo", a clone of a bare remote that
// "other", a second clone, pushes to meanwhile.
class TransferSheets : public ModelFixture {
protected:
    // The other clone pushes an LFS-tracked file; this one pulls it without its content.
    void pullTheirLFSFileAsAPointer()
    {
        // --local writes the LFS filters into this clone's own configuration, so the user's global
        // git configuration is left alone.
        folders.git({"lfs", "install", "--local"}, "other");
        folders.git({"lfs", "track", "*.bin"}, "other");
        folders.writeFile("other/theirs.bin", "their large content\n");
        folders.commitAll("other", "theirs.bin");
        folders.git({"push", "-q", "origin", "main"}, "other");
        // Skipping the smudge filter has to be configured before the pull: the filter runs while
        // git writes the files, and would otherwise replace the pointer with the content.
        folders.git({"lfs", "install", "--local", "--skip-smudge"}, "repo");
        folders.git({"pull", "-q", "--no-rebase"}, "repo");
    }

    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        // Registered at start, as the application does.
        UserDefaults::standardUserDefaults().registerDefaults(
            {{QString::fromLatin1(VLUserDefaultsAlwaysPruneObsoleteRemoteBranchesKey), true}});
        remote = folders.makeBareRepository();
        folders.makeRepository(QStringLiteral("seed"));
        // The seed gives the bare remote its first commits on main, so that both clones made below
        // start at the same commit with main tracking origin/main.
        folders.git({"push", "-q", remoteURL(), "main"}, "seed");
        for (const char* name : {"repo", "other"}) {
            folders.git({"clone", "-q", remoteURL(), QString::fromLatin1(name)});
            // Both clones make commits, and git refuses to commit when it can find no identity.
            folders.git({"config", "user.name", "T"}, QString::fromLatin1(name));
            folders.git({"config", "user.email", "t@example.com"}, QString::fromLatin1(name));
        }
        record = makeRecord("repo");
        // The presenter's callback returns the address of this fixture's window, on which errors
        // are then shown. It stays valid until TearDown() takes the presenter away again.
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return &window; }));
        window.resize(700, 500);
        window.show();
        // Loads the refs and remotes made above into the model before a test looks for them.
        settle();
    }

    void TearDown() override
    {
        // The presenter's closure captures this fixture, so it is removed before the fixture is
        // destroyed.
        VLGitActionController::setPresenter(nullptr);
        ModelFixture::TearDown();
    }

    // The area's installation, as at start, once for the whole run.
    static void installTransfer()
    {
        // The initializer of a function's static variable runs a single time in the process, so
        // later calls from other tests skip the installation.
        static const bool installed = [] {
            VLTransferInitializer::install();
            return true;
        }();
        (void)installed;
    }

    // All the sheet shows, its labels and its texts.
    static QString allText(QWidget* sheet)
    {
        // Takes labels and text areas at any depth, hidden ones included, so a text found here
        // need not be visible. shownText() is the stricter one, which leaves out a collapsed error
        // message.
        QString shown;
        for (const QLabel* label : sheet->findChildren<QLabel*>())
            shown += label->text() + u'\n';
        for (const QTextEdit* text : sheet->findChildren<QTextEdit*>())
            shown += text->toPlainText() + u'\n';
        return shown;
    }

    QString remoteURL() const { return QUrl::fromLocalFile(remote).toString(); }
    std::shared_ptr<VLGitRepositoryController> controller() const
    {
        return VLGitRepositoryController::sharedControllerForRepository(record);
    }
    VLTransferRepositoryCommands& commands() const
    {
        return VLTransferRepositoryCommands::forController(*controller());
    }

    // Brings the model level with the repositories. It first waits until the undo controller is
    // unlocked, so that a running action can finish, and then reloads everything twice, the second
    // reload starting after the first has reported back and the main queue is drained. A failed
    // ASSERT in here ends this helper and not the test that called it.
    void settle()
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller()->undoController()->isLocked(); }, 30000));
        for (int i = 0; i < 2; ++i) {
            bool reloaded = false;
            controller()->reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                            [&](const ErrorPtr&) { reloaded = true; });
            ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }, 30000));
            drainMainQueue();
        }
    }

    // Waits for a dialogue and returns it, or null when none came in time, which is why callers
    // assert on it first. A dialogue is a visible, window-modal top-level widget other than the
    // main window with at least one button. If two of them are up, the later one in Qt's list is
    // returned, so a test that expects a second dialogue must wait for the first to close or look
    // for something that tells them apart.
    QWidget* shownSheet()
    {
        QWidget* sheet = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &window && top->isVisible() && top->windowModality() == Qt::WindowModal &&
                    top->findChild<QAbstractButton*>())
                    sheet = top;
            return sheet != nullptr;
        });
        return sheet;
    }

    // The title must match exactly, so "Pull" does not find "Pull…" with its ellipsis. Null means
    // there is no such button; a hidden button is still found, so a test that cares about
    // visibility checks it separately.
    static QPushButton* buttonTitled(QWidget* sheet, const QString& title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }

    // The texts of the sheet the user reads; a collapsed error area shows nothing.
    static QString shownText(QWidget* sheet)
    {
        QString shown;
        for (const QLabel* label : sheet->findChildren<QLabel*>()) {
            // Climbs from the label to the nearest collapsable view around it, ending at null when
            // there is none. A label named errorMessage inside a collapsed view is then left out,
            // since it can still hold text the user does not see.
            const QWidget* area = label->parentWidget();
            while (area && !qobject_cast<const VLCollapsableView*>(area))
                area = area->parentWidget();
            if (label->objectName() == "errorMessage" && area &&
                !static_cast<const VLCollapsableView*>(area)->isExpanded())
                continue;
            shown += label->text() + u'\n';
        }
        for (const QTextEdit* text : sheet->findChildren<QTextEdit*>())
            shown += text->toPlainText() + u'\n';
        return shown;
    }

    // for-each-ref succeeds and prints nothing for a ref that is missing, so the output decides
    // and not the exit code. Its pattern also matches whole folders of refs: "refs/heads/feature"
    // would be found through refs/heads/feature/topic as well.
    bool remoteHasRef(const QString& refName) const
    {
        return !folders.git({"--git-dir", remote, "for-each-ref", refName}).trimmed().isEmpty();
    }

    // The commit lands on whatever branch "other" has checked out, but the push sends main.
    // "other" must already hold all that the remote's main has, or git refuses the push.
    void pushFromOther(const QString& file)
    {
        folders.writeFile("other/" + file, "theirs\n");
        folders.commitAll("other", "their " + file);
        folders.git({"push", "-q", "origin", "main"}, "other");
    }

    QString hashIn(const QString& folder, const QString& revision) const
    {
        return QString::fromLatin1(folders.git({"rev-parse", revision}, folder).trimmed());
    }
    // Asks the bare repository itself, so a push that only moved the clone's origin/main could not
    // pass for one that arrived.
    QString remoteHead() const
    {
        return QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "main"}).trimmed());
    }

    // The refusal's Pull… opens the Pull sheet on the branch the push went to, and its Pull brings
    // in what the other clone pushed.
    void pullThrough(QPushButton* pull)
    {
        QTest::mouseClick(pull, Qt::LeftButton);
        QWidget* pullSheet = nullptr;
        // The alert may still be up when the Pull sheet is asked for, so whatever dialogue is
        // found is checked for the pop-up that belongs to the Pull sheet, until one has it.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            pullSheet = shownSheet();
            return pullSheet && pullSheet->findChild<QComboBox*>("pullSourcePopUp");
        }));
        EXPECT_EQ(pullSheet->findChild<QComboBox*>("pullSourcePopUp")->currentText(), "origin/main");
        QTest::mouseClick(buttonTitled(pullSheet, "Pull"), Qt::LeftButton);
        settle();
        // HEAD..origin/main lists the commits of origin/main that HEAD cannot reach. Zero means
        // they are all merged in, whatever commits HEAD has on top.
        EXPECT_EQ(folders.git({"rev-list", "--count", "HEAD..origin/main"}, "repo").trimmed(), "0")
            << "what the other clone pushed is in the branch now";
    }

    // The path of the bare repository. remoteURL() gives the same place as a file URL, and some
    // tests need the one form and some the other.
    QString remote;
    std::shared_ptr<VLGitRepository> record;
    QWidget window;
    ModalDialogFailure modalDialogFailure;
};

} // namespace

// Goes the two steps separately: the Fetch sheet moves origin/main and leaves main alone as far as
// git is concerned, then the Pull sheet brings main up to it.
TEST_F(TransferSheets, fetchFromTheSheetMovesTheRemoteBranchAndAPullMergesIt)
{
    pushFromOther("a.txt");
    commands().fetchRemote();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("remotePopUp")->currentText(), "origin");
    EXPECT_TRUE(sheet->findChild<QCheckBox*>("pruneObsoleteRemoteBranchesCheckbox")->isChecked())
        << "pruning is on until the user turns it off";
    QTest::mouseClick(buttonTitled(sheet, "Fetch"), Qt::LeftButton);
    settle();
    // Looked up after settle(), since the remote branch has to come from the model as reloaded
    // after the fetch.
    const auto remoteBranch =
        record->remoteForName("origin")->remoteBranchForFullRefName("refs/remotes/origin/main");
    ASSERT_TRUE(remoteBranch);
    EXPECT_EQ(remoteBranch->commitHash(), hashIn("other", "HEAD"));

    commands().pullRemoteBranch();
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("pullSourcePopUp")->currentText(), "origin/main")
        << "what HEAD tracks";
    QTest::mouseClick(buttonTitled(sheet, "Pull"), Qt::LeftButton);
    settle();
    // "repo" has no commit of its own here, so the pull can fast-forward and both clones end at
    // the very same hash.
    EXPECT_EQ(hashIn("repo", "HEAD"), hashIn("other", "HEAD"));
}

// git ranks Velto's own limit for a silent server (five minutes) above its configuration: the user's
// low-speed settings, the server's own among them, end the fetch instead, and say why.
TEST_F(TransferSheets, theUsersLowSpeedSettingsEndAFetchFromASilentServer)
{
    // The server accepts the request and then sends nothing, which is a different failure from a
    // refused connection.
    LoopbackHTTPServer silentServer(
        [](const LoopbackHTTPServer::Request&) { return LoopbackHTTPServer::Reply{.silent = true}; });
    const QString server = silentServer.url().toString();
    folders.git({"remote", "set-url", "origin", server + "/team/app.git"}, "repo");
    // Together the two settings mean: give up when less than 1024 bytes a second arrive for one
    // second. The time is set in the section for this server's address, which also covers
    // /team/app.git below it, so that a setting bound to an address is shown to count as well as a
    // general one.
    folders.git({"config", "http.lowSpeedLimit", "1k"}, "repo");
    folders.git({"config", QStringLiteral("http.%1.lowSpeedTime").arg(server), "1"}, "repo");
    settle();
    commands().fetchRemote();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Fetch"), Qt::LeftButton);
    // shownSheet() could return the Fetch sheet, which may still be up while the fetch runs. This
    // search leaves that sheet out and asks for a Close button, so that it finds the alert.
    QPointer<QWidget> alert;
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &window && top != sheet && top->isVisible() &&
                    top->windowModality() == Qt::WindowModal && buttonTitled(top, "Close"))
                    alert = top;
            return alert != nullptr;
        },
        60000));
    ASSERT_TRUE(alert);
    const QString shown = allText(alert);
    EXPECT_TRUE(shown.contains("The server stopped sending: nothing came from it for too long"))
        << shown.toStdString();
    QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
    settle();
}

// The remote chosen in the sheet was renamed in a terminal meanwhile: git would take its old name for
// the folder of that name in the working tree and fetch from there.
TEST_F(TransferSheets, aFetchOfARemoteRenamedSinceTheSheetOpenedSaysSoAndFetchesNothing)
{
    pushFromOther("a.txt");
    commands().fetchRemote();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->findChild<QComboBox*>("remotePopUp")->currentText(), "origin");
    // Renamed without a settle() afterwards, so the open sheet and the model still know the remote
    // as "origin", as they would after a change made in a terminal.
    folders.git({"remote", "rename", "origin", "upstream"}, "repo");
    // This clone is the trap: with no remote of that name left, "git fetch origin" run in "repo"
    // would find this folder and fetch from it without an error.
    folders.git({"clone", "-q", remoteURL(), "repo/origin"});
    // Taken after the rename, which moves the remote branches itself, so that a difference found
    // later comes from the Fetch button.
    const QString before = QString::fromLatin1(folders.git({"for-each-ref"}, "repo"));
    QTest::mouseClick(buttonTitled(sheet, "Fetch"), Qt::LeftButton);
    const QPointer<QWidget> alert = shownSheet();
    ASSERT_TRUE(alert);
    const QString shown = allText(alert);
    EXPECT_TRUE(
        shown.contains("The remote “origin” is no longer in this repository: it was renamed or deleted "
                       "since it was chosen."))
        << shown.toStdString();
    // git writes FETCH_HEAD when it fetches, and nothing in this test fetched in "repo" before, so
    // its absence shows that no fetch ran there.
    EXPECT_FALSE(QFile::exists(folders.path("repo/.git/FETCH_HEAD"))) << "fetched from the folder";
    EXPECT_EQ(QString::fromLatin1(folders.git({"for-each-ref"}, "repo")), before);
    QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
    settle();
}

// The first half pushes one commit through the sheet. The second half makes main diverge from the
// remote and uses the push without a sheet, whose refusal has to name both the branch and git's
// reason.
TEST_F(TransferSheets, pushHeadGoesToTheTrackedBranchAndARejectionIsShownWithItsReason)
{
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    settle();
    commands().push();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("pushTargetPopUp")->currentText(), "origin/main");
    QTest::mouseClick(buttonTitled(sheet, "Push HEAD"), Qt::LeftButton);
    settle();
    EXPECT_EQ(remoteHead(), hashIn("repo", "HEAD"));

    // "other" first has to take in the commit just pushed, or its own push in the next step would
    // be refused.
    folders.git({"pull", "-q", "--no-rebase"}, "other");
    pushFromOther("a.txt");
    folders.writeFile("repo/more.txt", "more\n");
    folders.commitAll("repo", "more");
    // With their commit fetched, git can tell that the branches diverged and says
    // "non-fast-forward". Without this fetch it would give another reason, as it would not know
    // the remote's commit.
    folders.git({"fetch", "-q"}, "repo");
    settle();
    ASSERT_TRUE(record->headBranch() && record->headBranch()->trackedRef()) << "main tracks origin/main";
    commands().quickPush();
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "the error is shown on the window";
    QString shown;
    for (const QLabel* label : alert->findChildren<QLabel*>())
        shown += label->text() + u'\n';
    for (const QTextEdit* text : alert->findChildren<QTextEdit*>())
        shown += text->toPlainText() + u'\n';
    EXPECT_TRUE(shown.contains("branch “main”")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("refs/heads/main: non-fast-forward")) << shown.toStdString();
    EXPECT_EQ(remoteHead(), hashIn("other", "HEAD"));
}

// Another clone's push is refused while this clone has not fetched it; once fetched, the sheet
// warns about it, and the user who pushes after that review overwrites what the sheet showed.
TEST_F(TransferSheets, forcePushWithLeaseRefusesAnUnseenPushThenWarnsAndOverwritesItOnceFetched)
{
    const QString seen = remoteHead();
    ErrorPtr error;
    // Records the commit the remote branch has now as the one the user has seen. The force push is
    // allowed to overwrite this commit and no other.
    ASSERT_TRUE(VLGitBranchManager::managerWithRepository(record)->setLeaseCommitHash(
        seen, "refs/remotes/origin/main", "main", &error));
    // The amended commit replaces main's last one under a new hash with the same changes. With the
    // push from "other" that follows, the remote's main and this one have diverged.
    folders.git({"commit", "-q", "--amend", "-m", "amended"}, "repo");
    pushFromOther("a.txt");
    const QString theirs = remoteHead();
    settle();

    commands().forcePushWithLeaseForRevision("main");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* status = sheet->findChild<QLabel*>("statusLabel");
    // The status text arrives after the sheet is shown, so it is waited for before it is read.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !status->text().isEmpty(); }, 30000));
    // origin/main in this clone still stands at the old commit, so the sheet has nothing yet that
    // could tell of their push.
    EXPECT_TRUE(status->text().startsWith("This revision matches")) << "nothing fetched yet";
    QTest::mouseClick(buttonTitled(sheet, "Force Push"), Qt::LeftButton);
    settle();
    EXPECT_EQ(remoteHead(), theirs) << "their push was never fetched here";
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert);
    const QString shown = allText(alert);
    EXPECT_TRUE(shown.contains("The Remote Branch Moved")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("“main” on the remote moved since it was last fetched"))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("If you enforce it")) << "forcing is no answer to a lease that moved";
    EXPECT_FALSE(buttonTitled(alert, "Pull…"));
    QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
    settle();

    // Now origin/main moves to their commit. It has two commits that main lacks: the one that was
    // amended away, of which main holds a reworded copy, and theirs, of which it holds none. This
    // gives the "1 commit" and the "1 more" expected below.
    folders.git({"fetch", "-q"}, "repo");
    settle();
    commands().forcePushWithLeaseForRevision("main");
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("destinationPopUp")->currentText(), "origin/main");
    status = sheet->findChild<QLabel*>("statusLabel");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !status->text().isEmpty(); }, 30000));
    // Their commit is newer unless both were made within the same second.
    EXPECT_TRUE(status->text().contains("Carefully review that this is the revision you want to overwrite"))
        << status->text().toStdString();
    // Their commit is lost; the commit reworded here is a copy of the one it replaces.
    EXPECT_EQ(
        sheet->findChild<QLabel*>("behindCommitsLabel")->text(),
        "1 commit will be overwritten on the remote branch. 1 more of its commits is already in your branch "
        "as a copy.");
    // Each text shows whole, the warning beside its icon.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return status->isVisible(); }));
    auto* icon = sheet->findChild<QLabel*>("statusImageView");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FALSE(icon->pixmap().isNull());
    // heightForWidth() is the height the wrapped text needs at the label's present width. A label
    // that needs 48 pixels but was given 32 would cut its last line.
    for (const char* name : {"aheadCommitsLabel", "behindCommitsLabel", "statusLabel"}) {
        const auto* label = sheet->findChild<QLabel*>(name);
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name << " is cut";
    }
    QPushButton* forcePush = buttonTitled(sheet, "Force Push");
    ASSERT_TRUE(forcePush->isEnabled());
    QTest::mouseClick(forcePush, Qt::LeftButton);
    settle();
    EXPECT_EQ(remoteHead(), hashIn("repo", "main")) << "what the sheet showed was overwritten";
}

// A colleague's commits that the user picked onto his rewritten branch are not lost by the force
// push: the sheet counts only the one he lacks, and says the picked one is already his.
TEST_F(TransferSheets, forcePushCountsOnlyTheirCommitsTheBranchHasNoCopyOf)
{
    // Two commits reach the remote in this order, so after the fetch origin/main is "lost.txt" and
    // origin/main~1 is "picked.txt".
    pushFromOther("picked.txt");
    pushFromOther("lost.txt");
    folders.git({"fetch", "-q"}, "repo");
    // The empty commit gives the picked one a different parent and so a different hash. The sheet
    // therefore has to recognise the copy by its changes and not by its hash.
    folders.git({"commit", "-q", "--allow-empty", "-m", "mine"}, "repo");
    folders.git({"cherry-pick", "origin/main~1"}, "repo");
    settle();

    commands().forcePushWithLeaseForRevision("main");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* behind = sheet->findChild<QLabel*>("behindCommitsLabel");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !behind->text().isEmpty(); }, 30000));
    // The remote branch has two commits that main cannot reach: "picked.txt", whose copy is in
    // main, and "lost.txt", which is not. In the other direction main has two as well, the empty
    // commit and the copy, hence "2 new commits".
    EXPECT_EQ(behind->text(),
              "1 commit will be overwritten on the remote branch. 1 more of its commits is "
              "already in your branch as a copy.");
    EXPECT_EQ(sheet->findChild<QLabel*>("aheadCommitsLabel")->text(),
              "Pushing this branch introduces 2 new commits.");
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    settle();
}

// A push refused because another clone pushed first, one a server hook refuses, and one the
// repository's own pre-push hook stops, each read as what happened, the hook's own words under its
// refusal (not only in git's output); only the first offers to pull.
TEST_F(TransferSheets, eachRefusalOfAPushReadsAsItselfAndACommitFromElsewhereOffersAPull)
{
    installTransfer();
    struct Case {
        const char* what;
        const char* hook; // the hook at hookPath, if any
        QString hookPath;
        const char* headline;
        QStringList reads;
        bool offersPull;
    };
    // The order of the rows matters. The first ends with a pull that takes in their commit; left
    // out, it would make the remote refuse the later pushes for missing commits, and the hooks
    // would not be what is tested.
    const Case cases[] = {
        {"another clone pushed first",
         nullptr,
         {},
         "The Remote Has Commits You Don't Have",
         {"Someone pushed commits to “main” on the remote that your branch does not have yet."},
         true},
        {"a hook refused",
         "#!/bin/sh\necho 'policy: main is frozen' >&2\nexit 1\n",
         remote + "/hooks/pre-receive",
         "The Remote Refused the Push",
         {"The remote refused “main”: pre-receive hook declined.\n\npolicy: main is frozen"},
         false},
        {"the repository's pre-push hook refused",
         "#!/bin/sh\necho 'pushes are frozen today'\nexit 1\n",
         folders.path("repo/.git/hooks/pre-push"),
         "A Pre-Push Hook Stopped the Push",
         {"This repository's pre-push hook refused the push, so nothing was sent.\n\npushes are frozen "
          "today"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString& hookPath = c.hookPath;
        if (c.hook) {
            // writeFile() is given paths below the fixture's root elsewhere, so the absolute hook
            // path is made relative first. git runs a hook only if it is executable, which is why
            // the permission is added after writing.
            folders.writeFile(QDir(folders.root()).relativeFilePath(hookPath), c.hook);
            QFile::setPermissions(hookPath, QFile::permissions(hookPath) | QFileDevice::ExeOwner);
        } else {
            // The row's index in the array makes the file name, here theirs-0.txt.
            pushFromOther(QStringLiteral("theirs-%1.txt").arg(int(&c - cases)));
        }
        // The row's description goes into the file, so each round changes its content and there is
        // something to commit.
        folders.writeFile("repo/mine.txt", QByteArray("mine ") + c.what + "\n");
        folders.commitAll("repo", "mine");
        settle();
        // Read after the other clone's push, so that it is the commit the refused push must leave
        // in place.
        const QString before = remoteHead();
        commands().quickPush();
        // The alert may be deleted once it is closed. A QPointer turns null in that case, where a
        // plain pointer would dangle in the wait below.
        const QPointer<QWidget> alert = shownSheet();
        ASSERT_TRUE(alert);
        const QString shown = allText(alert);
        EXPECT_TRUE(shown.contains(c.headline)) << shown.toStdString();
        for (const QString& read : c.reads)
            EXPECT_TRUE(shown.contains(read)) << read.toStdString() << "\n" << shown.toStdString();
        EXPECT_FALSE(shown.contains("If you enforce it")) << shown.toStdString();
        EXPECT_EQ(remoteHead(), before);
        QPushButton* pull = buttonTitled(alert, "Pull…");
        // The button may be missing or just hidden where no pull is offered, so both count as not
        // offered.
        EXPECT_EQ(pull != nullptr && pull->isVisible(), c.offersPull);
        if (!c.offersPull) {
            QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
            // The hook has to go before the next row, which is to be stopped by its own hook. The
            // commit that was refused stays in "repo" and is sent along by the next push.
            QFile::remove(hookPath);
            ASSERT_TRUE(pumpMainQueueUntil([&] { return !alert || !alert->isVisible(); }));
            continue;
        }
        pullThrough(pull);
    }
}

// A server that refuses some of the refs of one push takes the others: the alert names every
// refused ref and every pushed one, a tag by its short name as a branch is, so that the user knows
// what the remote has now.
TEST_F(TransferSheets, aPushTheServerRefusesInPartNamesEveryRefusedRefAndWhatWentThrough)
{
    installTransfer();
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    for (const char* tag : {"v1.0", "v2.1", "v2.2"})
        folders.git({"tag", tag}, "repo");
    settle();
    // The second row builds on the first. By then v1.0 is already on the remote and both v2 tags
    // are still missing there, so its alert can name just "v2.1" and "v2.2" as pushed.
    const struct {
        const char* what;
        const char* refused; // the update hook's pattern of refused refs
        std::function<void()> push;
        QStringList reads;
        QStringList onTheRemote;
        QStringList notOnTheRemote;
    } cases[] = {
        {"Push All Tags, two tags refused",
         "refs/tags/v2.*",
         [&] { commands().pushAllTagsToRemote(record->remoteForName("origin")); },
         {"The remote refused “v2.1”: hook declined.\n\nrefs/tags/v2.1 is frozen",
          "\n\nAlso refused: “v2.2” (hook declined).\nPushed, and on the remote now: “v1.0”."},
         {"refs/tags/v1.0"},
         {"refs/tags/v2.1", "refs/tags/v2.2"}},
        {"a branch with its tags, the branch refused",
         "refs/heads/main",
         [&] {
             // The quick push has no sheet in which to tick the tags, so the stored choice is what
             // makes it take them along.
             UserDefaults::standardUserDefaults().setValue(
                 QString::fromLatin1(VLUserDefaultsDialogueOptionPushPushAllTags), true);
             commands().quickPush();
         },
         {"The remote refused “main”: hook declined.", "\n\nPushed, and on the remote now: “v2.1”, “v2.2”."},
         {"refs/tags/v2.1", "refs/tags/v2.2"},
         {}},
    };
    // git runs the update hook once for each ref, with the ref's name as its first argument, and a
    // refusal stops that ref alone. A pre-receive hook would refuse the whole push.
    const QString hookPath = remote + "/hooks/update";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's pattern goes into a shell case: refs/tags/v2.* stops v2.1 and v2.2 and lets
        // v1.0 through. Each row overwrites the script of the one before.
        folders.writeFile(QDir(folders.root()).relativeFilePath(hookPath),
                          QByteArray("#!/bin/sh\ncase \"$1\" in ") + c.refused +
                              ") echo \"$1 is frozen\" >&2; exit 1;; esac\n");
        QFile::setPermissions(hookPath, QFile::permissions(hookPath) | QFileDevice::ExeOwner);
        const QString before = remoteHead();
        c.push();
        const QPointer<QWidget> alert = shownSheet();
        ASSERT_TRUE(alert);
        const QString shown = allText(alert);
        EXPECT_TRUE(shown.contains("The Remote Refused the Push")) << shown.toStdString();
        for (const QString& read : c.reads)
            EXPECT_TRUE(shown.contains(read)) << read.toStdString() << "\n" << shown.toStdString();
        // The hook's own words may contain a full ref name, as in "refs/tags/v2.1 is frozen". What
        // must not appear is a full name in the alert's own quotes, so the opening quote is part
        // of the search.
        EXPECT_FALSE(shown.contains("“refs/")) << shown.toStdString();
        EXPECT_FALSE(shown.contains("hook declined to update")) << "the server's echo of the refusal";
        // Holds in both rows for different reasons: the first sends no branch at all, and in the
        // second the branch is the ref that is refused.
        EXPECT_EQ(remoteHead(), before);
        for (const QString& ref : c.onTheRemote)
            EXPECT_TRUE(remoteHasRef(ref)) << ref.toStdString();
        for (const QString& ref : c.notOnTheRemote)
            EXPECT_FALSE(remoteHasRef(ref)) << ref.toStdString();
        QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !alert || !alert->isVisible(); }));
    }
}

// git pushes to each push URL of a remote in turn: where one takes the branch and another refuses
// it, the alert says which did which, rather than that the branch was refused and is on the remote.
TEST_F(TransferSheets, aPushToSeveralPushURLsSaysWhichRefusedTheBranchAndWhichTookIt)
{
    installTransfer();
    const QString mirror = folders.makeBareRepository("mirror.git");
    folders.writeFile("mirror.git/hooks/pre-receive",
                      "#!/bin/sh\necho 'the mirror is read-only' >&2\nexit 1\n");
    QFile::setPermissions(mirror + "/hooks/pre-receive",
                          QFile::permissions(mirror + "/hooks/pre-receive") | QFileDevice::ExeOwner);
    // Once a remote has push URLs, git pushes to these and no longer to its ordinary URL. The
    // first remote therefore has to be listed too, ahead of the mirror that refuses.
    for (const QString& url : {remote, mirror})
        folders.git({"config", "--add", "remote.origin.pushurl", url}, "repo");
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    settle();
    commands().quickPush();
    const QPointer<QWidget> alert = shownSheet();
    ASSERT_TRUE(alert);
    const QString shown = allText(alert);
    // The message is filled with the mirror as the place that refused and the first remote as the
    // one that took the branch, so mixing up the two would be noticed.
    for (const QString& read :
         {QString("The remote refused “main”: pre-receive hook declined.\n\nthe mirror is read-only"),
          QString("The remote has several push URLs: refused at “%1”; pushed to “%2”, which has now: “main”.")
              .arg(mirror, remote)})
        EXPECT_TRUE(shown.contains(read)) << read.toStdString() << "\n" << shown.toStdString();
    EXPECT_FALSE(shown.contains("Pushed, and on the remote now")) << shown.toStdString();
    // The failure at the mirror does not take back what the first push URL has accepted.
    EXPECT_EQ(remoteHead(), hashIn("repo", "HEAD"));
    QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !alert || !alert->isVisible(); }));
}

// Once what the other clone pushed has been fetched, git calls the refusal a non-fast-forward:
// it still says to pull, beside the text about rewritten commits, and offers the Pull sheet.
TEST_F(TransferSheets, aPushRefusedByAFetchedRemoteBranchThatMovedOnSaysToPullAndOffersIt)
{
    installTransfer();
    pushFromOther("theirs.txt");
    // This fetch is what the test is about: the clone now knows the commit that stands in its way.
    folders.git({"fetch", "-q"}, "repo");
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    settle();
    const QString before = remoteHead();
    commands().quickPush();
    const QPointer<QWidget> alert = shownSheet();
    ASSERT_TRUE(alert);
    const QString shown = allText(alert);
    EXPECT_TRUE(shown.contains("If you enforce it, it might result in the loss of commits."))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(
        "If someone else pushed commits to “main”, pull them into your branch, then push again."))
        << shown.toStdString();
    EXPECT_EQ(remoteHead(), before);
    // pullThrough() clicks this button, so it has to be there and visible and not merely found by
    // its title.
    QPushButton* pull = buttonTitled(alert, "Pull…");
    ASSERT_TRUE(pull && pull->isVisible()) << shown.toStdString();
    pullThrough(pull);
}

// A server that dies while it takes the push is no failure to connect, whose alert would send the
// user to check the URL and the password: git reached it and sent the commits, which the server may
// have taken.
TEST_F(TransferSheets, aServerThatDiesDuringThePushSaysTheConnectionWasMade)
{
    installTransfer();
    TemporaryHTTPGitServer server{QStringLiteral("me"), QStringLiteral("s3cret")};
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString served = server.makeRepository(QStringLiteral("app.git"));
    // Pushes straight into the served repository's folder, without the server, so that it shares
    // the clone's history and the push under test has a single new commit to send.
    folders.git({"push", "-q", server.repositoryPath(QStringLiteral("app.git")), "main"}, "repo");
    // The user name and password go into the address, so that git has no reason to ask for them
    // and wait for an answer.
    folders.git({"remote", "set-url", "origin",
                 QString(served).replace(QStringLiteral("http://"), QStringLiteral("http://me:s3cret@"))},
                "repo");
    // Shows that the server can be reached and the login works before it is told to die, so that a
    // mistake in the setup would not pass for the failure under test.
    folders.git({"fetch", "-q", "origin"}, "repo");
    ASSERT_TRUE(server.dieDuringPushesTo(QStringLiteral("app.git")));
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    settle();
    commands().quickPush();
    const QPointer<QWidget> alert = shownSheet();
    ASSERT_TRUE(alert);
    const QString shown = allText(alert);
    // Only the alert is checked, and not what the remote holds: the connection breaks in the
    // middle, so the server may or may not have taken the commit.
    EXPECT_TRUE(shown.contains("Synchronization With Remote Failed")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Connection to the remote was successful but an error was encountered."))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("Unable to connect")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("The remote may have taken the push before the connection broke. Fetch to see "
                               "what it has now"))
        << shown.toStdString();
    QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !alert || !alert->isVisible(); }));
}

// The Pull sheet offered beside a refused push is set to the branch the push went to, which need
// not be the one the head branch tracks.
TEST_F(TransferSheets, aPushRefusedByAnotherRemoteOffersToPullFromThatRemotesBranch)
{
    installTransfer();
    const QString mirror = folders.makeBareRepository(QStringLiteral("mirror.git"));
    // The first clone creates main on the mirror, and the second finds it already there. Both push
    // without -u, so main goes on tracking origin/main, which is what sets the two remotes apart
    // here.
    for (const char* clone : {"repo", "other"}) {
        folders.git({"remote", "add", "mirror", QUrl::fromLocalFile(mirror).toString()}, clone);
        folders.git({"push", "-q", "mirror", "main"}, clone);
    }
    folders.writeFile("other/theirs.txt", "theirs\n");
    folders.commitAll("other", "theirs");
    // Their commit goes to the mirror and not to origin, so a push to origin would succeed and
    // this one is refused.
    folders.git({"push", "-q", "mirror", "main"}, "other");
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    settle();
    // Stays empty when the mirror is not among the push targets offered for the head branch, which
    // the assertion below catches before the value is used.
    std::optional<VLGitPushTarget> mirrorMain;
    for (const VLGitPushTarget& target : VLGitPushTarget::allPushTargetsForHeadBranchOfRepository(*record))
        if (target.title() == "mirror/main")
            mirrorMain = target;
    ASSERT_TRUE(mirrorMain);
    commands().pushHeadToTarget(*mirrorMain, 0);
    const QPointer<QWidget> alert = shownSheet();
    ASSERT_TRUE(alert);
    QPushButton* pull = buttonTitled(alert, "Pull…");
    ASSERT_TRUE(pull) << allText(alert).toStdString();
    QTest::mouseClick(pull, Qt::LeftButton);
    // The steps of pullThrough() are written out here because that helper expects origin/main in
    // the pop-up.
    QWidget* pullSheet = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        pullSheet = shownSheet();
        return pullSheet && pullSheet->findChild<QComboBox*>("pullSourcePopUp");
    }));
    EXPECT_EQ(pullSheet->findChild<QComboBox*>("pullSourcePopUp")->currentText().toStdString(),
              "mirror/main");
    QTest::mouseClick(buttonTitled(pullSheet, "Pull"), Qt::LeftButton);
    settle();
    EXPECT_EQ(folders.git({"rev-list", "--count", "HEAD..mirror/main"}, "repo").trimmed(), "0")
        << "what the other clone pushed there is in the branch now";
}

// A pull the user's configuration lets only fast-forward, of a branch that moved on both here and
// there, changes nothing, says why and offers the Pull sheet, whose rebase takes both.
TEST_F(TransferSheets, aPullThatMayOnlyFastForwardOfABranchThatMovedOnOffersThePullSheet)
{
    installTransfer();
    pushFromOther("theirs.txt");
    // With their commit on the remote and this one here, neither branch contains the other, so
    // there is nothing to fast-forward. The setting below then makes git stop instead of merging.
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    folders.git({"config", "pull.ff", "only"}, "repo");
    settle();
    const QString mine = hashIn("repo", "HEAD");
    commands().quickPull();
    const QPointer<QWidget> alert = shownSheet();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(
        allText(alert).contains("lets a pull only fast-forward (pull.ff=only), so nothing was changed."))
        << allText(alert).toStdString();
    EXPECT_EQ(hashIn("repo", "HEAD"), mine);
    QPushButton* pull = buttonTitled(alert, "Pull…");
    ASSERT_TRUE(pull && pull->isVisible()) << allText(alert).toStdString();
    QTest::mouseClick(pull, Qt::LeftButton);
    QWidget* pullSheet = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        pullSheet = shownSheet();
        return pullSheet && pullSheet->findChild<QComboBox*>("pullSourcePopUp");
    }));
    EXPECT_EQ(pullSheet->findChild<QComboBox*>("pullSourcePopUp")->currentText(), "origin/main");
    // Rebasing is chosen in the sheet because a plain pull would run into the same setting again.
    pullSheet->findChild<QCheckBox*>("rebaseCheckbox")->setChecked(true);
    QTest::mouseClick(buttonTitled(pullSheet, "Pull"), Qt::LeftButton);
    settle();
    // Three checks show that it was a rebase: their commit is contained, the local commit is on
    // top of it, and the history has no merge commit. A merge would pass the first and fail the
    // other two.
    EXPECT_EQ(folders.git({"rev-list", "--count", "HEAD..origin/main"}, "repo").trimmed(), "0");
    EXPECT_EQ(folders.git({"log", "-1", "--format=%s"}, "repo").trimmed(), "mine");
    EXPECT_EQ(folders.git({"rev-list", "--merges", "--count", "HEAD"}, "repo").trimmed(), "0");
}

// Follows one publish through the sheet's validation, the push, the undo and the redo. The undo
// has to take back the tracking as well as the branch on the remote.
TEST_F(TransferSheets, publishBranchCreatesItTracksItAndUndoTakesItOffTheRemote)
{
    folders.git({"checkout", "-q", "-b", "feature"}, "repo");
    folders.writeFile("repo/feature.txt", "feature\n");
    folders.commitAll("repo", "feature");
    settle();
    const QString published = hashIn("repo", "feature");
    commands().publishBranch(record->branchForRefName("feature"), record->remoteForName("origin"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("branchPopUp")->currentText(), "feature");
    EXPECT_EQ(sheet->findChild<QComboBox*>("remotePopUp")->currentText(), "origin");
    EXPECT_TRUE(sheet->findChild<QCheckBox*>("trackCheckbox")->isChecked());
    auto* name = sheet->findChild<QLineEdit*>("branchNameField");
    EXPECT_EQ(name->text(), "feature");
    QPushButton* publish = buttonTitled(sheet, "Publish Branch");
    // What the user types decides; the last row is the one that may be submitted.
    const struct {
        const char* typed;
        const char* message;
        bool enabled;
    } cases[] = {
        {"  ", "", false},
        {"main", "A branch with this name already exists on the remote.", false},
        {"a..b", "is not a valid ref name", false},
        {"-x", "is not a valid ref name", false},
        {"feature", "", true},
    };
    // A blank name disables the button without a complaint, while a taken or malformed one also
    // says why. "feature" passes because the remote does not have it yet. It has to come last,
    // since the click after the loop submits what the field then holds.
    for (const auto& row : cases) {
        name->setText(QString::fromLatin1(row.typed));
        // Lets Qt deliver the events caused by the new text before the button and the message are
        // read.
        QApplication::processEvents();
        EXPECT_EQ(publish->isEnabled(), row.enabled) << row.typed;
        const QString shown = shownText(sheet);
        if (*row.message)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(row.message)))
                << row.typed << ": " << shown.toStdString();
        else
            EXPECT_FALSE(shown.contains("exists") || shown.contains("valid"))
                << row.typed << ": " << shown.toStdString();
    }
    QTest::mouseClick(publish, Qt::LeftButton);
    settle();
    EXPECT_EQ(QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "feature"}).trimmed()),
              published);
    // The branch is looked up again after settle(), as the tracked branch came into being with the
    // publish.
    const auto feature = record->branchForRefName("feature");
    ASSERT_TRUE(feature && feature->trackedRef());
    EXPECT_EQ(feature->trackedRef()->fullRefName(), "refs/remotes/origin/feature");

    VLUndoController* undo = controller()->undoController();
    ASSERT_EQ(undo->undoMenuItemTitle(), "Undo Publish Branch");
    undo->undo();
    settle();
    EXPECT_FALSE(remoteHasRef("refs/heads/feature"));
    // As before the publish: tracking nothing, not a branch that is gone.
    EXPECT_EQ(folders.gitStatus({"config", "branch.feature.merge"}, "repo"), 1);
    // The configuration entry being gone and the model showing no tracked branch are checked
    // separately, so that a stale model would be noticed.
    EXPECT_FALSE(record->branchForRefName("feature")->trackedRef());
    ASSERT_TRUE(undo->canRedo());
    undo->redo();
    settle();
    EXPECT_TRUE(remoteHasRef("refs/heads/feature"));
    ASSERT_TRUE(record->branchForRefName("feature")->trackedRef());
    EXPECT_EQ(record->branchForRefName("feature")->trackedRef()->fullRefName(),
              "refs/remotes/origin/feature");
}

// git-svn binds a branch to the Subversion branch its history came from, so a branch published to
// Subversion cannot track the new one: the sheet shows tracking off for a Subversion remote, and
// finds the remote's branches under git-svn's prefix ("sub/"), not under the remote's name.
TEST_F(TransferSheets, publishingToSubversionOffersNoTrackingAndKnowsItsBranches)
{
    const QString svnURL = folders.makeSubversionRepository();
    // The standard layout and the prefix make git-svn store the Subversion trunk as
    // refs/remotes/sub/trunk. As the prefix differs from the remote's name "svn", a search under
    // refs/remotes/svn would find nothing.
    folders.git({"svn", "init", "--svn-remote=svn", "--prefix=sub/", "--stdlayout", svnURL}, "repo");
    folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "repo");
    // Starting at sub/trunk gives the branch a history that came from Subversion, which the
    // publish at the end depends on.
    folders.git({"checkout", "-q", "-b", "topic", "sub/trunk"}, "repo");
    settle();
    commands().publishBranch(record->branchForRefName("topic"), record->remoteForName("svn"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* remotes = sheet->findChild<QComboBox*>("remotePopUp");
    auto* track = sheet->findChild<QCheckBox*>("trackCheckbox");
    auto* name = sheet->findChild<QLineEdit*>("branchNameField");
    QPushButton* publish = buttonTitled(sheet, "Publish Branch");
    // Puts the remote, the tick and whether it can be changed into one line, so that a failed
    // comparison shows all three together.
    const auto shownTracking = [&] {
        return QStringLiteral("%1 track %2%3")
            .arg(remotes->currentText(), track->isChecked() ? "[x]" : "[ ]",
                 track->isEnabled() ? "" : " (off)")
            .toStdString();
    };
    EXPECT_EQ(shownTracking(), "svn track [ ] (off)");
    // Switching to the Git remote and back shows that the box follows the chosen remote in both
    // directions, and that turning it off for Subversion does not wipe the tick for Git.
    remotes->setCurrentText("origin");
    EXPECT_EQ(shownTracking(), "origin track [x]");
    remotes->setCurrentText("svn");
    EXPECT_EQ(shownTracking(), "svn track [ ] (off)");

    // "trunk" is taken because sub/trunk was fetched above, which the sheet can only know by
    // looking under git-svn's prefix.
    name->setText("trunk");
    QApplication::processEvents();
    EXPECT_FALSE(publish->isEnabled());
    EXPECT_TRUE(shownText(sheet).contains("A branch with this name already exists on the remote."))
        << shownText(sheet).toStdString();
    name->setText("topic");
    QApplication::processEvents();
    ASSERT_TRUE(publish->isEnabled());
    QTest::mouseClick(publish, Qt::LeftButton);
    settle();
    // With --verify and -q, rev-parse prints no error for a missing ref and answers by its exit
    // code, so 0 means that the new Subversion branch was created and is known here.
    EXPECT_EQ(folders.gitStatus({"rev-parse", "--verify", "-q", "refs/remotes/sub/topic"}, "repo"), 0);
    const auto topic = record->branchForRefName("topic");
    ASSERT_TRUE(topic && topic->trackedRef());
    EXPECT_EQ(topic->trackedRef()->fullRefName(), "refs/remotes/sub/trunk") << "bound by its history";
}

// An undo of a publish deletes a branch on the remote, which would destroy commits that someone
// else has added to it meanwhile. The deletion has to be refused then, and the refusal shown.
TEST_F(TransferSheets, undoOfAPublishKeepsWhatAnotherClonePushedOnTheBranchSince)
{
    folders.git({"branch", "topic"}, "repo");
    settle();
    const auto topic = record->branchForRefName("topic");
    ASSERT_TRUE(topic);
    // Publishes without the sheet, under another name than the local one and with tracking off.
    commands().publishBranchWithBranchInfo(
        VLGitBranchInfo::branchInfoWithBranch(*topic),
        VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")), "shared", false, 0);
    settle();
    ASSERT_TRUE(remoteHasRef("refs/heads/shared"));
    EXPECT_FALSE(record->branchForRefName("topic")->trackedRef()) << "tracking was off";

    folders.git({"fetch", "-q"}, "other");
    // With "shared" checked out, pushFromOther() commits on that branch, but its own push sends
    // main, which has not changed. The separate push two lines below is the one that moves
    // "shared" on the remote.
    folders.git({"checkout", "-q", "-b", "shared", "origin/shared"}, "other");
    pushFromOther("b.txt");
    folders.git({"push", "-q", "origin", "shared"}, "other");
    const QString theirs = hashIn("other", "shared");
    controller()->undoController()->undo();
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "a refused undo is shown";
    EXPECT_TRUE(shownText(alert).contains("moved since it was last fetched"))
        << shownText(alert).toStdString();
    // The remote branch still stands at their commit, so the undo deleted nothing.
    EXPECT_EQ(QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "shared"}).trimmed()),
              theirs);
}

// Begins with no tags at all, where the sheet opens but cannot be submitted, and then publishes
// the tag that is not preselected, so that the choice in the pop-up is seen to count.
TEST_F(TransferSheets, publishTagPushesTheLastTagAndUndoDeletesTheAnnotatedTagOnTheRemote)
{
    commands().publishTag();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(shownText(sheet).contains("This repository has no local tags to publish"));
    EXPECT_FALSE(buttonTitled(sheet, "Publish Tag")->isEnabled());
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);

    // v1 is annotated, so its ref points to a tag object with a hash of its own, while v2 points
    // straight at the commit. A deletion that expected the commit's hash at refs/tags/v1 would be
    // refused.
    folders.git({"tag", "-a", "-m", "first", "v1"}, "repo");
    folders.git({"tag", "v2"}, "repo");
    settle();
    commands().publishTag();
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("tagPopUp")->currentText(), "v2") << "the last tag by name";
    sheet->findChild<QComboBox*>("tagPopUp")->setCurrentText("v1");
    QTest::mouseClick(buttonTitled(sheet, "Publish Tag"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(remoteHasRef("refs/tags/v1"));
    // Only the chosen tag may go out, and not the tags that happen to be there as well.
    EXPECT_FALSE(remoteHasRef("refs/tags/v2"));
    ASSERT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Publish Tag");
    controller()->undoController()->undo();
    settle();
    EXPECT_FALSE(remoteHasRef("refs/tags/v1")) << "the lease names the tag object, not its commit";
}

// With the remote out of reach the tag stays on it: the undo says it could not be done and waits
// on the Edit menu, so that it can be tried again once the remote is back.
TEST_F(TransferSheets, anUndoOfAPublishThatCannotReachTheRemoteStaysOnUndoForAnotherTry)
{
    folders.git({"tag", "-a", "-m", "first", "v1"}, "repo");
    settle();
    commands().performPublishTagWithTagInfo(
        VLGitTagInfo::tagInfoWithTag(*record->tagForFullRefName("refs/tags/v1")),
        VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")));
    settle();
    ASSERT_TRUE(remoteHasRef("refs/tags/v1"));
    // Moving the folder away makes the remote unreachable while its address in the configuration
    // stays the same, so moving it back below is enough to repair it.
    ASSERT_TRUE(QDir().rename(remote, remote + ".away"));
    VLUndoController* undo = controller()->undoController();
    undo->undo();
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "the failed undo is shown";
    EXPECT_TRUE(shownText(alert).contains("Publish Tag could not be undone"))
        << shownText(alert).toStdString();
    QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
    // The alert has to be closed and the action finished before the undo menu is read.
    settle();
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Publish Tag");
    EXPECT_FALSE(undo->canRedo()) << "nothing was undone";

    ASSERT_TRUE(QDir().rename(remote + ".away", remote));
    // The same entry is used a second time. Had the failed try used it up, there would be nothing
    // left here to delete the tag.
    undo->undo();
    settle();
    EXPECT_FALSE(remoteHasRef("refs/tags/v1"));
    EXPECT_EQ(undo->redoMenuItemTitle(), "Redo Publish Tag");
}

// Asks the validator directly, without a sheet. A detached HEAD appears in the model as a head
// branch, so a check for a missing branch would not catch it and it needs a refusal of its own.
TEST_F(TransferSheets, theDetachedHeadCannotBePublished)
{
    folders.git({"checkout", "-q", "--detach"}, "repo");
    settle();
    ASSERT_TRUE(record->headBranch() && record->headBranch()->isDetached());
    VLGitPublishBranchActionValidator validator(record);
    validator.setBranch(record->headBranch());
    ErrorPtr error;
    EXPECT_FALSE(validator.validate(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedFailureReason(), "Can't push detached branches");
}

// Shows the two ends of Push…: a branch that tracks a local branch is pushed within the
// repository, and a branch that tracks nothing gets the publish sheet in place of the push sheet.
TEST_F(TransferSheets, pushGoesToATrackedLocalBranchInTheRepositoryItselfAndAnUnpublishedBranchIsPublished)
{
    // Tracking the local main makes git store "." as the branch's remote, which stands for the
    // repository itself.
    folders.git({"checkout", "-q", "--track", "-b", "work", "main"}, "repo");
    folders.writeFile("repo/work.txt", "work\n");
    folders.commitAll("repo", "work");
    settle();
    commands().push();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("pushTargetPopUp")->currentText(), "main")
        << "what work tracks, first";
    QTest::mouseClick(buttonTitled(sheet, "Push HEAD"), Qt::LeftButton);
    settle();
    // main is not checked out at this point, so git lets the push move it.
    EXPECT_EQ(hashIn("repo", "main"), hashIn("repo", "work"));

    // --no-track keeps the branch without an upstream even if the user's git configuration sets
    // one up for new branches.
    folders.git({"checkout", "-q", "--no-track", "-b", "fresh"}, "repo");
    settle();
    commands().push();
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(shownText(sheet).contains("Publish Branch")) << "no remote has it yet";
    EXPECT_EQ(sheet->findChild<QComboBox*>("branchPopUp")->currentText(), "fresh");
}

// Checks how the stored choices add up to one number. The tags count 1, and pushing submodules
// adds the stored mode: 1 + 16 = 17 and 1 + 8 = 9. With submodules off the stored 16 is ignored
// and the sum is 0, and with submodules on but no mode stored, 8 is taken.
TEST_F(TransferSheets, theQuickPushTakesTheDialoguesStoredTagsAndSubmoduleChoices)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const struct {
        bool tags;
        bool recurse;
        int mode;
        quint64 options;
    } cases[] = {{true, true, 16, 17}, {true, true, 8, 9}, {false, false, 16, 0}, {false, true, 0, 8}};
    for (const auto& row : cases) {
        defaults.setValue(QString::fromLatin1(VLUserDefaultsDialogueOptionPushPushAllTags), row.tags);
        defaults.setValue(QString::fromLatin1(VLUserDefaultsDialogueOptionPushRecurseSubmodules),
                          row.recurse);
        // A mode of 0 in the table stands for no stored value, so the entry is removed. Otherwise
        // the mode of the row before would still be there.
        if (row.mode)
            defaults.setValue(QString::fromLatin1(VLUserDefaultsDialogueOptionPushRecurseSubmoduleMode),
                              row.mode);
        else
            defaults.removeObject(QString::fromLatin1(VLUserDefaultsDialogueOptionPushRecurseSubmoduleMode));
        EXPECT_EQ(VLTransferRepositoryCommands::userDefaultPushOptions(), row.options) << row.mode;
    }
    // The last row left the submodules on with no mode stored, so the sheet must open with the
    // same default that the number 8 stood for.
    commands().push();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->findChild<QCheckBox*>("recurseSubmodulesCheckbox")->isChecked());
    EXPECT_EQ(sheet->findChild<QComboBox*>("recurseSubmoduleModePopUp")->currentText(),
              "Verify submodules before push")
        << "the check when no mode was chosen";
}

// The mode pop-up has to follow the box, starting from the stored choice, which is set to off
// before the sheet is opened.
TEST_F(TransferSheets, theSubmoduleModeIsOfferedOnlyWhileSubmodulesArePushedAlong)
{
    UserDefaults::standardUserDefaults().setValue(
        QString::fromLatin1(VLUserDefaultsDialogueOptionPushRecurseSubmodules), false);
    commands().push();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* box = sheet->findChild<QCheckBox*>("recurseSubmodulesCheckbox");
    auto* mode = sheet->findChild<QComboBox*>("recurseSubmoduleModePopUp");
    EXPECT_FALSE(mode->isEnabled());
    for (const bool on : {true, false}) {
        // Clicks near the left edge, on the box itself. The widget can be wider than its text, and
        // a click in the empty part, where the centre may lie, would not toggle it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_EQ(box->isChecked(), on);
        EXPECT_EQ(mode->isEnabled(), on);
    }
}

// "loose" is branched from a local branch and so gets no upstream, which is why the sheet opens
// for it with the button off. Choosing main in the same sheet has to update the target and free
// the button.
TEST_F(TransferSheets, pushBranchSendsTheChosenBranchToTheRemoteBranchItTracksAndRefusesAnUntrackedOne)
{
    folders.git({"branch", "loose"}, "repo");
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    settle();
    commands().pushBranch(record->branchForRefName("loose"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QPushButton* push = buttonTitled(sheet, "Push Branch");
    EXPECT_FALSE(push->isEnabled());
    EXPECT_TRUE(shownText(sheet).contains("This branch tracks no remote branch"))
        << shownText(sheet).toStdString();
    // From here on the sheet is about main, which is one commit ahead of origin/main.
    sheet->findChild<QComboBox*>("branchPopUp")->setCurrentText("main");
    EXPECT_EQ(sheet->findChild<QComboBox*>("remoteBranchPopUp")->currentText(), "origin/main");
    ASSERT_TRUE(push->isEnabled());
    QTest::mouseClick(push, Qt::LeftButton);
    settle();
    EXPECT_EQ(remoteHead(), hashIn("repo", "main"));
}

// With a detached HEAD there is no branch to push, so Push… falls back to sending a commit to a
// branch that the user names.
TEST_F(TransferSheets, pushRevisionSendsACommitToANamedBranchAndADetachedHeadPushesThatWay)
{
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    const QString commit = hashIn("repo", "HEAD");
    folders.git({"checkout", "-q", "--detach"}, "repo");
    settle();
    commands().push();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // The revision shown is the full hash and not the word HEAD, so the user can see which commit
    // will go out.
    EXPECT_EQ(sheet->findChild<QLabel*>("revisionLabel")->text(), commit) << "the detached HEAD's commit";
    QPushButton* push = buttonTitled(sheet, "Push");
    auto* name = sheet->findChild<QLineEdit*>("refNameField");
    EXPECT_FALSE(push->isEnabled()) << "no name yet";
    // A name that begins with a dash is refused here. git does not accept it for a branch, and on
    // a command line it would look like an option.
    name->setText("-x");
    EXPECT_FALSE(push->isEnabled());
    EXPECT_TRUE(shownText(sheet).contains("is not a valid ref name")) << shownText(sheet).toStdString();
    name->setText("review/mine");
    ASSERT_TRUE(push->isEnabled());
    QTest::mouseClick(push, Qt::LeftButton);
    settle();
    // The remote had no branch of this name, so finding the commit under it shows that the push
    // created it.
    EXPECT_EQ(QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "review/mine"}).trimmed()),
              commit);
}

// Push “branch” To… starts with the name the branch has on the remote, as Push does, and a branch
// that the remote does not have yet with its own name.
TEST_F(TransferSheets, pushRevisionOfABranchStartsWithItsNameOnTheRemote)
{
    // Creates a second branch on the remote, at main's commit, whose name no local branch has.
    folders.git({"push", "-q", "origin", "main:shared-name"}, "repo");
    folders.git({"branch", "-q", "--track", "mine", "origin/shared-name"}, "repo");
    folders.git({"branch", "-q", "loose"}, "repo");
    settle();
    const struct {
        const char* branch;
        // The expected start of the name field: the same name where both agree, the remote's name
        // for "mine", which tracks origin/shared-name, and its own name for "loose", which the
        // remote does not have.
        const char* name;
    } cases[] = {{"main", "main"}, {"mine", "shared-name"}, {"loose", "loose"}};
    for (const auto& c : cases) {
        commands().pushRevision(QString::fromLatin1(c.branch));
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet) << c.branch;
        EXPECT_EQ(sheet->findChild<QLineEdit*>("refNameField")->text().toStdString(), c.name) << c.branch;
        EXPECT_TRUE(buttonTitled(sheet, "Push")->isEnabled()) << c.branch;
        QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
        settle();
    }
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    // Moves "mine" to the new commit without checking it out, while HEAD stays on main. As the
    // commit follows the one that shared-name stands at, the push below is a fast-forward.
    folders.git({"update-ref", "refs/heads/mine", "HEAD"}, "repo");
    settle();
    commands().pushRevision("mine");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Push"), Qt::LeftButton);
    settle();
    // The commit arrives under the remote's name for the branch, as the sheet proposed, without
    // the name having been touched.
    EXPECT_EQ(QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "shared-name"}).trimmed()),
              hashIn("repo", "mine"));
}

// A branch tracking a branch of another name has no default place (git's "simple" would refuse):
// Push… starts on its upstream, which the user reads before pushing, not on the first branch.
TEST_F(TransferSheets, pushOfABranchTrackingAnotherNameStartsOnItsUpstream)
{
    // Both branches of the remote stand at the same commit, so the names alone decide which target
    // the sheet should start on.
    folders.git({"push", "-q", "origin", "main:shared-name"}, "repo");
    folders.git({"checkout", "-q", "--track", "-b", "mine", "origin/shared-name"}, "repo");
    settle();
    commands().push();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // origin/main exists as well, so a sheet that started on the first branch it finds would be
    // likely to show that one.
    EXPECT_EQ(sheet->findChild<QComboBox*>("pushTargetPopUp")->currentText(), "origin/shared-name");
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    settle();
}

// A review is pushed to refs/for/ and the name given, not to the branch. The bare remote here is
// no Gerrit server and stores it as an ordinary ref, so the test can read it back.
TEST_F(TransferSheets, pushToGerritSendsTheRevisionToItsReviewRefAndRefusesWhatGitWouldMisread)
{
    folders.writeFile("repo/change.txt", "change\n");
    folders.commitAll("repo", "change");
    settle();
    commands().pushBranchToGerrit(record->headBranch());
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* revision = sheet->findChild<QComboBox*>("revisionPopUp");
    auto* name = sheet->findChild<QLineEdit*>("refNameField");
    EXPECT_EQ(revision->currentText(), "main");
    EXPECT_EQ(name->text(), "main") << "the review name starts as the revision";
    EXPECT_EQ(sheet->findChild<QComboBox*>("remotePopUp")->currentText(), "origin") << "what main tracks";
    QPushButton* push = buttonTitled(sheet, "Push to Gerrit");
    // Both fields can block the push. A revision with a leading "-" would look like an option, and
    // one with a leading "+" would ask git to force the push, so both are refused although git
    // could be handed them. The valid pair comes last because it is submitted after the loop.
    const struct {
        const char* revision;
        const char* name;
        const char* message;
        bool enabled;
    } cases[] = {
        {"main", "  ", "", false},
        {"  ", "main", "", false},
        {"main", "a..b", "“a..b” is not a valid ref name.", false},
        {"-x", "main", "“-x” is not a valid revision.", false},
        {"+main", "main", "“+main” is not a valid revision.", false},
        {"main", "main", "", true},
    };
    for (const auto& row : cases) {
        revision->setCurrentText(QString::fromLatin1(row.revision));
        name->setText(QString::fromLatin1(row.name));
        QApplication::processEvents();
        EXPECT_EQ(push->isEnabled(), row.enabled) << row.revision << " " << row.name;
        const QString shown = shownText(sheet);
        if (*row.message)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(row.message))) << shown.toStdString();
        else
            EXPECT_FALSE(shown.contains("valid")) << shown.toStdString();
    }
    QTest::mouseClick(push, Qt::LeftButton);
    settle();
    // The review ref is given in full, since the short name "main" in the same repository means
    // the branch.
    EXPECT_EQ(QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "refs/for/main"}).trimmed()),
              hashIn("repo", "HEAD"));
    EXPECT_NE(remoteHead(), hashIn("repo", "HEAD")) << "the branch itself is not pushed";
}

// An empty revision stands for the current HEAD, which is detached here, so its hash fills both
// the revision and the name. The second part takes away the one remote, after which the sheet
// still opens but explains why it cannot push.
TEST_F(TransferSheets, theGerritDialogueTakesTheDetachedHeadsCommitAndNeedsARemote)
{
    folders.git({"checkout", "-q", "--detach"}, "repo");
    settle();
    commands().showPushRevisionToGerritDialogue(QString(), nullptr);
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("revisionPopUp")->currentText(), hashIn("repo", "HEAD"));
    EXPECT_EQ(sheet->findChild<QLineEdit*>("refNameField")->text(), hashIn("repo", "HEAD"));
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);

    folders.git({"remote", "remove", "origin"}, "repo");
    settle();
    // No remote is passed, and after the removal there is none to fall back on either.
    commands().showPushRevisionToGerritDialogue("main", nullptr);
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(shownText(sheet).contains("This repository has no remotes to push to"));
    EXPECT_FALSE(buttonTitled(sheet, "Push to Gerrit")->isEnabled());
}

// A push to a git-svn remote is a dcommit: the Gerrit sheet offers only Git remotes, and a
// Subversion remote is refused, where the review went straight into Subversion.
TEST_F(TransferSheets, gerritReviewsGoToGitRemotesNeverToSubversion)
{
    const QString svnURL = folders.makeSubversionRepository();
    folders.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", svnURL}, "repo");
    folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "repo");
    settle();
    // The Subversion remote is present in the model, so its absence from the list below is a
    // choice of the sheet.
    const auto svn = record->remoteForName("svn");
    ASSERT_TRUE(svn);
    ASSERT_TRUE(svn->isSVNRemote());

    // Asks for the sheet with the Subversion remote preset, which the sheet may neither preselect
    // nor list.
    commands().showPushRevisionToGerritDialogue("main", svn);
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* remotes = sheet->findChild<QComboBox*>("remotePopUp");
    QStringList listed;
    for (int i = 0; i < remotes->count(); ++i)
        listed << remotes->itemText(i);
    EXPECT_EQ(listed, QStringList{"origin"});
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);

    // The validator is also asked directly, because a caller that goes round the sheet can still
    // hand it a Subversion remote.
    VLGitPushToGerritRemoteActionValidator validator(record);
    validator.setRevision("main");
    validator.setRemote(svn);
    validator.setRefName("main");
    ErrorPtr error;
    EXPECT_FALSE(validator.validate(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedFailureReason(),
              "“svn” is a Subversion remote: a push there commits to Subversion, with no review.");
}

// git-svn's pull always rebases and verifies no signatures: for an SVN branch the sheet says so and
// leaves the choices stored for Git remotes as they were. It rebases the head branch onto the SVN
// branch its history came from, whichever was chosen: of an SVN remote only that branch can be
// chosen, and none by a branch that came from none, whose pull would fail.
TEST_F(TransferSheets, thePullSheetShowsWhatAPullFromSubversionDoes)
{
    const QString svnURL = folders.makeSubversionRepository();
    folders.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", svnURL}, "repo");
    folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "repo");
    settle();
    // This branch is passed to the sheet in both rows. In the first, main has no Subversion
    // history, so the sheet has to drop the wish and show origin/main.
    const auto trunk = record->remoteForName("svn")->remoteBranchForFullRefName("refs/remotes/svn/trunk");
    ASSERT_TRUE(trunk);
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString rebaseKey = QString::fromLatin1(VLUserDefaultsDialogueOptionPullUseRebase);
    const QString verifyKey = QString::fromLatin1(VLUserDefaultsDialogueOptionPullVerifySignatures);
    // The stored choices are the opposite of what a Subversion pull does, so a box that merely
    // showed the stored value would be noticed.
    defaults.setValue(rebaseKey, false);
    defaults.setValue(verifyKey, true);

    // The same request gives two different sheets, depending on the head branch. Besides the texts
    // and ticks, each row names the one source that may be chosen.
    const struct {
        const char* head;
        const char* shown;
        const char* choosable;
    } cases[] = {
        {"main", "origin/main rebase [ ], verify [x]", "origin/main"},
        {"from-trunk", "svn/trunk rebase [x] (off), verify [ ] (off)", "svn/trunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        // The branch is created in the second round, so the first still runs with main checked
        // out.
        if (QLatin1String(c.head) != QLatin1String("main"))
            folders.git({"checkout", "-q", "-b", c.head, "svn/trunk"}, "repo");
        settle();
        commands().pullRemoteBranch(trunk);
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        auto* sources = sheet->findChild<QComboBox*>("pullSourcePopUp");
        auto* rebase = sheet->findChild<QCheckBox*>("rebaseCheckbox");
        auto* verify = sheet->findChild<QCheckBox*>("verifySignaturesCheckbox");
        const auto options = [&] {
            return QStringLiteral("%1 rebase %2%3, verify %4%5")
                .arg(sources->currentText(), rebase->isChecked() ? "[x]" : "[ ]",
                     rebase->isEnabled() ? "" : " (off)", verify->isChecked() ? "[x]" : "[ ]",
                     verify->isEnabled() ? "" : " (off)")
                .toStdString();
        };
        EXPECT_EQ(options(), c.shown);
        const auto* items = qobject_cast<const QStandardItemModel*>(sources->model());
        ASSERT_TRUE(items);
        QStringList choosable;
        // Sources that cannot be chosen stay in the list but are disabled, so the model's rows are
        // asked and not the visible texts.
        for (int row = 0; row < items->rowCount(); ++row)
            if (items->item(row)->isEnabled())
                choosable.append(items->item(row)->text());
        EXPECT_EQ(choosable.join(u',').toStdString(), c.choosable);
        QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
        // The boxes showed other values for Subversion, and those must not have been written back
        // when the sheet closed.
        EXPECT_FALSE(defaults.boolForKey(rebaseKey));
        EXPECT_TRUE(defaults.boolForKey(verifyKey));
    }
    defaults.removeObject(rebaseKey);
    defaults.removeObject(verifyKey);
}

// git svn fetch neither prunes nor fetches tags or submodules: for a Subversion remote alone the
// Fetch sheet shows those options off, and the choices stored for Git remotes stay as they were.
// Fetching all remotes takes no remote of the pop-up, which then shows as off.
TEST_F(TransferSheets, theFetchSheetShowsWhatAFetchFromSubversionTakes)
{
    const QString svnURL = folders.makeSubversionRepository();
    folders.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", svnURL}, "repo");
    settle();
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QStringList keys = {QString::fromLatin1(VLUserDefaultsAlwaysPruneObsoleteRemoteBranchesKey),
                              QString::fromLatin1(VLUserDefaultsAlwaysFetchAllTags),
                              QString::fromLatin1(VLUserDefaultsFetchRecurseSubmodules)};
    // All three are stored as on, so a box shown as off in the Subversion row can only have been
    // turned off by the sheet.
    for (const QString& key : keys)
        defaults.setValue(key, true);

    // The last two rows open the sheet on the same remote. Ticking "all remotes" brings the stored
    // choices back, since Git remotes are then among those fetched.
    const struct {
        const char* remote;
        bool fetchesAll;
        const char* shown;
    } cases[] = {
        {"origin", false, "prune [x], tags [x], submodules [x]"},
        {"svn", false, "prune [ ] (off), tags [ ] (off), submodules [ ] (off)"},
        {"svn", true, "prune [x], tags [x], submodules [x]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        commands().fetchRemote(record->remoteForName(QString::fromLatin1(c.remote)));
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->findChild<QComboBox*>("remotePopUp")->currentText(), c.remote);
        auto* fetchAll = sheet->findChild<QCheckBox*>("fetchAllRemotesCheckbox");
        // Clicks only when the box is not yet as the row wants it, because a click toggles. The
        // point near the left edge hits the box even if the widget is wider than its text.
        if (fetchAll->isChecked() != c.fetchesAll)
            QTest::mouseClick(fetchAll, Qt::LeftButton, {}, QPoint(4, fetchAll->height() / 2));
        QStringList shown;
        for (const auto& [name, title] : {std::pair{"pruneObsoleteRemoteBranchesCheckbox", "prune"},
                                          std::pair{"fetchAllTagsCheckbox", "tags"},
                                          std::pair{"recurseSubmodulesCheckbox", "submodules"}}) {
            const auto* box = sheet->findChild<QCheckBox*>(name);
            shown.append(QStringLiteral("%1 %2%3").arg(title, box->isChecked() ? "[x]" : "[ ]",
                                                       box->isEnabled() ? "" : " (off)"));
        }
        EXPECT_EQ(shown.join(", ").toStdString(), c.shown);
        EXPECT_EQ(sheet->findChild<QComboBox*>("remotePopUp")->isEnabled(), !c.fetchesAll);
        // Unticked again before the sheet is cancelled, so that a row does not leave this choice
        // behind for the next one.
        if (fetchAll->isChecked())
            QTest::mouseClick(fetchAll, Qt::LeftButton, {}, QPoint(4, fetchAll->height() / 2));
        QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
        for (const QString& key : keys)
            EXPECT_TRUE(defaults.boolForKey(key)) << key.toStdString();
    }
    // Puts back the registered defaults by removing the values stored above.
    for (const QString& key : keys)
        defaults.removeObject(key);
}

// The quick push to Gerrit has no sheet to choose a remote in, so it takes the one the branch
// tracks and must do nothing when there is none.
TEST_F(TransferSheets, quickGerritPushSendsATrackingBranchUnderItsNameAndNeedsATrackedRemote)
{
    folders.git({"checkout", "-q", "--no-track", "-b", "loose"}, "repo");
    settle();
    VLGitPushToGerritRemoteActionValidator validator(record);
    validator.setRevision("loose");
    // "loose" tracks nothing, so looking up its tracked remote yields no remote, and the validator
    // has to reject that.
    validator.setRemote(record->remoteForName(record->branchForRefName("loose")->trackedRemoteName()));
    validator.setRefName("loose");
    ErrorPtr error;
    EXPECT_FALSE(validator.validate(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedFailureReason(), "No remote given");
    commands().quickPushBranchToGerrit(record->branchForRefName("loose"));
    settle();
    EXPECT_FALSE(remoteHasRef("refs/for/loose")) << "nothing ran";

    folders.git({"checkout", "-q", "main"}, "repo");
    folders.writeFile("repo/change.txt", "change\n");
    folders.commitAll("repo", "change");
    // The tag shares the branch's name and points one commit lower. git resolves a bare "main" to
    // the tag first, so pushing by the short name would send the wrong commit, and the comparison
    // below spells out refs/heads/main for the same reason.
    folders.git({"tag", "main", "HEAD~1"}, "repo");
    settle();
    commands().quickPushBranchToGerrit(record->branchForRefName("main"));
    settle();
    EXPECT_EQ(QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "refs/for/main"}).trimmed()),
              hashIn("repo", "refs/heads/main"))
        << "the branch, not the tag of the same name";
}

// Runs the pull twice over the same local edit: once with the changes put back afterwards, once
// with them left on the stash, where the test takes them back by hand.
TEST_F(TransferSheets, aPullOverLocalChangesStashesThemAndPutsThemBackUnlessTheUserSaysOtherwise)
{
    for (const bool reapplies : {true, false}) {
        SCOPED_TRACE(reapplies ? "put back" : "left on the stash");
        // Their commit touches another file than the local edit does, so putting the stash back
        // cannot conflict. Each round uses a new file so that there is something to pull.
        pushFromOther(reapplies ? "a.txt" : "b.txt");
        folders.writeFile("repo/README.md", "my unfinished edit\n");
        settle();
        commands().quickPull();
        QWidget* question = shownSheet();
        ASSERT_TRUE(question) << "the working copy has changes";
        auto* message = question->findChild<QLineEdit*>("stashMessageField");
        ASSERT_TRUE(message);
        message->setText("before the pull");
        auto* reapply = question->findChild<QCheckBox*>("reapplyChangesCheckBox");
        ASSERT_TRUE(reapply && reapply->isVisibleTo(question));
        EXPECT_TRUE(reapply->isChecked());
        reapply->setChecked(reapplies);
        QTest::mouseClick(buttonTitled(question, "Stash Changes"), Qt::LeftButton);
        settle();
        // "repo" has no commits of its own, so after the pull both clones stand at the same
        // commit.
        EXPECT_EQ(hashIn("repo", "HEAD"), hashIn("other", "HEAD"));
        const QByteArray stashes = folders.git({"stash", "list", "--format=%s"}, "repo");
        if (reapplies) {
            EXPECT_TRUE(stashes.isEmpty()) << stashes.toStdString();
        } else {
            EXPECT_TRUE(folders.git({"status", "--porcelain"}, "repo").isEmpty())
                << "the edit is in the stash";
            EXPECT_TRUE(stashes.contains("before the pull")) << stashes.toStdString();
            // Taking the stash back by hand lets the check below serve both rounds, and leaves an
            // empty stash behind.
            folders.git({"stash", "pop", "-q"}, "repo");
        }
        QFile readme(folders.path("repo/README.md"));
        ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
        EXPECT_EQ(readme.readAll(), "my unfinished edit\n");
    }
}

// Cancel in the working copy's progress while the pull waits for the remote stops the pull itself:
// the repository is as it was, the local changes the pull stashed back in the working copy.
TEST_F(TransferSheets, cancellingAPullWhileItFetchesLeavesTheRepositoryAsItWas)
{
    pushFromOther("a.txt");
    folders.writeFile("repo/README.md", "my unfinished edit\n");
    const QString asked = folders.path("remote-asked");
    // The remote answers only after a while: long enough to cancel.
    folders.git({"config", "remote.origin.uploadpack", "touch '" + asked + "'; sleep 60; git-upload-pack"},
                "repo");
    settle();
    // Taken after the edit and the configuration change, so that the comparison at the end covers
    // just what the pull did and undid.
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    VLWorkingCopyProgressViewController progress(record);
    progress.view()->show();

    commands().quickPull();
    QWidget* question = shownSheet();
    ASSERT_TRUE(question) << "the working copy has changes";
    QTest::mouseClick(buttonTitled(question, "Stash Changes"), Qt::LeftButton);
    // Cancelling sooner could stop the pull before it had reached the remote, which would be an
    // easier case than the one meant here.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(asked); }, 30000));
    QTest::mouseClick(buttonTitled(progress.view(), "Cancel"), Qt::LeftButton);
    settle();
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(after, before) << before.differences(after).join('\n').toStdString();
}

// The first entry of each list is the one checked, as the place the branch is pushed to and pulled
// from by preference. For main both are origin/main.
TEST_F(TransferSheets, theDiagnosticReportNamesWhereEachBranchIsPushedAndPulledFrom)
{
    installTransfer();
    QVariantMap mainEntry;
    // The report lists the branches in an order the test does not rely on, so main is found by its
    // full ref name. The map stays empty if it is missing.
    for (const QVariant& entry : VLGitBranchReportCreator(record).createReport().value("branches").toList())
        if (entry.toMap().value("fullRefName") == "refs/heads/main")
            mainEntry = entry.toMap();
    ASSERT_FALSE(mainEntry.isEmpty());
    const QVariantList targets = mainEntry.value("pushTargets").toList();
    ASSERT_FALSE(targets.isEmpty());
    EXPECT_EQ(targets.first().toMap().value("ref"), "refs/remotes/origin/main");
    EXPECT_TRUE(targets.first().toMap().value("preferredPushTarget").toBool());
    const QVariantList sources = mainEntry.value("pullSources").toList();
    ASSERT_FALSE(sources.isEmpty());
    EXPECT_EQ(sources.first().toMap().value("ref"), "refs/remotes/origin/main");
}

// The first half moves a branch while main stays checked out, and the second lets the same branch
// diverge and expects a refusal. The branch has another name here than on the remote, so the move
// has to go by what it tracks.
TEST_F(TransferSheets, fastForwardMovesABranchThatIsNotCheckedOutUpToItsRemoteBranchAndRefusesADivergedOne)
{
    folders.git({"checkout", "-q", "-b", "feature/topic"}, "other");
    folders.git({"push", "-q", "origin", "feature/topic"}, "other");
    folders.git({"fetch", "-q"}, "repo");
    folders.git({"branch", "-q", "--track", "topic", "origin/feature/topic"}, "repo");
    // Two commits made after "repo" has created its branch. Once pushed and fetched, they put
    // topic two behind, as the assertion below confirms.
    for (const char* file : {"a.txt", "b.txt"}) {
        folders.writeFile("other/" + QString::fromLatin1(file), "theirs\n");
        folders.commitAll("other", QString::fromLatin1(file));
    }
    folders.git({"push", "-q", "origin", "feature/topic"}, "other");
    folders.git({"fetch", "-q"}, "repo");
    settle();
    ASSERT_EQ(record->branchForRefName("topic")->behind(), 2);

    commands().fastForwardBranch(record->branchForRefName("topic"));
    // Waits for the branch itself to arrive at their commit, so that the step does not depend on
    // which dialogue or lock the command uses.
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return hashIn("repo", "topic") == hashIn("other", "feature/topic"); }, 30000));
    settle();
    EXPECT_EQ(folders.git({"symbolic-ref", "HEAD"}, "repo").trimmed(), "refs/heads/main")
        << "nothing checked out";
    EXPECT_EQ(record->branchForRefName("topic")->behind(), 0) << "the branches reloaded";

    // A commit of its own on topic and another on the remote branch leave the two with one commit
    // each that the other lacks. main is checked out again so that topic is still not the current
    // branch.
    folders.git({"checkout", "-q", "topic"}, "repo");
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.writeFile("other/c.txt", "theirs\n");
    folders.commitAll("other", "c");
    folders.git({"push", "-q", "origin", "feature/topic"}, "other");
    folders.git({"fetch", "-q"}, "repo");
    settle();
    const QString mine = hashIn("repo", "topic");
    commands().fastForwardBranch(record->branchForRefName("topic"));
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "the refusal is shown";
    QString shown;
    for (const QLabel* label : alert->findChildren<QLabel*>())
        shown += label->text() + u'\n';
    for (const QTextEdit* text : alert->findChildren<QTextEdit*>())
        shown += text->toPlainText() + u'\n';
    EXPECT_TRUE(shown.contains("non-fast-forward")) << shown.toStdString();
    EXPECT_EQ(hashIn("repo", "topic"), mine) << "the diverged branch stays";
}

// The undo has three things to restore: the local branch, the branch on the remote and the
// tracking between them. The redo has to remove them again.
TEST_F(TransferSheets, deletingABranchWithItsTrackedRemoteBranchTakesBothAndUndoPublishesItAgainTrackingIt)
{
    installTransfer();
    folders.git({"checkout", "-q", "-b", "topic"}, "repo");
    folders.writeFile("repo/topic.txt", "topic\n");
    folders.commitAll("repo", "topic");
    // The branch has a different name on the remote, so an undo that published it under its local
    // name would be found out.
    folders.git({"push", "-q", "-u", "origin", "topic:feature/topic"}, "repo");
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.git({"branch", "-q", "loose", "main"}, "repo");
    settle();
    const QString topic = hashIn("repo", "topic");
    VLRefsRepositoryCommands& refs = VLRefsRepositoryCommands::forController(*controller());

    // The option is offered for one branch that tracks a remote branch, and only then.
    refs.deleteBranches({record->branchForRefName("loose")});
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->findChild<QCheckBox*>("deleteTrackedBranchCheckBox")) << "loose tracks nothing";
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    settle();

    refs.deleteBranches({record->branchForRefName("topic")});
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* deletesTracked = sheet->findChild<QCheckBox*>("deleteTrackedBranchCheckBox");
    ASSERT_TRUE(deletesTracked);
    // Deleting on the remote affects others, so the option has to be off until the user ticks it.
    EXPECT_FALSE(deletesTracked->isChecked());
    EXPECT_TRUE(shownText(sheet).contains("Deletes the tracked branch “origin/feature/topic”."))
        << shownText(sheet).toStdString();
    deletesTracked->click();
    QTest::mouseClick(buttonTitled(sheet, "Delete Branch"), Qt::LeftButton);
    // Waits for the remote to lose the branch, as that is a step of its own beyond the local
    // deletion.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !remoteHasRef("refs/heads/feature/topic"); }, 30000));
    settle();
    EXPECT_FALSE(record->branchForRefName("topic"));
    EXPECT_FALSE(
        record->remoteForName("origin")->remoteBranchForFullRefName("refs/remotes/origin/feature/topic"))
        << "the remotes reloaded";

    VLUndoController* undo = controller()->undoController();
    ASSERT_EQ(undo->undoMenuItemTitle(), "Undo Delete Branch");
    undo->undo();
    // The undo's last step, after the publish.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            // --default= makes git print an empty line and succeed when the entry is missing, so
            // the loop can go on asking until the tracking is written.
            return !folders.git({"config", "--default=", "branch.topic.merge"}, "repo").trimmed().isEmpty();
        },
        30000));
    settle();
    EXPECT_EQ(hashIn("repo", "topic"), topic);
    EXPECT_EQ(QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "feature/topic"}).trimmed()),
              topic)
        << "published again under its old name";
    const auto restored = record->branchForRefName("topic");
    ASSERT_TRUE(restored && restored->trackedRef());
    EXPECT_EQ(restored->trackedRef()->fullRefName(), "refs/remotes/origin/feature/topic");

    undo->redo();
    // The redo also reaches the remote, so its effect there is awaited in the same way as that of
    // the first deletion.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !remoteHasRef("refs/heads/feature/topic"); }, 30000))
        << "the redo deletes both again";
    settle();
    EXPECT_FALSE(record->branchForRefName("topic"));
}

// The branch and its remote branch need not be at one commit: each comes back at its own.
TEST_F(TransferSheets, undoingADeletionWithTheTrackedRemoteBranchPutsEachBackAtItsOwnCommit)
{
    installTransfer();
    // "ahead" ends one commit in front of its remote branch, because the second commit is not
    // pushed.
    folders.git({"checkout", "-q", "-b", "ahead"}, "repo");
    folders.writeFile("repo/pushed.txt", "pushed\n");
    folders.commitAll("repo", "pushed");
    folders.git({"push", "-q", "-u", "origin", "ahead"}, "repo");
    folders.writeFile("repo/ahead.txt", "not pushed\n");
    folders.commitAll("repo", "not pushed");
    // "behind" stays at main's commit while "other" adds a commit to it on the remote, which is
    // the opposite case.
    folders.git({"checkout", "-q", "-b", "behind", "main"}, "repo");
    folders.git({"push", "-q", "-u", "origin", "behind"}, "repo");
    folders.git({"checkout", "-q", "main"}, "repo");
    // The file is written while "other" is still on main. As an untracked file it survives the
    // checkout below and is then committed on "behind".
    folders.writeFile("other/behind.txt", "theirs\n");
    folders.git({"fetch", "-q", "origin"}, "other");
    folders.git({"checkout", "-q", "-b", "behind", "origin/behind"}, "other");
    folders.commitAll("other", "their behind");
    folders.git({"push", "-q", "origin", "behind"}, "other");
    folders.git({"fetch", "-q", "origin"}, "repo");
    settle();
    VLRefsRepositoryCommands& refs = VLRefsRepositoryCommands::forController(*controller());
    VLUndoController* undo = controller()->undoController();

    for (const QString& branch : {QStringLiteral("ahead"), QStringLiteral("behind")}) {
        SCOPED_TRACE(branch.toStdString());
        // The two hashes are noted before the deletion and must differ, or the test could not tell
        // an undo that uses one of them for both branches.
        const QString local = hashIn("repo", "refs/heads/" + branch);
        const QString onRemote = hashIn("repo", "refs/remotes/origin/" + branch);
        ASSERT_NE(local, onRemote);
        refs.deleteBranches({record->branchForRefName(branch)});
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        // "ahead" has a commit that exists on no other branch, and git does not delete such a
        // branch unless it is forced.
        sheet->findChild<QCheckBox*>("forceCheckBox")->click();
        sheet->findChild<QCheckBox*>("deleteTrackedBranchCheckBox")->click();
        QTest::mouseClick(buttonTitled(sheet, "Delete Branch"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !remoteHasRef("refs/heads/" + branch); }, 30000));
        settle();

        undo->undo();
        // The tracking entry appears after the branch has been published again, so once it is
        // there both branches can be compared.
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                return !folders.git({"config", "--default=", "branch." + branch + ".merge"}, "repo")
                            .trimmed()
                            .isEmpty();
            },
            30000));
        settle();
        EXPECT_EQ(hashIn("repo", "refs/heads/" + branch), local);
        EXPECT_EQ(QString::fromLatin1(
                      folders.git({"--git-dir", remote, "rev-parse", "refs/heads/" + branch}).trimmed()),
                  onRemote)
            << "the remote branch is where it was, not where the branch is";
        // The remote branch as this clone knows it must be back too, at the same commit as on the
        // remote itself.
        EXPECT_EQ(hashIn("repo", "refs/remotes/origin/" + branch), onRemote);
    }
}

// Covers both directions: a file that is only a pointer gets its content, and an object that a
// push left behind is sent afterwards.
TEST_F(TransferSheets, gitLFSPullFillsThePointersFromTheRemoteAndPushSendsObjectsAPlainPushLeftBehind)
{
    pullTheirLFSFileAsAPointer();
    const auto contents = [&](const QString& path) {
        // Gives an empty array for a file that cannot be opened, so the wait below simply goes on
        // while git-lfs replaces the file.
        QFile file(folders.path(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(contents("repo/theirs.bin").startsWith("version https://git-lfs")) << "a pointer";
    settle();

    commands().transferLFSObjects(ZODivLFSCommand::Kind::Pull);
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("remotePopUp")->currentText(), "origin");
    QTest::mouseClick(buttonTitled(sheet, "Pull"), Qt::LeftButton);
    EXPECT_TRUE(
        pumpMainQueueUntil([&] { return contents("repo/theirs.bin") == "their large content\n"; }, 30000))
        << contents("repo/theirs.bin").constData();
    settle();

    folders.writeFile("repo/mine.bin", "my large content\n");
    folders.commitAll("repo", "mine.bin");
    // --no-verify skips the pre-push hook, and it is this hook that uploads the LFS objects. The
    // remote ends up with the commit and its pointer but without the content.
    folders.git({"push", "-q", "--no-verify", "origin", "main"}, "repo");
    // Each line of the listing begins with the object's id, followed by a mark and the path. The
    // line of mine.bin is picked out and cut at its first space, and the 64 hexadecimal digits are
    // checked next.
    const QString oid = QString::fromLatin1(folders.git({"lfs", "ls-files", "--long"}, "repo"))
                            .split(u'\n')
                            .filter("mine.bin")
                            .value(0)
                            .section(u' ', 0, 0);
    ASSERT_EQ(oid.size(), 64);
    // LFS stores an object in two levels of folders named after the start of its id: one that
    // begins with "ab12" lies at ab/12/ab12….
    const QString stored = remote + "/lfs/objects/" + oid.left(2) + "/" + oid.mid(2, 2) + "/" + oid;
    ASSERT_FALSE(QFile::exists(stored)) << "the push without its hook sent no LFS object";
    commands().performLFSTransfer(VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")),
                                  ZODivLFSCommand::Kind::Push);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(stored); }, 30000));
    settle();
}

// Git LFS's pre-push hook uploads the tracked files before git sends anything: a server that does not
// answer, or one that goes away mid-upload, is read as the failed upload it is, not as a hook's
// refusal, with git-lfs's failure under it; and the remote is left as it was.
TEST_F(TransferSheets, aPushWhoseLFSUploadFailsSaysTheUploadFailedAndPushesNothing)
{
    installTransfer();
    // Its batch answer sends each upload back to itself, which then closes without answering.
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request& request) {
        // The upload itself: the connection closes without a reply, as if the server had gone away
        // in the middle.
        if (request.method == "PUT")
            return LoopbackHTTPServer::Reply{.closesWithoutAnswer = true};
        // Anything but the batch request gets a 404, so other questions git-lfs may ask are
        // answered at once and do not hold up the push.
        if (!request.target.endsWith("/objects/batch"))
            return LoopbackHTTPServer::Reply{.status = 404};
        // Before uploading, git-lfs asks with a batch request where to send its objects. The
        // answer repeats the objects asked about and gives each an upload address on this same
        // server, taken from the request's Host header.
        QJsonArray objects = QJsonDocument::fromJson(request.body).object().value("objects").toArray();
        for (QJsonValueRef object : objects) {
            QJsonObject upload = object.toObject();
            const QString href = QString::fromLatin1("http://" + request.header("Host") + "/upload");
            upload.insert("actions", QJsonObject{{"upload", QJsonObject{{"href", href}}}});
            // toObject() returns a copy, so the extended object has to be assigned back through
            // the reference to get into the array.
            object = upload;
        }
        return LoopbackHTTPServer::Reply{
            .body = QJsonDocument(QJsonObject{{"transfer", "basic"}, {"objects", objects}}).toJson(),
            .headers = {{"Content-Type", "application/vnd.git-lfs+json"}}};
    });
    folders.git({"lfs", "install", "--local"}, "repo");
    folders.git({"lfs", "track", "*.bin"}, "repo");
    // git-lfs retries a failed upload eight times, with pauses between, by default.
    folders.git({"config", "lfs.transfer.maxretries", "1"}, "repo");
    // One commit serves both rows. The failed push of the first leaves it unsent, so the second
    // tries the same upload again.
    folders.writeFile("repo/level.bin", "level data\n");
    folders.commitAll("repo", "level");
    struct Case {
        const char* what;
        QString lfsURL;
        const char* failure;
    };
    // The first address has no server behind it, so the batch request fails. In the second it is
    // answered and the upload that follows breaks off, which git-lfs words differently.
    const Case cases[] = {
        {"a server that does not answer", QStringLiteral("http://127.0.0.1:1/lfs"), "batch response: "},
        {"a server gone while uploading", server.url().toString() + "/lfs", "LFS: Put "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folders.git({"config", "lfs.url", c.lfsURL}, "repo");
        settle();
        const QString before = remoteHead();
        commands().quickPush();
        const QPointer<QWidget> alert = shownSheet();
        ASSERT_TRUE(alert);
        const QString shown = allText(alert);
        EXPECT_TRUE(shown.contains("Git LFS Could Not Upload the Files")) << shown.toStdString();
        // The failure must follow directly below the alert's own advice, so the end of the advice,
        // the blank line and the start of git-lfs's message are searched as one piece.
        EXPECT_TRUE(shown.contains("then push again.\n\n" + QString::fromLatin1(c.failure)))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains("pre-push hook refused")) << shown.toStdString();
        EXPECT_EQ(remoteHead(), before);
        QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !alert || !alert->isVisible(); }));
    }
}

// git-lfs tells of a remote folder on this machine that is not there with "EOF" alone (a file://
// URL) or "missing protocol" (a path); the alert says where the repository was looked for, as a
// plain push does.
TEST_F(TransferSheets, gitLFSTransfersWithAMovedLocalRemoteSayTheFolderIsNotThere)
{
    pullTheirLFSFileAsAPointer();
    folders.writeFile("repo/mine.bin", "my large content\n");
    folders.commitAll("repo", "mine.bin");
    // Moved after the commits are made, so that there are objects to transfer in both directions
    // and the folder is all that is missing.
    ASSERT_TRUE(QDir().rename(remote, remote + ".moved"));
    struct Case {
        ZODivLFSCommand::Kind kind;
        const char* button;
        QString url;
    };
    // The three kinds are tried with the file URL, and two of them with the plain path, as git-lfs
    // reports the two forms differently while the alert should read the same.
    const Case cases[] = {
        {ZODivLFSCommand::Kind::Fetch, "Fetch", remoteURL()},
        {ZODivLFSCommand::Kind::Pull, "Pull", remoteURL()},
        {ZODivLFSCommand::Kind::Push, "Push", remoteURL()},
        {ZODivLFSCommand::Kind::Fetch, "Fetch", remote},
        {ZODivLFSCommand::Kind::Push, "Push", remote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + (" from " + c.url).toStdString());
        folders.git({"remote", "set-url", "origin", c.url}, "repo");
        settle();
        // Taken after set-url, which changes the configuration, so that the comparison at the end
        // concerns the failed transfer alone.
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        commands().transferLFSObjects(c.kind);
        const QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet);
        QTest::mouseClick(buttonTitled(sheet, c.button), Qt::LeftButton);
        // The transfer sheet has to be gone before the next shownSheet(), which could otherwise
        // return it in place of the alert.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
        const QPointer<QWidget> alert = shownSheet();
        ASSERT_TRUE(alert);
        const QString shown = allText(alert);
        // The alert names the plain path in every row, also where the remote was configured as a
        // file URL.
        EXPECT_TRUE(shown.contains("The remote repository was not found at “" + remote +
                                   "”. The folder may have been moved or deleted."))
            << shown.toStdString();
        QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !alert || !alert->isVisible(); }));
        settle();
        // A transfer that could not start must leave the clone as it was, pointers included.
        EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before);
    }
}
