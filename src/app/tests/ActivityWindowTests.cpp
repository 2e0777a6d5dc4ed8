#include "PrivateSessionBus.h"
#include "UserWorkWindowFixture.h"
#include "VLActivityWindowController.h"
#include "VLGitRemoteActivity.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteActivityRecorder.h"
#include "VLRemoteActivityViewController.h"
#include "VLTransferRepositoryCommands.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>

namespace {

// The Activity window over the log of the repository window's own remote work. The window's log
// keeps to the store it first meets, so these tests run in a process of their own, whose store
// that is.
class ActivityWindow : public UserWorkWindowFixture {
protected:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        RUN_ONLY_ON_PRIVATE_BUS();
        VLGitRepositoryQueue::setRemoteOperationObserver(
            std::make_shared<VLGitRemoteActivityRecorder>(VLGitRemoteActivityManager::sharedManager()));
        openUserWork();
        const QString remote = folders.makeBareRepository(QStringLiteral("origin.git"));
        git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()});
        git({"push", "-q", "origin", "feature:refs/heads/side"});
        // The push noted origin's new branch; the fetch is to bring it.
        git({"update-ref", "-d", "refs/remotes/origin/side"});
        settle();
    }

    void TearDown() override
    {
        if (hasShownActivityWindow)
            VLActivityWindowController::sharedController().window()->close();
        UserWorkWindowFixture::TearDown();
        VLGitRepositoryQueue::setRemoteOperationObserver(nullptr);
    }

    // Window ▸ Activity, as the menu item opens it: its remote page, or null when it did not open.
    VLRemoteActivityViewController* showActivityWindow()
    {
        QAction* activity = menuItem("windowMenu", "showActivityWindow:");
        if (!activity || !activity->isEnabled())
            return nullptr;
        activity->trigger();
        hasShownActivityWindow = true;
        VLActivityWindowController& activityWindow = VLActivityWindowController::sharedController();
        return activityWindow.window()->isVisible() ? &activityWindow.remoteActivityViewController() : nullptr;
    }

    // The menu bar's item, as the menu shows it once opened.
    QAction* menuItem(const char* menu, const char* command) const
    {
        auto* opened = window->mainWindow()->findChild<QMenu*>(QString::fromLatin1(menu));
        if (!opened)
            return nullptr;
        Q_EMIT opened->aboutToShow();
        for (QAction* item : opened->actions())
            if (item->objectName() == QLatin1String(command))
                return item;
        return nullptr;
    }

    bool hasShownActivityWindow = false;
};

} // namespace

TEST(ActivityWindowSuite, runsInAProcessOfItsOwn)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("ActivityWindow.*"), &output))
        << output.constData();
}

// Window ▸ Activity after a fetch from the window: the remote page lists the run under its
// repository with the time it started; the selected run's detail is git's own account of it, and
// Remove takes the ended run off the log.
TEST_F(ActivityWindow, theRemotePageListsTheWindowsFetchWithGitsOutput)
{
    QAction* fetch = menuItem("repositoryMenu", "quickFetch:");
    ASSERT_TRUE(fetch && fetch->isEnabled());
    fetch->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !git({"for-each-ref", "refs/remotes/origin/side"}).trimmed().isEmpty();
    }));
    settle();

    VLRemoteActivityViewController* shown = showActivityWindow();
    ASSERT_TRUE(shown);
    VLRemoteActivityViewController& page = *shown;
    const QTabWidget* pages = VLActivityWindowController::sharedController().pages();
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Remote");
    QTreeWidget* list = page.activityList();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->topLevelItemCount() == 1; }));
    QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(0), "Fetched origin");
    EXPECT_EQ(row->text(1), "work");
    EXPECT_FALSE(row->text(2).isEmpty());
    EXPECT_NE(row->text(2), "In Progress…");
    EXPECT_EQ(row->text(4), "Finished");
    EXPECT_TRUE(row->isSelected()) << "the newest run is selected at first";
    auto* remove = page.view()->findChild<QPushButton*>(QStringLiteral("removeActivitiesButton"));
    ASSERT_TRUE(remove);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    const QString detail = page.detailView()->toPlainText();
    EXPECT_TRUE(detail.startsWith("From file://")) << detail.toStdString();
    EXPECT_TRUE(detail.simplified().contains("* [new branch] side -> origin/side")) << detail.toStdString();
    ASSERT_TRUE(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->topLevelItemCount() == 0; }));
    EXPECT_EQ(page.detailView()->toPlainText(), "");
}

// A push's detail names where it went and the refs it sent, as git words them, and an up-to-date
// one says so: with --porcelain git writes those lines where the progress is not read.
TEST_F(ActivityWindow, aPushsDetailNamesTheRefsItSent)
{
    git({"push", "-q", "-u", "origin", "main"});
    const QString old = QString::fromUtf8(git({"rev-parse", "--short", "main"}).trimmed());
    const QString next = QString::fromUtf8(git({"commit-tree", "main^{tree}", "-p", "main", "-m", "Next"}).trimmed());
    git({"update-ref", "refs/heads/main", next});
    const QString sentRange = old + ".." + QString::fromUtf8(git({"rev-parse", "--short", "main"}).trimmed());
    settle();
    for (int run = 0; run < 2; ++run) {
        QAction* push = menuItem("repositoryMenu", "quickPush:");
        ASSERT_TRUE(push && push->isEnabled());
        push->trigger();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            const auto runs = VLGitRemoteActivityManager::sharedManager().allRemoteActivities();
            return runs.size() == run + 1 && std::none_of(runs.cbegin(), runs.cend(), [](const auto& activity) {
                       return activity->status() == qint64(VLGitRemoteActivityStatus::Active);
                   });
        }));
        settle();
    }

    VLRemoteActivityViewController* shown = showActivityWindow();
    ASSERT_TRUE(shown);
    QTreeWidget* list = shown->activityList();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->topLevelItemCount() == 2; }));
    const auto detailOfRow = [&](int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        return shown->detailView()->toPlainText().simplified();
    };
    const QString upToDate = detailOfRow(0);
    EXPECT_TRUE(upToDate.contains("= [up to date] main -> main")) << upToDate.toStdString();
    const QString sent = detailOfRow(1);
    EXPECT_TRUE(sent.contains(sentRange + " main -> main")) << sent.toStdString();
    const QString destination = "To " + QString::fromUtf8(git({"config", "remote.origin.url"}).trimmed());
    EXPECT_TRUE(sent.contains(destination + " " + sentRange)) << sent.toStdString();
    EXPECT_TRUE(upToDate.contains(destination + " = [up to date]")) << upToDate.toStdString();

    // The log outlives the test: the runs go as the user removes them.
    auto* remove = shown->view()->findChild<QPushButton*>(QStringLiteral("removeActivitiesButton"));
    ASSERT_TRUE(remove);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      list->visualItemRect(list->topLevelItem(0)).center());
    ASSERT_TRUE(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->topLevelItemCount() == 0; }));
}

// The remote page never shows an empty selection while it lists runs: the newest is selected when
// the window opens, a click beside the rows or a Ctrl-click on the selected one keeps it, and when
// the selected run is removed the next takes its place.
TEST_F(ActivityWindow, theRemotePageAlwaysHasARunSelectedTheNewestAtFirst)
{
    for (int run = 0; run < 2; ++run) {
        QAction* fetch = menuItem("repositoryMenu", "quickFetch:");
        ASSERT_TRUE(fetch && fetch->isEnabled());
        fetch->trigger();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            const auto runs = VLGitRemoteActivityManager::sharedManager().allRemoteActivities();
            return runs.size() == run + 1 && std::none_of(runs.cbegin(), runs.cend(), [](const auto& activity) {
                       return activity->status() == qint64(VLGitRemoteActivityStatus::Active);
                   });
        }));
        settle();
    }

    VLRemoteActivityViewController* shown = showActivityWindow();
    ASSERT_TRUE(shown);
    VLRemoteActivityViewController& page = *shown;
    QTreeWidget* list = page.activityList();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->topLevelItemCount() == 2; }));
    const auto selectedRows = [&] {
        QList<int> rows;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->isSelected())
                rows.append(row);
        return rows;
    };
    EXPECT_EQ(selectedRows(), QList<int>{0});
    // The second fetch brought nothing: git said nothing.
    EXPECT_EQ(page.detailView()->toPlainText(), "Finished");

    const QRect lastRow = list->visualItemRect(list->topLevelItem(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(lastRow.center().x(), lastRow.bottom() + 20));
    EXPECT_EQ(selectedRows(), QList<int>{0}) << "a click beside the rows";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(selectedRows(), QList<int>{0}) << "a Ctrl-click on the one selected row";

    auto* remove = page.view()->findChild<QPushButton*>(QStringLiteral("removeActivitiesButton"));
    ASSERT_TRUE(remove && remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->topLevelItemCount() == 1; }));
    EXPECT_EQ(selectedRows(), QList<int>{0});
    EXPECT_TRUE(page.detailView()->toPlainText().startsWith("From file://"))
        << page.detailView()->toPlainText().toStdString();
}

// A pull whose run went well but whose local change of b.txt came back in conflict with what it
// brought: its row says it stopped, and its detail where the changes are, as the alert does.
TEST_F(ActivityWindow, aPullWhoseLocalChangesCameBackInConflictSaysSo)
{
    git({"push", "-q", "origin", "other:refs/heads/main"});
    git({"fetch", "-q", "origin"});
    git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
    settle();
    VLTransferRepositoryCommands::forController(controller()).quickPull();
    answer(QStringLiteral("Stash Changes"));
    settle();
    EXPECT_TRUE(takeAlertText(30000).contains(QLatin1String("put back with conflicts")));
    ASSERT_FALSE(git({"ls-files", "-u", "--", "b.txt"}).isEmpty()) << "no conflict to test with";

    VLRemoteActivityViewController* shown = showActivityWindow();
    ASSERT_TRUE(shown);
    QTreeWidget* list = shown->activityList();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->topLevelItemCount() == 1; }));
    EXPECT_EQ(list->topLevelItem(0)->text(4), "Stopped");
    const QString detail = shown->detailView()->toPlainText();
    EXPECT_TRUE(detail.contains("Your local changes were put back with conflicts.")) << detail.toStdString();
    EXPECT_TRUE(detail.startsWith("From file://")) << "git's lines of the run stay: " << detail.toStdString();
    EXPECT_TRUE(detail.contains("kept in the stash")) << detail.toStdString();
}

// The Activity window has no menu bar of its own: the Close Window keys close it and the Quit keys
// quit Velto from it, as from the repository window.
TEST_F(ActivityWindow, theCloseWindowAndQuitKeysWorkInTheWindow)
{
    ASSERT_TRUE(showActivityWindow());
    QWidget* activityWindow = VLActivityWindowController::sharedController().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(activityWindow));
    activityWindow->activateWindow();
    QAction* quit = activityWindow->findChild<QAction*>(QStringLiteral("terminate:"));
    ASSERT_TRUE(quit);
    bool quits = false;
    // No event loop runs the application's quit here; the item's being triggered is what counts.
    const auto connection = QObject::connect(quit, &QAction::triggered, [&] { quits = true; });
    QTest::keyClick(activityWindow, Qt::Key_Q, Qt::ControlModifier);
    QObject::disconnect(connection);
    EXPECT_TRUE(quits);
    EXPECT_TRUE(activityWindow->isVisible());
    QTest::keyClick(activityWindow, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(activityWindow->isVisible());
    EXPECT_TRUE(window->window()->isVisible()) << "the repository window stays";
}

// Tab stops only where it shows: the empty list and the detail's "No Selection" are passed; with a
// run, Tab goes to its row and into its detail, where the cursor shows.
TEST_F(ActivityWindow, tabStopsOnlyOnTheListAndDetailThatShowSomething)
{
    ASSERT_TRUE(showActivityWindow());
    VLActivityWindowController& activity = VLActivityWindowController::sharedController();
    QWidget* activityWindow = activity.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(activityWindow));
    QApplication::setActiveWindow(activityWindow);
    const auto stops = [&] {
        activity.searchField()->setFocus();
        QStringList reached;
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.append(QApplication::focusWidget()->objectName());
        }
        return reached;
    };
    EXPECT_EQ(stops(), (QStringList{"qt_tabwidget_tabbar", "activitySearchField", "qt_tabwidget_tabbar"}));

    QAction* fetch = menuItem("repositoryMenu", "quickFetch:");
    ASSERT_TRUE(fetch && fetch->isEnabled());
    fetch->trigger();
    auto* detail = activityWindow->findChild<QPlainTextEdit*>(QStringLiteral("remoteActivityDetail"));
    ASSERT_TRUE(detail);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !detail->toPlainText().isEmpty(); }));
    EXPECT_EQ(stops().mid(0, 2), (QStringList{"remoteActivityList", "remoteActivityDetail"}));
    EXPECT_TRUE(detail->textInteractionFlags() & Qt::TextSelectableByKeyboard) << "its cursor shows";
}
