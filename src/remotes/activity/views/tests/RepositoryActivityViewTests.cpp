/*
 * Drives the repository activity page, and the activity window that holds such pages, with real
 * branch creations and simulated keys and clicks. The fixture connects an activity log to the
 * repository queue through a recorder, so what git does turns up as rows in the page's list. Those
 * updates arrive through the main queue, which is why tests wait or drain before they read rows.
 * Tests of the whole window use one shared controller that outlives them, so they close it and
 * undo the searches and settings they leave in it.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "ShownChild.h"
#include "UserDefaults.h"
#include "VLActivityTouchBarController.h"
#include "VLActivityWindowController.h"
#include "VLGitActionController.h"
#include "VLGitBranchManager.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryActivityManager.h"
#include "VLGitRepositoryActivityRecorder.h"
#include "VLGitRepositoryQueue.h"
#include "VLRemoteActivityViewController.h"
#include "VLRepositoryActivitySearchScopeConfiguration.h"
#include "VLRepositoryActivityViewController.h"
#include "VLSearchController.h"
#include "VLSegmentedTouchBarItem.h"
#include "VLServiceActivityViewController.h"
#include "VLTouchBarStripView.h"
#include "VLViewReferenceManager.h"
#include "VLWindowRestorationController.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The repository activity page over the log a real repository queue feeds.
class RepositoryActivityView : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        // The observer is set on the class, not on one queue, and writes to this fixture's log. It
        // is installed before any git work and must be taken off before the log is destroyed.
        VLGitRepositoryQueue::setRepositoryActivityObserver(
            std::make_shared<VLGitRepositoryActivityRecorder>(log));
        folders.makeRepository();
        record = makeRecord("repo");
        controller = VLGitActionController::actionControllerWithRepository(record);
        page = std::make_unique<VLRepositoryActivityViewController>(log);
        page->view()->resize(700, 400);
        page->view()->show();
        // The search field the activity window puts above the page.
        searchField = std::make_unique<QLineEdit>();
        searchField->show();
        search = std::make_unique<VLSearchController>();
        search->setSearchField(searchField.get());
        page->setSearchController(search.get());
        search->activateSearchScopeConfiguration(page->searchScopeConfiguration());
    }

    // Takes things down in dependency order: the search controller goes before the field whose raw
    // pointer it was given. The observer is removed before the last drain, so work already queued
    // still finds the log alive.
    void TearDown() override
    {
        search.reset();
        searchField.reset();
        page.reset();
        VLGitRepositoryQueue::setRepositoryActivityObserver(nullptr);
        drainMainQueue();
        ModelFixture::TearDown();
    }

    // Waits until the log has entries and none of them is running, then drains once more so the
    // list catches up. Call it before logging a run that never ends, or the wait can't succeed. A
    // failed assertion here returns from this helper, not from the calling test.
    void settle()
    {
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                const auto all = log.activities();
                // An empty log doesn't count as settled: none_of is true for an empty list, so
                // without this check the wait could end before the first run was recorded.
                return !all.isEmpty() && std::none_of(all.cbegin(), all.cend(), [](const auto& activity) {
                    return activity->status() == VLGitRepositoryActivityStatus::Running;
                });
            },
            30000));
        drainMainQueue();
    }

    // Joins the first three columns of each top-level item with bars, in display order, as in
    // "Checkout|name|Running". Tests compare the start of a row, which leaves room for text after
    // the status.
    QStringList rows() const
    {
        QStringList rows;
        for (int row = 0; row < page->activityList()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = page->activityList()->topLevelItem(row);
            rows.append(item->text(0) + u'|' + item->text(1) + u'|' + item->text(2));
        }
        return rows;
    }

    // Declared ahead of the page built on it: members are destroyed in reverse order, so the log
    // outlives the page even if TearDown didn't reset it.
    VLGitRepositoryActivityManager log;
    std::unique_ptr<VLRepositoryActivityViewController> page;
    std::unique_ptr<QLineEdit> searchField;
    std::unique_ptr<VLSearchController> search;
    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitActionController> controller;
};

} // namespace

TEST_F(RepositoryActivityView, listsRunningRunsFirstThenFailedThenTheLatestFinishedAndDescribesTheSelectedOne)
{
    ErrorPtr error;
    const auto branches = VLGitBranchManager::managerWithRepository(record);
    ASSERT_TRUE(branches->createBranchWithName("first", "HEAD", 0, &error));
    // Kept apart from the other error because its description is looked for in the detail text
    // further down.
    ErrorPtr failure;
    EXPECT_FALSE(branches->createBranchWithName("first", "HEAD", 0, &failure)) << "it exists";
    ASSERT_TRUE(failure);
    ASSERT_TRUE(branches->createBranchWithName("second", "HEAD", 0, &error));
    settle();
    // Logged by hand with no git work behind it, so nothing finishes it and it stays running for
    // the whole test. It comes after settle(), which would otherwise wait for it. The repository
    // ID ties it to the same repository as the real runs.
    VLGitRepositoryActivityInfo running;
    running.identifier = "held";
    running.name = "Checkout";
    running.repositoryID = record->objectID();
    log.createOrUpdateRepositoryActivityWithRepositoryActivityInfo(running);
    drainMainQueue();
    const QString name = record->name();
    // Three branch creations, one of them failed, plus the held checkout make four.
    ASSERT_EQ(rows().size(), 4) << rows().join(u'\n').toStdString();
    EXPECT_TRUE(rows().at(0).startsWith("Checkout|" + name + "|Running"));
    EXPECT_TRUE(rows().at(1).startsWith("Create Branch|" + name + "|Failed"));
    EXPECT_TRUE(rows().at(2).startsWith("Create Branch|" + name + "|Finished"));
    EXPECT_TRUE(rows().at(3).startsWith("Create Branch|" + name + "|Finished"));

    // Row 1 is the failed run. Row 0 is deselected so that the detail text describes the failure
    // and not the checkout.
    page->activityList()->topLevelItem(1)->setSelected(true);
    page->activityList()->topLevelItem(0)->setSelected(false);
    const QString detail = page->detailView()->toPlainText();
    EXPECT_TRUE(detail.startsWith("Name: Create Branch\nTime Elapsed: ")) << detail.toStdString();
    EXPECT_TRUE(detail.contains(" sec\n"));
    EXPECT_TRUE(detail.contains(failure->localizedDescription())) << "the failure";

    searchField->setFocus();
    // The letters needn't be adjacent: "rpo" matches by skipping the "e" of "repo". Escape leaves
    // the text in place, so Backspace and "x" below turn it into "rpx".
    QTest::keyClicks(searchField.get(), "rpo");
    QTest::keyClick(searchField.get(), Qt::Key_Escape);
    EXPECT_EQ(rows().size(), 4) << "the repository the typed characters match";
    QTest::keyClick(searchField.get(), Qt::Key_Backspace);
    QTest::keyClicks(searchField.get(), "x");
    QTest::keyClick(searchField.get(), Qt::Key_Escape);
    EXPECT_TRUE(rows().isEmpty()) << "no repository is \"rpx\"";
    // Changes what the typed text is compared with, from the repository to the run's name. Events
    // are processed before typing so that the change has taken effect.
    search->selectFilter(*page->searchScopeConfiguration()->searchScope().filterWithName(
        QString::fromLatin1(VLRepositoryActivitySearchFilterTitle)));
    QCoreApplication::processEvents();
    searchField->selectAll();
    QTest::keyClick(searchField.get(), Qt::Key_Backspace);
    // "CHECK" finds "Checkout" but neither kind of "Create Branch" row, so one of the four is
    // left.
    QTest::keyClicks(searchField.get(), "CHECK");
    QTest::keyClick(searchField.get(), Qt::Key_Escape);
    ASSERT_EQ(rows().size(), 1) << "the name, whatever its case";
    EXPECT_TRUE(rows().first().startsWith("Checkout|"));
    searchField->selectAll();
    QTest::keyClick(searchField.get(), Qt::Key_Backspace);
    // Emptying the field brings all four rows back: a search hides rows and removes nothing from
    // the log.
    EXPECT_EQ(rows().size(), 4);

    QPushButton* clear = page->view()->findChild<QPushButton*>("clearRepositoryActivitiesButton");
    ASSERT_TRUE(clear && clear->isEnabled());
    QTest::mouseClick(clear, Qt::LeftButton);
    drainMainQueue();
    ASSERT_EQ(rows().size(), 1) << "the running run stays";
    EXPECT_TRUE(rows().first().startsWith("Checkout|"));
    // With just a running run left there is nothing to clear, so the button turns itself off.
    EXPECT_FALSE(clear->isEnabled());
}

// Each page is saved as the route that names it, and that route brings the page back.
TEST_F(RepositoryActivityView, theActivityWindowComesBackWithThePageItShowed)
{
    using Type = VLActivityWindowController::ContentViewType;
    // The routes and the window's restoration have to be registered before state is saved or
    // restored below.
    VLViewReferenceManager::loadActivityWindowViewReferences();
    VLActivityWindowController::registerWindowRestoration();
    VLActivityWindowController& window = VLActivityWindowController::sharedController();
    const struct {
        Type page;
        const char* tab;
        const char* route;
        const char* URL;
    } cases[] = {
        {Type::Repository, "Repository", "activityView.Repository", "/repository"},
        {Type::Services, "Service", "activityView.Service", "/service"},
    };
    // Inside the loop, page is the case's content type and hides the fixture's member of that
    // name.
    for (const auto& [page, tab, route, URL] : cases) {
        SCOPED_TRACE(tab);
        page == Type::Repository ? window.showRepositoryActivities() : window.showServiceActivities();
        ASSERT_TRUE(window.window()->isVisible());
        EXPECT_EQ(window.pages()->tabText(window.pages()->currentIndex()), tab);
        const QString statePath = folders.path("WindowState.json");
        ASSERT_TRUE(VLWindowRestorationController::saveWindowState(statePath));
        QFile state(statePath);
        ASSERT_TRUE(state.open(QIODevice::ReadOnly));
        // Compares raw bytes, so the saved JSON must have no space after the colon, as in
        // "viewReferenceURL":"/repository".
        EXPECT_TRUE(state.readAll().contains(QByteArray("\"viewReferenceURL\":\"") + URL + '"'));
        const auto reference = VLViewReferenceManager::sharedManager().viewReferenceForURL(QUrl(URL));
        ASSERT_TRUE(reference);
        EXPECT_EQ(reference->identifier(), route);

        // Moves the shared window to a different page before closing it. The page seen after
        // restoring must then come from the saved file, not from what the window last showed.
        window.showRemoteActivities();
        window.window()->close();
        ASSERT_EQ(VLWindowRestorationController::restoreWindows(statePath), 1);
        EXPECT_TRUE(window.window()->isVisible());
        EXPECT_EQ(window.selectedContentViewType(), page);
        window.window()->close();
    }
}

// One search field above the pages: each page keeps its own search; Find puts the cursor in it.
TEST_F(RepositoryActivityView, theWindowsSearchFieldKeepsEachPagesSearchAndFindPutsTheCursorThere)
{
    VLActivityWindowController& window = VLActivityWindowController::sharedController();
    auto* find = window.window()->findChild<QAction*>("findInContext:");
    ASSERT_TRUE(find);
    EXPECT_EQ(find->shortcut(), QKeySequence(QKeySequence::Find));
    QLineEdit* field = window.searchField();
    window.showRemoteActivities();
    field->setFocus();
    QTest::keyClicks(field, "remote search");
    QTest::keyClick(field, Qt::Key_Escape);
    window.showRepositoryActivities();
    EXPECT_TRUE(field->text().isEmpty()) << "the repository page's own search";
    EXPECT_EQ(field->placeholderText(), "Filter by Repository");
    window.showRemoteActivities();
    EXPECT_EQ(field->text(), "remote search");

    window.showRepositoryActivities();
    // Asks for focus elsewhere first, so that the check below depends on Find.
    window.remoteActivityViewController().activityList()->setFocus();
    find->trigger();
    EXPECT_EQ(window.window()->focusWidget(), field);
    window.showRemoteActivities();
    // This page still holds its search text, so Find selects it as well as moving the cursor
    // there.
    find->trigger();
    EXPECT_EQ(field->selectedText(), "remote search") << "what was typed is replaced by the next key";

    window.showServiceActivities();
    EXPECT_TRUE(field->isEnabled());
    EXPECT_TRUE(field->text().isEmpty()) << "the services page's own search";
    EXPECT_EQ(field->placeholderText(), "Filter by Service Account");
    window.showRepositoryActivities();
    window.showServiceActivities();
    find->trigger();
    EXPECT_EQ(window.window()->focusWidget(), field);
    // The window keeps the remote page's search, so it is emptied here for whichever test uses the
    // window next.
    window.showRemoteActivities();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    window.window()->close();
}

// The Touch Bar strip's segments show their pages, and the selected one follows the page shown.
TEST_F(RepositoryActivityView, theTouchBarsSegmentsShowTheirPagesAndFollowTheShownPage)
{
    // Set before the window is shown, as the strip is expected to be visible right after.
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip),
                                                  true);
    VLActivityWindowController& window = VLActivityWindowController::sharedController();
    window.showRemoteActivities();
    ASSERT_TRUE(window.touchBarStrip()->isVisible());
    EXPECT_EQ(window.touchBarStrip()->itemIdentifiers(),
              QStringList{VLActivityTouchBarController::identifier("ActivitySelector")});
    auto* repository = shownChild<QToolButton>(
        window.touchBarStrip(), VLActivityTouchBarController::identifier("RepositoryActivity"));
    ASSERT_TRUE(repository);
    EXPECT_EQ(repository->text(), "Repository");
    QTest::mouseClick(repository, Qt::LeftButton);
    EXPECT_EQ(window.selectedContentViewType(), VLActivityWindowController::ContentViewType::Repository);
    // Now the other direction: the tab changes and the segment must follow. The enum value doubles
    // as the tab index, so its order has to match the tabs; services is the third segment, index
    // 2.
    window.pages()->setCurrentIndex(int(VLActivityWindowController::ContentViewType::Services));
    EXPECT_EQ(window.touchBarController().activitySelector()->selectedSegment(), 2);
    window.showRemoteActivities();
    window.window()->close();
    // The defaults are shared by the whole process, so the strip is switched off again for later
    // tests.
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip),
                                                  false);
}
