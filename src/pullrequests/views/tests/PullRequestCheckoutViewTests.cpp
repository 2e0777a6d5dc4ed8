#include "PaintedTextRecorder.h"
#include "PullRequestForkFixture.h"
#include "RepositoryWindowFixture.h"
#include "VLActionBarView.h"
#include "VLCheckoutPullRequestDialogViewController.h"
#include "VLEmptyViewController.h"
#include "VLGitBranch.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingCopyActivityManager.h"
#include "VLPullRequestsDetailViewController.h"
#include "VLPullRequestsListViewController.h"
#include "VLPullRequestsRepositoryCommands.h"
#include "VLPullRequestsValidationErrorViewController.h"
#include "VLUndoController.h"
#include "VLWarningAction.h"
#include "VLWarningView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace {

// The checkout of pull requests in a real window: its sheet, its alerts, the row menu's item.
class PullRequestCheckoutView : public PullRequestForkFixtureOn<RepositoryWindowFixture> {
protected:
    void SetUp() override
    {
        PullRequestForkFixtureOn<RepositoryWindowFixture>::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        // A pull request of ada's own branch topic, pushed to origin.
        git({"checkout", "-q", "-b", "topic"});
        folders.writeFile("repo/topic.txt", "topic\n");
        folders.commitAll("repo", "Topic");
        git({"push", "-q", "origin", "topic"});
        git({"checkout", "-q", "main"});
        git({"branch", "-q", "-D", "topic"});
        git({"fetch", "-q", "origin"});
        sameRepository =
            makePullRequest(2, ada, QStringLiteral("topic"), hash(QStringLiteral("origin/topic")));
        sameRepository->setForkedRepository(false);
        sameRepository->branch()->setRepository(tool);
        save();
        presentErrorsOnWindow();
        showWindow(QSize(900, 600));
        settle();
    }
    void settle()
    {
        bool reloaded = false;
        VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
            VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }, 30000));
        drainMainQueue();
    }
    // Waits until the command's action has ended and its working-copy activity with it.
    void waitUntilIdle()
    {
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                const auto* undo =
                    VLGitRepositoryController::sharedControllerForRepository(record)->undoController();
                return (!undo || !undo->isLocked()) &&
                       !VLGitWorkingCopyActivityManager::sharedManager().isUpdatingRepository(*record);
            },
            30000));
        settle();
    }
    VLPullRequestsRepositoryCommands& commands() const
    {
        return VLPullRequestsRepositoryCommands::forRepository(record);
    }
    // The sheet or alert shown on the window; null when none comes.
    QWidget* shownSheet()
    {
        QWidget* sheet = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != window->window() && top->isVisible() && top->windowModality() == Qt::WindowModal &&
                    top->findChild<QAbstractButton*>())
                    sheet = top;
            return sheet != nullptr;
        });
        return sheet;
    }
    static QPushButton* buttonTitled(QWidget* sheet, const QString& title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }
    static QStringList labelTexts(QWidget* sheet)
    {
        QStringList texts;
        for (QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts.append(label->text());
        return texts;
    }
    QString headName() const { return QString::fromUtf8(git({"symbolic-ref", "-q", "HEAD"})).trimmed(); }
    // The pull request's detail on screen, its reloads held off for the test's length.
    void showDetail(VLPullRequestsDetailViewController& detail,
                    const std::shared_ptr<VLServicePullRequest>& shown)
    {
        detail.setReloadIntervals(60 * 60 * 1000, 60 * 60 * 1000);
        detail.setRepository(record);
        detail.setPullRequest(shown);
        detail.view()->resize(900, 600);
        detail.view()->show();
    }
    // The detail's warning as the user reads it: its message, then its buttons' titles.
    static QString warningText(VLPullRequestsDetailViewController& detail)
    {
        QStringList shown{detail.warningView()->message()};
        for (const auto& action : detail.warningView()->actions())
            shown << action->title();
        return shown.join(QStringLiteral(" | "));
    }
    // The pull request's head made a branch "gone" that ann pushed only to the service's ref of the
    // pull request, never to origin; its hash.
    QString pushHeadOnlyToThePullRequestsRef()
    {
        tool->setCloneURL(QUrl(server.makeRepository(QStringLiteral("tool.git"))));
        folders.git({"checkout", "-q", "-b", "gone", "origin/main"}, "ann");
        folders.writeFile("ann/gone.txt", "never fetched here\n");
        folders.commitAll("ann", "Gone");
        const QString gone = hashIn(QStringLiteral("ann"), QStringLiteral("gone"));
        folders.git({"push", "-q", server.repositoryPath("tool.git"), "gone:refs/pull/2/head"}, "ann");
        sameRepository->branch()->setRefName(QStringLiteral("gone"));
        sameRepository->branch()->setCommitHash(gone);
        save();
        return gone;
    }

    std::shared_ptr<VLServicePullRequest> sameRepository;
};

} // namespace

// From the row menu: Fetch Fork Data brings the fork's head into its fork ref; the checkout sheet
// proposes pullrequests/ann/fix/login for ann:fix/login, refuses a name git would not take, warns
// about an existing branch elsewhere, and Check Out makes the branch at the head and checks it out.
TEST_F(PullRequestCheckoutView, aForkPullRequestIsCheckedOutUnderTheProposedName)
{
    VLPullRequestsListViewController list;
    list.setRepository(record);
    const auto menu = list.menuForPullRequests({pullRequest});
    QAction* fetch = menu->actions().last();
    EXPECT_EQ(fetch->text(), QStringLiteral("Fetch Fork Data"));
    ASSERT_TRUE(fetch->isEnabled());
    fetch->trigger();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return refHash("refs/pullrequests/ann/fix/login") == forkHead; }, 60000));

    QAction* checkout = menu->actions().at(1);
    EXPECT_TRUE(checkout->text().startsWith(QStringLiteral("Check Out Pull Request #"))) << checkout->text().toStdString();
    ASSERT_TRUE(checkout->isEnabled());
    checkout->trigger();

    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("refNameField"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), QStringLiteral("pullrequests/ann/fix/login"));
    EXPECT_TRUE(labelTexts(sheet).contains(QStringLiteral(
        "This will check out the branch \u201cann:fix/login\u201d. Please choose a local branch name.")))
        << labelTexts(sheet).join('\n').toStdString();
    QPushButton* submit = buttonTitled(sheet, QStringLiteral("Check Out"));
    ASSERT_TRUE(submit);
    EXPECT_TRUE(submit->isEnabled());

    field->setText(QStringLiteral("a:b"));
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_TRUE(labelTexts(sheet).contains(QStringLiteral("\u201ca:b\u201d is not a valid ref name.")))
        << labelTexts(sheet).join('\n').toStdString();
    field->setText(QStringLiteral("main"));
    EXPECT_TRUE(submit->isEnabled()) << "an existing branch is checked out as it is";
    EXPECT_TRUE(labelTexts(sheet).join('\n').contains(
        QStringLiteral("The branch exists but its hash does not match.")));

    field->setText(QStringLiteral("pullrequests/ann/fix/login"));
    QTest::mouseClick(submit, Qt::LeftButton);
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return headName() == "refs/heads/pullrequests/ann/fix/login"; }, 60000))
        << headName().toStdString();
    waitUntilIdle();
    EXPECT_EQ(refHash("refs/heads/pullrequests/ann/fix/login"), forkHead);
    EXPECT_EQ(hash("HEAD"), forkHead);
}

// The other ways: an existing branch is checked out as it is; a pull request of the repository's
// own branch becomes a branch tracking its remote branch; a head branch gone from the server, with
// no ref of the pull request there, changes nothing and says so.
TEST_F(PullRequestCheckoutView, theOtherWaysCheckOutAnExistingOrATrackingBranchOrSayWhatIsMissing)
{
    git({"branch", "-q", "kept"});
    settle();
    commands().performCheckoutPullRequest(pullRequest, ada, QStringLiteral("kept"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headName() == "refs/heads/kept"; }, 30000));
    waitUntilIdle();
    EXPECT_TRUE(refHash("refs/heads/pullrequests/ann/fix/login").isEmpty()) << "nothing fetched";

    EXPECT_EQ(VLPullRequestsRepositoryCommands::proposedCheckoutRefName(*sameRepository),
              QStringLiteral("topic"));
    commands().performCheckoutPullRequest(sameRepository, ada, QStringLiteral("topic"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headName() == "refs/heads/topic"; }, 30000));
    waitUntilIdle();
    EXPECT_EQ(QString::fromUtf8(git({"rev-parse", "--abbrev-ref", "topic@{upstream}"})).trimmed(),
              QStringLiteral("origin/topic"));

    sameRepository->branch()->setRefName(QStringLiteral("gone"));
    sameRepository->setNumber(-1);
    save();
    const QStringList before = refs();
    commands().performCheckoutPullRequest(sameRepository, ada, QStringLiteral("gone"));
    QWidget* alert = shownSheet();
    ASSERT_TRUE(qobject_cast<QMessageBox*>(alert));
    const QString shown =
        qobject_cast<QMessageBox*>(alert)->text() + qobject_cast<QMessageBox*>(alert)->informativeText();
    EXPECT_TRUE(shown.contains(QStringLiteral(
        "The branch \u201cgone\u201d of the pull request is no longer on the server, which keeps no other "
        "copy "
        "of it to check out. Its commits fetched before are still shown in the Commits and Changeset tabs.")))
        << shown.toStdString();
    alert->close();
    EXPECT_EQ(refs(), before);
    EXPECT_EQ(headName(), QStringLiteral("refs/heads/topic"));
}

// The menu item is off while the branch tracking the head has unpushed commits, and while it is
// HEAD at the head commit already.
TEST_F(PullRequestCheckoutView, theMenuItemIsOffWhileTheTrackingBranchCannotTakeTheCheckout)
{
    VLPullRequestsListViewController list;
    list.setRepository(record);
    const auto enabled = [&] {
        const auto menu = list.menuForPullRequests({sameRepository});
        EXPECT_NE(menu->actions().last()->text(), QStringLiteral("Fetch Fork Data"))
            << "no fork data for the repository's own branch";
        return menu->actions().at(1)->isEnabled();
    };
    EXPECT_TRUE(enabled());
    git({"checkout", "-q", "-b", "topic", "--track", "origin/topic"});
    settle();
    EXPECT_FALSE(enabled()) << "already HEAD at the head commit";
    folders.writeFile("repo/more.txt", "more\n");
    folders.commitAll("repo", "Unpushed");
    git({"checkout", "-q", "main"});
    settle();
    EXPECT_FALSE(enabled()) << "unpushed commits";
}

// The row menu's Check Out and the detail's Check Out… agree: on for a head branch origin has, and
// for one gone from the server that keeps a ref of the pull request; off where it keeps none, whose
// menu item was on and only alerted that it was missing.
TEST_F(PullRequestCheckoutView, theMenuAndTheDetailOfferCheckOutForTheSameHeads)
{
    VLPullRequestsListViewController list;
    list.setRepository(record);
    VLPullRequestsDetailViewController detail;
    showDetail(detail, sameRepository);
    const auto offers = [&] {
        detail.update();
        drainMainQueue();
        // The bar's replaced buttons linger until their deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QString detailItem = QStringLiteral("none");
        for (QToolButton* button : detail.actionBarView()->findChildren<QToolButton*>())
            if (button->text() == QStringLiteral("Check Out\u2026"))
                detailItem = button->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
        const auto menu = list.menuForPullRequests({sameRepository});
        const QString menuItem = menu->actions().at(1)->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
        return (QStringLiteral("menu ") + menuItem + QStringLiteral(", detail ") + detailItem).toStdString();
    };
    EXPECT_EQ(offers(), "menu on, detail on");
    sameRepository->branch()->setRefName(QStringLiteral("gone"));
    save();
    EXPECT_EQ(offers(), "menu on, detail on");
    sameRepository->setNumber(-1);
    save();
    EXPECT_EQ(offers(), "menu off, detail off");
}

// A head branch deleted on the server after its pull request was opened: the row menu's Check Out
// fetches the head from the service's ref of the pull request into the new branch and checks it
// out, where it used to say to fetch the remote, which could never bring it.
TEST_F(PullRequestCheckoutView, aHeadBranchDeletedOnTheServerIsCheckedOutFromThePullRequestsRef)
{
    const QString gone = pushHeadOnlyToThePullRequestsRef();
    VLPullRequestsListViewController list;
    list.setRepository(record);
    const auto menu = list.menuForPullRequests({sameRepository});
    QAction* checkout = menu->actions().at(1);
    ASSERT_TRUE(checkout->isEnabled());
    checkout->trigger();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QPushButton* submit = buttonTitled(sheet, QStringLiteral("Check Out"));
    ASSERT_TRUE(submit);
    QTest::mouseClick(submit, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headName() == "refs/heads/gone"; }, 60000))
        << headName().toStdString();
    waitUntilIdle();
    EXPECT_EQ(hash(QStringLiteral("HEAD")), gone);
    EXPECT_TRUE(refHash(QStringLiteral("refs/pull/2/head")).isEmpty()) << "only the branch is written";
}

// A pull request whose fork was deleted (the service names no head repository), or whose branch
// was deleted on the fork: the detail brings the head from the service's ref of the pull request in
// the pull request's own repository, and Check Out makes the proposed branch at it. Both went to the
// fork alone, so the detail offered a Fetch that failed (saying to reload the pull request, or
// that git found no such branch), and so did Check Out.
TEST_F(PullRequestCheckoutView, aPullRequestWhoseForkOrBranchWasDeletedComesFromTheServicesRefOfItsHead)
{
    tool->setCloneURL(QUrl(server.makeRepository(QStringLiteral("tool.git"))));
    folders.git({"push", "-q", server.repositoryPath("tool.git"), "fix/login:refs/pull/1/head"}, "ann");
    const QString forkRef = QStringLiteral("refs/pullrequests/ann/fix/login");
    const QString target = QStringLiteral("pullrequests/ann/fix/login");
    const QList<std::pair<const char*, std::function<void()>>> cases{
        {"fork deleted", [&] { pullRequest->branch()->setRepository(nullptr); }},
        {"branch deleted on the fork",
         [&] {
             pullRequest->branch()->setRepository(fork);
             folders.git({"push", "-q", server.repositoryPath("fork.git"), ":fix/login"}, "ann");
         }},
    };
    for (const auto& [name, deletion] : cases) {
        deletion();
        save();
        {
            VLPullRequestsDetailViewController detail;
            showDetail(detail, pullRequest);
            detail.update();
            EXPECT_TRUE(pumpMainQueueUntil([&] { return refHash(forkRef) == forkHead; }, 60000))
                << name << ": " << warningText(detail).toStdString();
            EXPECT_TRUE(
                pumpMainQueueUntil([&] { return !warningText(detail).startsWith("Data of forked"); }, 30000))
                << name << ": " << warningText(detail).toStdString();
        }
        git({"update-ref", "-d", forkRef});
        VLPullRequestsListViewController list;
        list.setRepository(record);
        const auto menu = list.menuForPullRequests({pullRequest});
        QAction* checkout = menu->actions().at(1);
        ASSERT_TRUE(checkout->isEnabled()) << name;
        checkout->trigger();
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet) << name;
        QPushButton* submit = buttonTitled(sheet, QStringLiteral("Check Out"));
        ASSERT_TRUE(submit) << name;
        QTest::mouseClick(submit, Qt::LeftButton);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return headName() == "refs/heads/" + target; }, 60000))
            << name << ": " << headName().toStdString();
        waitUntilIdle();
        EXPECT_EQ(hash(QStringLiteral("HEAD")), forkHead) << name;
        git({"checkout", "-q", "main"});
        git({"branch", "-q", "-D", target});
        git({"update-ref", "-d", forkRef});
        // The head's commits leave too, so that the next detail misses them again.
        git({"reflog", "expire", "--expire=now", "--all"});
        git({"gc", "-q", "--prune=now"});
        settle();
    }
}

// A head branch pushed to origin after the clone last fetched, which the service also keeps under
// the pull request's ref: Check Out fetches origin and makes the branch tracking origin's branch,
// where it made it from the pull request's ref with no upstream.
TEST_F(PullRequestCheckoutView, aHeadBranchNotFetchedYetIsFetchedAndTracked)
{
    tool->setCloneURL(QUrl(server.makeRepository(QStringLiteral("tool.git"))));
    folders.git({"checkout", "-q", "-b", "late", "origin/main"}, "ann");
    folders.writeFile("ann/late.txt", "pushed after the last fetch\n");
    folders.commitAll("ann", "Late");
    const QString late = hashIn(QStringLiteral("ann"), QStringLiteral("late"));
    folders.git({"push", "-q", "origin", "late"}, "ann");
    folders.git({"push", "-q", server.repositoryPath("tool.git"), "late:refs/pull/2/head"}, "ann");
    sameRepository->branch()->setRefName(QStringLiteral("late"));
    sameRepository->branch()->setCommitHash(late);
    save();
    ASSERT_TRUE(refHash(QStringLiteral("refs/remotes/origin/late")).isEmpty());
    commands().performCheckoutPullRequest(sameRepository, ada, QStringLiteral("late"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headName() == "refs/heads/late"; }, 60000))
        << headName().toStdString();
    waitUntilIdle();
    EXPECT_EQ(hash(QStringLiteral("HEAD")), late);
    EXPECT_EQ(QString::fromUtf8(git({"rev-parse", "--abbrev-ref", "late@{upstream}"})).trimmed(),
              QStringLiteral("origin/late"));
}

// The detail of a pull request whose head branch left the server, its head never fetched here: the
// warning's Fetch brings the head from the service's ref of the pull request into the pull request's
// own ref, where it fetched only the remotes, which could never bring it, and the warning goes.
TEST_F(PullRequestCheckoutView, theDetailsFetchBringsTheHeadOfABranchThatLeftTheServer)
{
    const QString gone = pushHeadOnlyToThePullRequestsRef();
    VLPullRequestsDetailViewController detail;
    showDetail(detail, sameRepository);
    detail.update();
    const auto warning = [&] { return warningText(detail); };
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return warning() == "Required data is not available. | Fetch | Create Diagnose Report"; },
        30000))
        << warning().toStdString();
    // A button laid into the shown bar is shown on a later turn of the loop.
    QAbstractButton* fetch = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            for (QAbstractButton* button : detail.warningView()->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("Fetch") && button->isVisible())
                    fetch = button;
            return fetch != nullptr;
        },
        30000));
    QTest::mouseClick(fetch, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return refHash("refs/pullrequests/ada/gone") == gone; }, 60000));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !warning().startsWith("Required data"); }, 30000))
        << warning().toStdString();
}

// The Commits tab's placeholder of a pull request whose head branch left the server: its Fetch
// Remote brings the head from the service's ref of the pull request, where it fetched the remotes
// only; where the server has no such ref, the tab says what is missing, with no alert.
TEST_F(PullRequestCheckoutView, theCommitsTabsFetchRemoteBringsTheHeadOfABranchThatLeftTheServer)
{
    const QString gone = pushHeadOnlyToThePullRequestsRef();
    std::unique_ptr<VLPullRequestsDetailViewController> shownDetail;
    const auto fetchFromTheCommitsTab = [&](const std::shared_ptr<VLServicePullRequest>& shown) {
        shownDetail = std::make_unique<VLPullRequestsDetailViewController>();
        VLPullRequestsDetailViewController& detail = *shownDetail;
        showDetail(detail, shown);
        detail.update();
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] {
                return detail.warningView()->message() == QStringLiteral("Required data is not available.");
            },
            30000))
            << detail.warningView()->message().toStdString();
        QTabBar* tabs = detail.contentViewSwitch();
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(VLPullRequestsDetailViewController::Commits).center());
        VLEmptyViewController& empty = detail.validationErrorViewController().emptyViewController();
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return detail.validationErrorViewController().view()->isVisible(); }, 30000));
        EXPECT_EQ(empty.buttons().size(), 1u);
        if (empty.buttons().size() != 1u)
            return;
        EXPECT_EQ(empty.buttons().first()->text(), QStringLiteral("Fetch Remote"));
        QTest::mouseClick(empty.buttons().first(), Qt::LeftButton);
    };

    fetchFromTheCommitsTab(sameRepository);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return refHash("refs/pullrequests/ada/gone") == gone; }, 60000));

    folders.writeFile("ann/gone.txt", "never on the server\n");
    folders.commitAll("ann", "Gone too");
    const QString goneToo = hashIn(QStringLiteral("ann"), QStringLiteral("gone"));
    auto noRef = makePullRequest(3, ada, QStringLiteral("gone"), goneToo);
    noRef->setForkedRepository(false);
    noRef->branch()->setRepository(tool);
    save();
    fetchFromTheCommitsTab(noRef);
    VLEmptyViewController& empty = shownDetail->validationErrorViewController().emptyViewController();
    const QString missing =
        QStringLiteral("The branch \u201cgone\u201d of the pull request is not among the remote "
                       "branches here, and its head could not be fetched from "
                       "\u201crefs/pull/3/head\u201d on the server: ");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return empty.descriptionText().startsWith(missing); }, 60000))
        << empty.descriptionText().toStdString();
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(top) && top->isVisible())
            << qobject_cast<QMessageBox*>(top)->text().toStdString();
    EXPECT_EQ(refHash("refs/pullrequests/ada/gone"), gone);
}

// Each pull request's commands follow its own status: going from one that can be merged to another
// that can, and back, the action bar's Merge… stays enabled.
TEST_F(PullRequestCheckoutView, theDetailsActionBarFollowsThePullRequestShownAfterSwitching)
{
    auto other = makePullRequest(3, ada, QStringLiteral("topic"), hash(QStringLiteral("origin/topic")));
    other->setForkedRepository(false);
    other->branch()->setRepository(tool);
    // Counted before: no update of the counts comes in between to heal a stale state.
    for (const auto& pullRequest : {other, sameRepository}) {
        pullRequest->setNumberOfCommits(1);
        pullRequest->setNumberOfChangedFiles(1);
        pullRequest->setAdditions(1);
        pullRequest->setDeletions(0);
    }
    save();
    VLPullRequestsDetailViewController detail;
    showDetail(detail, sameRepository);
    detail.update();
    const auto mergeEnabled = [&] {
        // The bar's replaced buttons linger until their deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QToolButton* button : detail.actionBarView()->findChildren<QToolButton*>())
            if (button->text() == QStringLiteral("Merge\u2026"))
                return button->isEnabled();
        return false;
    };
    ASSERT_TRUE(pumpMainQueueUntil(mergeEnabled, 30000)) << "the first can be merged";
    for (const auto& shown : {other, sameRepository}) {
        detail.setPullRequest(shown);
        detail.update();
        EXPECT_TRUE(pumpMainQueueUntil(mergeEnabled, 30000)) << shown->number();
    }
}

// The detail follows the head branch: once checked out, a pull request in conflict with its base
// offers Resolve (and no more Check Out…) at once, without another pull request shown in between.
TEST_F(PullRequestCheckoutView, theDetailOffersResolveOnceTheConflictingHeadIsCheckedOut)
{
    folders.writeFile("repo/topic.txt", "main\n");
    folders.commitAll("repo", "Main's topic");
    git({"push", "-q", "origin", "main"});
    git({"fetch", "-q", "origin"});
    settle();
    VLPullRequestsDetailViewController detail;
    showDetail(detail, sameRepository);
    detail.update();
    const auto warning = [&] { return warningText(detail); };
    const auto checkOutEnabled = [&] {
        // The bar's replaced buttons linger until their deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QToolButton* button : detail.actionBarView()->findChildren<QToolButton*>())
            if (button->text() == QStringLiteral("Check Out\u2026"))
                return button->isEnabled();
        return false;
    };
    const QString conflicts = QStringLiteral("This branch has conflicts that must be resolved.");
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return warning() == conflicts + " Track the head branch to enable conflict resolution. | Track"; },
        30000))
        << warning().toStdString();
    EXPECT_TRUE(checkOutEnabled());

    commands().performCheckoutPullRequest(sameRepository, ada, QStringLiteral("topic"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headName() == "refs/heads/topic"; }, 30000));
    waitUntilIdle();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return warning() == conflicts + " | Resolve"; }, 30000))
        << warning().toStdString();
    EXPECT_FALSE(checkOutEnabled()) << "HEAD is the head branch already";
}

// The sheet names a head branch too long for its width whole, the name wrapped inside its message
// rather than cut off at the sheet's edge.
TEST_F(PullRequestCheckoutView, theSheetShowsALongHeadBranchsNameWhole)
{
    const QString name = QStringLiteral("feature/") + QStringLiteral("averyverylongbranchname").repeated(8);
    auto pullRequest = makePullRequest(3, ada, name, hash(QStringLiteral("origin/topic")));
    pullRequest->setForkedRepository(false);
    save();
    commands().checkoutPullRequest(pullRequest, ada);
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* message = sheet->findChild<QLabel*>(QStringLiteral("messageText"));
    ASSERT_TRUE(message);
    PaintedTextRecorder painted(message->size());
    message->render(&painted);
    QString shown;
    for (qsizetype line = 0; line < painted.texts().size(); ++line) {
        shown += painted.texts().at(line);
        EXPECT_LE(painted.textSpans().at(line).second, message->width()) << painted.texts().at(line).toStdString();
    }
    shown.remove(QChar(0x200B));
    EXPECT_TRUE(shown.contains(name)) << shown.toStdString();
    QTest::keyClick(sheet, Qt::Key_Escape);
}

// A new branch that git could not make beside the existing ones is refused in the sheet, with the
// reason, before anything is stashed or fetched.
TEST_F(PullRequestCheckoutView, theSheetRefusesANameThatCollidesWithABranchOrItsGroup)
{
    git({"branch", "-q", "fix/old"});
    settle();
    commands().checkoutPullRequest(pullRequest, ada);
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("refNameField"));
    QPushButton* submit = buttonTitled(sheet, QStringLiteral("Check Out"));
    ASSERT_TRUE(field && submit);
    const struct {
        const char* name;
        const char* reason;
    } refused[] = {
        {"fix", "A ref group with this name already exists."},
        {"main/login", "\u201cmain\u201d is a branch, so it cannot hold other branches."},
    };
    for (const auto& c : refused) {
        field->setText(QString::fromUtf8(c.name));
        EXPECT_FALSE(submit->isEnabled()) << c.name;
        EXPECT_TRUE(labelTexts(sheet).contains(QString::fromUtf8(c.reason)))
            << c.name << ": " << labelTexts(sheet).join('\n').toStdString();
    }
    field->setText(QStringLiteral("fix/new"));
    EXPECT_TRUE(submit->isEnabled());
    QTest::keyClick(sheet, Qt::Key_Escape);
}

// A checkout its own checks refuse (a name git would not take, a fork that cannot be reached)
// changes nothing, so the step before it is still there to undo.
TEST_F(PullRequestCheckoutView, aCheckoutRefusedBeforeItRanKeepsTheStepBeforeItToUndo)
{
    struct Case {
        const char* refusal;
        const char* targetRefName;
        bool forkIsGone;
    };
    for (const Case& refused : {Case{"a name git would not take", "-bad", false},
                                Case{"a fork that cannot be reached", "pullrequests/ann/fix/login", true}}) {
        SCOPED_TRACE(refused.refusal);
        if (refused.forkIsGone) {
            fork->setCloneURL(QUrl::fromLocalFile(folders.path("gone.git")));
            save();
        }
        VLUndoController* undo =
            VLGitRepositoryController::sharedControllerForRepository(record)->undoController();
        ASSERT_TRUE(undo);
        const auto target = std::make_shared<int>(0);
        undo->registerUndoWithTarget(target, [](int&) {});
        undo->setUndoActionName(QStringLiteral("Create Tag"));
        const QStringList before = refs();

        commands().performCheckoutPullRequest(pullRequest, ada, QString::fromLatin1(refused.targetRefName));
        QWidget* alert = shownSheet();
        ASSERT_TRUE(qobject_cast<QMessageBox*>(alert));
        alert->close();
        waitUntilIdle();
        EXPECT_EQ(refs(), before);
        EXPECT_EQ(undo->undoMenuItemTitle().toStdString(), "Undo Create Tag");
    }
}
