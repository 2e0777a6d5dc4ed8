/*
 * Drives the pull request detail view with synthetic mouse events, and checks what its tabs show
 * while the head commit is missing from the clone and what the header's Diff Tool compares. The
 * fixture lays out three git repositories: the clone under test, a bare remote made from it, and a
 * second clone that pushes an extra branch to that remote. The tests hand the controller the
 * repository, then the pull request, show the view and update it. Results arrive through the main
 * queue, so the tests pump it with a time limit before checking them.
 */
#include "LoadedRecordingCompareTool.h"
#include "PullRequestCommitsFixture.h"
#include "VLActionBarView.h"
#include "VLEmptyViewController.h"
#include "VLPullRequestsChangesetViewController.h"
#include "VLPullRequestsCommitsViewController.h"
#include "VLPullRequestsConversationViewController.h"
#include "VLPullRequestsDetailViewController.h"
#include "VLRepositoryUIController.h"
#include "VLPullRequestsValidationErrorViewController.h"
#include "VLRepositoryHeaderView.h"
#include "VLWarningView.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// Gives the first button below parent with exactly this text, or null, so a caller has to check
// the result before clicking.
QToolButton* buttonTitled(QWidget* parent, const QString& title)
{
    // A button given to deleteLater() stays a child of its parent until the deferred delete is
    // handled. Flushing those events first keeps the search from returning a button that is about
    // to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QToolButton* button : parent->findChildren<QToolButton*>())
        if (button->text() == title)
            return button;
    return nullptr;
}

// topic brings two commits onto main; the clone's origin is a bare copy of it, which also holds
// "feature", a commit the clone has not fetched yet.
class PullRequestDetailView : public PullRequestRepositoryFixture {
protected:
    void SetUp() override
    {
        PullRequestRepositoryFixture::SetUp();
        // The second argument numbers a commit and the third names its parent, with 0 for none: 1
        // is main's start, 2 follows 1 and 3 follows 2, so topic is two commits ahead of main.
        QByteArray stream = fastImportCommit("refs/heads/main", 1, 0, 0, "ada", 1, 10, "Start",
                                             fastImportFile("README.md", "start\n"));
        stream += fastImportCommit("refs/heads/topic", 2, 1, 0, "ada", 2, 10, "Add login form",
                                   fastImportFile("login.txt", "form\n"));
        stream += fastImportCommit("refs/heads/topic", 3, 2, 0, "bob", 3, 10, "Fix login",
                                   fastImportFile("login.txt", "form!\n"));
        makeRepository(stream);
        const QString bare = folders.path(QStringLiteral("remote.git"));
        // Cloned before feature exists, so the remote starts out with just main and topic.
        folders.git({QStringLiteral("clone"), QStringLiteral("--quiet"), QStringLiteral("--bare"),
                     folders.path(QStringLiteral("repo")), bare});
        folders.git({QStringLiteral("clone"), QStringLiteral("--quiet"), bare, folders.path(QStringLiteral("other"))});
        // feature starts at topic's tip and gets one more commit below, which puts it three
        // commits ahead of main: "Add login form", "Fix login" and "Add notes".
        folders.git({QStringLiteral("checkout"), QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("feature"),
                     QStringLiteral("origin/topic")},
                    QStringLiteral("other"));
        folders.writeFile(QStringLiteral("other/notes.txt"), "notes\n");
        folders.commitAll(QStringLiteral("other"), QStringLiteral("Add notes"));
        folders.git({QStringLiteral("push"), QStringLiteral("--quiet"), QStringLiteral("origin"), QStringLiteral("feature")},
                    QStringLiteral("other"));
        // rev-parse ends its output with a newline, which has to go before the text can serve as a
        // commit hash.
        featureHash = QString::fromLatin1(
            folders.git({QStringLiteral("rev-parse"), QStringLiteral("HEAD")}, QStringLiteral("other")).trimmed());
        // Adding a remote does not fetch from it, so repo knows where feature is but still lacks
        // its commit.
        folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), bare},
                    QStringLiteral("repo"));
        // The record holds a remote URL of its own beside the one in git's configuration; both
        // must name the bare repository. first() needs the record to have a remote already.
        record->allRemotes().first()->setURL(bare);
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error));
    }

    // Shows the view as well as filling it: isVisible() is true only for a widget whose window is
    // shown, so the visibility checks would fail on a hidden view.
    void show(VLPullRequestsDetailViewController& detail, const std::shared_ptr<VLServicePullRequest>& pullRequest)
    {
        detail.setRepository(record);
        detail.setPullRequest(pullRequest);
        detail.view()->resize(900, 700);
        detail.view()->show();
        detail.update();
    }
    // index is a content type of the controller used directly as a tab position, so the order of
    // the tabs has to match that enumeration.
    static void clickTab(VLPullRequestsDetailViewController& detail, int index)
    {
        QTabBar* tabs = detail.contentViewSwitch();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
    static QWidget* shownContent(VLPullRequestsDetailViewController& detail)
    {
        auto* stack = detail.view()->findChild<QStackedWidget*>();
        return stack ? stack->currentWidget() : nullptr;
    }
    static bool showsPlaceholder(VLPullRequestsDetailViewController& detail)
    {
        return shownContent(detail) == detail.validationErrorViewController().view();
    }

    // Full hash of feature's tip, which repo does not contain until a test fetches the remote.
    QString featureHash;
};

} // namespace

// The head commit is on the remote only: the conversation warns with its bar, the Commits and
// Changeset tabs give way to a placeholder whose Fetch Remote brings the commit, after which the
// tabs show it.
TEST_F(PullRequestDetailView, thePlaceholderStandsInForTheTabsUntilTheRemoteIsFetched)
{
    auto pullRequest = makePullRequest(1, featureHash);
    pullRequest->branch()->setRefName(QStringLiteral("feature"));
    VLPullRequestsDetailViewController detail;
    show(detail, pullRequest);
    // The warning's text is empty until the check of the pull request's data has come back, so a
    // non-empty message marks that the status is known.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !detail.warningView()->message().isEmpty(); }, 20000));
    EXPECT_EQ(detail.warningView()->message(), QStringLiteral("Required data is not available."));
    EXPECT_EQ(shownContent(detail), detail.conversationViewController().view());

    // Commits comes last on purpose: the loop leaves that tab selected, and the checks after the
    // fetch expect its view.
    for (const int tab : {int(VLPullRequestsDetailViewController::Changeset), int(VLPullRequestsDetailViewController::Commits)}) {
        clickTab(detail, tab);
        EXPECT_EQ(detail.selectedContentViewType(), tab);
        ASSERT_TRUE(showsPlaceholder(detail)) << tab;
        EXPECT_FALSE(detail.warningView()->isVisible()) << "the bar goes with the conversation";
        EXPECT_FALSE(detail.actionBarView()->isVisible());
    }
    VLEmptyViewController& empty = detail.validationErrorViewController().emptyViewController();
    EXPECT_EQ(empty.titleText(), QStringLiteral("Pull Request Data not Available Locally"));
    EXPECT_EQ(empty.descriptionText(),
              QStringLiteral("Velto can't find the data required to display pull request information."));
    // Must stop the test on failure, because first() on an empty list is undefined.
    ASSERT_EQ(empty.buttons().size(), 1);
    EXPECT_EQ(empty.buttons().first()->text(), QStringLiteral("Fetch Remote"));

    QTest::mouseClick(empty.buttons().first(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !showsPlaceholder(detail); }, 30000)) << "fetched, the status is new";
    EXPECT_EQ(shownContent(detail), detail.commitsViewController().view());
    // cat-file -t prints the type of an object the repository has, so output here shows that the
    // fetch brought the commit into the clone itself, beyond the view having changed.
    EXPECT_FALSE(folders.git({QStringLiteral("cat-file"), QStringLiteral("-t"), featureHash}, QStringLiteral("repo")).isEmpty());
    // Three commits are topic's two and "Add notes". The label is filled later than the tab is
    // switched, hence a second wait.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return detail.commitsViewController().numberOfCommitsLabel()->text() == QStringLiteral("3 commits"); }, 20000))
        << detail.commitsViewController().numberOfCommitsLabel()->text().toStdString();

    // The other tabs hid both bars; returning to the conversation has to bring them back.
    clickTab(detail, VLPullRequestsDetailViewController::Conversation);
    EXPECT_EQ(shownContent(detail), detail.conversationViewController().view());
    EXPECT_TRUE(detail.warningView()->isVisible());
    EXPECT_TRUE(detail.actionBarView()->isVisible());
}

// Whose head lives in another service repository is offered the fork's data instead.
TEST_F(PullRequestDetailView, aForksPlaceholderOffersTheForksData)
{
    auto fork = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool-fork"), ada);
    fork->setCloneURL(QUrl(QStringLiteral("https://fork.example.test/eve/tool.git")));
    tool->setCloneURL(QUrl(QStringLiteral("https://gitlab.example.test/ada/tool.git")));
    // Forty characters make a well-formed hash, but no commit in the clone has it, so the head's
    // data is missing.
    auto pullRequest = makePullRequest(2, QStringLiteral("b").repeated(40));
    pullRequest->branch()->setRepository(fork);
    pullRequest->setForkedRepository(true);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    VLPullRequestsDetailViewController detail;
    show(detail, pullRequest);
    // Unlike in the test above, the tab is chosen before the status is known, so the placeholder
    // has to replace a tab that is already open.
    clickTab(detail, VLPullRequestsDetailViewController::Commits);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return showsPlaceholder(detail); }, 20000));
    VLEmptyViewController& empty = detail.validationErrorViewController().emptyViewController();
    EXPECT_EQ(empty.titleText(), QStringLiteral("Data of Forked Repository not Available"));
    ASSERT_EQ(empty.buttons().size(), 1);
    EXPECT_EQ(empty.buttons().first()->text(), QStringLiteral("Fetch Fork Data"));
}

// The header's Diff Tool exists over the Changeset tab only and compares base...head there; a pull
// request whose base branch the clone lacks compares nothing.
TEST_F(PullRequestDetailView, theChangesetsDiffToolComparesTheWholePullRequest)
{
    // Declared before the controller, so it is destroyed after it and can still record while the
    // controller exists.
    const LoadedRecordingCompareTool tool;

    auto noBase = makePullRequest(3, hash(QStringLiteral("topic")));
    noBase->baseBranch()->setRefName(QStringLiteral("release"));
    auto pullRequest = makePullRequest(4, hash(QStringLiteral("topic")));
    VLPullRequestsDetailViewController detail;
    show(detail, noBase);
    detail.view()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(detail.view()));
    VLRepositoryHeaderView* header = detail.headerView();
    // Sends the enter event straight to the header, so the test does not depend on where the real
    // pointer is. It is repeated after each change of tab to have the action bar's visibility
    // decided for the new tab.
    const auto pointerEnters = [&] {
        const QPointF inside(4, 4);
        QEnterEvent enter(inside, inside, header->mapToGlobal(inside));
        QApplication::sendEvent(header, &enter);
    };
    pointerEnters();
    EXPECT_FALSE(detail.headerActionBarView()->isVisible()) << "not over the conversation";
    const auto* tabs = detail.view()->findChild<QTabBar*>(QStringLiteral("contentViewSwitch"));
    ASSERT_TRUE(tabs);
    // A copy taken before any tab is clicked; comparing with it later shows whether the appearing
    // action bar pushes the tabs aside.
    const QRect tabsOverTheConversation = tabs->geometry();
    clickTab(detail, VLPullRequestsDetailViewController::Commits);
    pointerEnters();
    EXPECT_FALSE(detail.headerActionBarView()->isVisible()) << "not over the commits";
    clickTab(detail, VLPullRequestsDetailViewController::Changeset);
    pointerEnters();
    ASSERT_TRUE(detail.headerActionBarView()->isVisible());
    EXPECT_EQ(tabs->geometry(), tabsOverTheConversation) << "the tabs stay where they were";
    QToolButton* diffTool = buttonTitled(detail.headerActionBarView(), QStringLiteral("Diff Tool"));
    ASSERT_NE(diffTool, nullptr);
    // This click is for the pull request without a usable base and must compare nothing. That is
    // checked further down, where the list has to hold exactly one entry after the second click.
    QTest::mouseClick(diffTool, Qt::LeftButton);

    detail.setPullRequest(pullRequest);
    detail.update();
    QTest::mouseClick(diffTool, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !tool.comparisons().isEmpty(); }, 20000));
    // Lets comparisons that are still queued arrive, so that a surplus one would show up in the
    // exact check that follows.
    drainMainQueue();
    // The side before the bar is empty because main has no login.txt; the other is the file at
    // topic's tip. Comparing the last commit alone would have "form" on the left, so this entry
    // proves that the whole range was used.
    EXPECT_EQ(tool.comparisons(), QStringList{QStringLiteral("|form!")}) << "login.txt, added since the base";
    // The window's Diff Tool command reaches the shown detail alike.
    VLRepositoryUIController::sharedControllerForRepository(record)->invokeDiffTool();
    // Waits for the count to reach two, since the last entry already reads "|form!" before the
    // command runs and would satisfy the next check by itself.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return tool.comparisons().size() == 2; }, 20000));
    EXPECT_EQ(tool.comparisons().last(), QStringLiteral("|form!"));
}
