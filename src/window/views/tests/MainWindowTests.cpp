/*
 * Drives real main windows over repositories made on disk and checks what the user would see:
 * titles, path items, menus, alerts and the window's history. The fixture opens a window through
 * the shared manager, clicks the sidebar, toolbar and path with mouse events, and closes every
 * window after each test. Work reaches the window through the main queue, so a test drains the
 * queue after an action, and waits on a condition where a git run has to end first. The shared
 * presenter and launcher are replaced in some tests and put back before those end.
 */
#include "CountingGitErrorPresenter.h"
#include "KDSheet.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "UnparsableGlobalGitConfig.h"
#include "VLAbstractRepositorySidebarViewController.h"
#include "VLActiveRepositoryController.h"
#include "VLContentViewControllerFactory.h"
#include "VLGitRefsManagers.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryQueue.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLMainWindowNavigationBarViewController.h"
#include "VLNavigableViewController.h"
#include "VLNavigationController.h"
#include "VLOpenFileController.h"
#include "VLPathControl.h"
#include "VLPlaceholderViewController.h"
#include "VLRepositoryContainerViewController.h"
#include "VLRepositoryViewController.h"
#include "VLSingleLineText.h"
#include "VLToolbar.h"
#include "VLToolbarController.h"
#include "VLToolbarItem.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The helpers that use ASSERT return void, as that macro requires; when one fails it leaves the
// helper only, and the test goes on.
class MainWindowTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Reloads bring the refs, as the application's refs area has them do.
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
    }
    // The user goes to another window and comes back to this one, as a reload on coming back needs.
    static bool comeBackTo(QWidget* window)
    {
        // A local window, so it closes as this returns. By then the wanted window is active again,
        // or the wait has failed and the result is false.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        // The other window must really become active first; otherwise the tested window might
        // never lose its activation, and there would be no coming back to test.
        if (!QTest::qWaitForWindowActive(&elsewhere))
            return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
    void TearDown() override
    {
        // Windows are closed before their controllers are removed, and the queue is drained after
        // both, so what they posted still runs while the base fixture stands.
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        drainMainQueue();
        ModelFixture::TearDown();
    }

    // Draining the queue does not wait for the reload behind the window, so what depends on git,
    // such as the branch in the title, needs pumpMainQueueUntil() in the test.
    std::shared_ptr<VLMainWindowController> openWindow(const std::shared_ptr<VLGitRepository>& repository)
    {
        auto controller =
            VLMainWindowControllerManager::sharedManager().createOrReuseWindowControllerForRepository(
                repository, nullptr);
        controller->showRepository(repository);
        controller->showWindow();
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
        drainMainQueue();
        return controller;
    }

    // Empty when no repository view is shown or its detail is not a placeholder, so a match on
    // "Working Copy" also proves which kind of view stands there.
    static QString detailTitle(VLMainWindowController& controller)
    {
        VLRepositoryViewController* repositoryView =
            controller.mainContentViewController().repositoryViewController();
        auto* placeholder =
            repositoryView
                ? dynamic_cast<VLPlaceholderViewController*>(repositoryView->detailViewController())
                : nullptr;
        return placeholder ? placeholder->title() : QString();
    }

    // For an open repository, item 0 is "Repositories", item 1 the repository with its branch, as
    // in "shop (main)", and the view's own items follow from 2.
    static QStringList pathTitles(VLMainWindowController& controller)
    {
        VLPathControl* path =
            controller.mainContentViewController().navigationBarViewController().pathControl();
        QStringList titles;
        for (int i = 0; i < path->numberOfItems(); ++i)
            titles << path->titleOfItemAtIndex(i);
        return titles;
    }

    // A true click on the middle of the row, so the change passes through the sidebar's selection
    // signal as a user's would. The row has to lie in the visible part of the viewport to be hit.
    static void clickSidebarItem(VLMainWindowController& controller, VLRepositorySidebarSelectionType type)
    {
        VLAbstractRepositorySidebarViewController* sidebar =
            controller.mainContentViewController().repositoryViewController()->sidebarViewController();
        QAbstractItemView* outline = sidebar->outlineView();
        const QRect rect = outline->visualRect(sidebar->indexForSelectionType(type));
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, rect.center());
        drainMainQueue();
    }

    static void clickToolbarItem(VLMainWindowController& controller, const char* identifier)
    {
        VLToolbarItem* item = controller.toolbarController().toolbarItem(QString::fromLatin1(identifier));
        ASSERT_TRUE(item);
        // Brings the enabled states up to date with the view now shown; the check below would
        // otherwise read the state from before the last navigation.
        controller.toolbarController().validateVisibleItems();
        QWidget* button = controller.toolbar()->widgetForItem(item);
        ASSERT_TRUE(button);
        // A click on a disabled button does nothing, and the test would then fail later with a
        // less telling message.
        ASSERT_TRUE(item->isEnabled()) << identifier;
        QTest::mouseClick(button, Qt::LeftButton);
        drainMainQueue();
    }

    static void clickPathItem(VLMainWindowController& controller, const QString& title)
    {
        VLPathControl* path =
            controller.mainContentViewController().navigationBarViewController().pathControl();
        for (QToolButton* item : path->findChildren<QToolButton*>()) {
            if (item->text() == title) {
                QTest::mouseClick(item, Qt::LeftButton);
                drainMainQueue();
                // Leaves at once: the click can change the path's items, so the list found before
                // it is not used again.
                return;
            }
        }
        ADD_FAILURE() << "no path item " << title.toStdString() << " in "
                      << pathTitles(controller).join("|").toStdString();
    }
};

} // namespace

// A new window opens inside its screen where the screen has less room than its usual first size (the
// 800-pixel test screen; also run on a usual screen at scale 2), and at that size where there is room.
TEST_F(MainWindowTest, aNewWindowOpensInsideItsScreen)
{
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showWindow();
    QWidget* window = controller->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The available geometry leaves out what panels and task bars take, so fitting the screen
    // alone is not enough.
    const QSize room = window->screen()->availableGeometry().size();
    const QSize size = window->size();
    EXPECT_TRUE(size.width() <= room.width() && size.height() <= room.height())
        << size.width() << 'x' << size.height() << " on " << room.width() << 'x' << room.height();
    // With room for 1920 by 1080 the exact size is checked; a screen 800 wide skips this and
    // leaves the fit above as the only demand.
    if (room.width() >= 1100 && room.height() >= 700) {
        EXPECT_EQ(size, QSize(1100, 700));
    }
}

TEST_F(MainWindowTest, aRepositoryOpensOnItsWorkingCopyAndBackAndForwardWalkEveryViewShown)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto repository = makeRecord(QStringLiteral("shop"));
    const auto controller = openWindow(repository);

    EXPECT_EQ(controller->mainContentViewController().currentContentType(), VLMainContentType::Repository);
    EXPECT_EQ(detailTitle(*controller), "Working Copy");
    EXPECT_EQ(pathTitles(*controller).first(), "Repositories");
    EXPECT_EQ(pathTitles(*controller).last(), "Working Copy");
    // The branch joins the title once the reload behind the window has read it.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return controller->window()->windowTitle() ==
               "shop \u2013 Working Copy (main \u2013 0 Changed Files)";
    })) << controller->window()->windowTitle().toStdString();

    clickSidebarItem(*controller, VLRepositorySidebarSelectionType::History);
    EXPECT_EQ(detailTitle(*controller), "History");
    // Skips "Repositories" and the repository's own item, which leaves the two that History adds.
    EXPECT_EQ(pathTitles(*controller).mid(2), (QStringList{"History", "All Branches, Remotes, Tags"}));
    EXPECT_EQ(controller->window()->windowTitle(), "shop \u2013 History");

    clickToolbarItem(*controller, "VLToolbarItemIdentifierPrev");
    EXPECT_EQ(detailTitle(*controller), "Working Copy");
    clickToolbarItem(*controller, "VLToolbarItemIdentifierNext");
    EXPECT_EQ(detailTitle(*controller), "History");

    // Kept only to compare with the container found after coming back; equal pointers show that it
    // was not made anew.
    VLRepositoryContainerViewController* container =
        controller->mainContentViewController().repositoryContainerViewController();
    clickPathItem(*controller, QStringLiteral("Repositories"));
    EXPECT_EQ(controller->mainContentViewController().currentContentType(), VLMainContentType::Bookmarks);
    EXPECT_EQ(controller->window()->windowTitle(), "Repositories");

    // Coming back finds the same container on the view it showed.
    clickToolbarItem(*controller, "VLToolbarItemIdentifierPrev");
    EXPECT_EQ(controller->mainContentViewController().repositoryContainerViewController(), container);
    EXPECT_EQ(detailTitle(*controller), "History");
    // Working Copy, History and Repositories. The steps with Prev and Next move along this list
    // and add nothing to it.
    EXPECT_EQ(controller->navigationController()->navigationURLs().size(), 3);
}

// View's Back and Forward walk the window's history as the toolbar's Prev and Next do, each
// enabled only while there is a view to go to, and show the window's keys for them.
TEST_F(MainWindowTest, viewMenusBackAndForwardWalkTheHistoryAndAreEnabledOnlyWhereTheyLead)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto controller = openWindow(makeRecord(QStringLiteral("shop")));
    QMenu* view = controller->sharedMenu(VLMainWindowController::MenuRank::View);
    ASSERT_TRUE(view);
    // Finds an item by its object name, which holds the action's name, so the lookup does not
    // depend on the title.
    const auto item = [&](const char* action) {
        for (QAction* each : view->actions())
            if (each->objectName() == QLatin1String(action))
                return each;
        return static_cast<QAction*>(nullptr);
    };
    QAction* back = item("navigateBack:");
    QAction* forward = item("navigateForward:");
    ASSERT_TRUE(back && forward);
    EXPECT_EQ(back->text(), "Back");
    EXPECT_EQ(forward->text(), "Forward");
    EXPECT_EQ(back->shortcut(), QKeySequence(QKeySequence::Back));
    EXPECT_EQ(forward->shortcut(), QKeySequence(QKeySequence::Forward));
    // Emits the signal by hand, as the items are validated when the menu opens; without it the
    // states read would be those of the last opening. The pair is Back, then Forward.
    const auto enabled = [&] {
        Q_EMIT view->aboutToShow();
        return std::pair{back->isEnabled(), forward->isEnabled()};
    };

    // The window has shown one view so far, so there is nowhere to go. History then gives (true,
    // false), and going back turns it into (false, true).
    EXPECT_EQ(enabled(), std::pair(false, false));
    clickSidebarItem(*controller, VLRepositorySidebarSelectionType::History);
    ASSERT_EQ(detailTitle(*controller), "History");
    EXPECT_EQ(enabled(), std::pair(true, false));
    back->trigger();
    drainMainQueue();
    EXPECT_EQ(detailTitle(*controller), "Working Copy");
    EXPECT_EQ(enabled(), std::pair(false, true));
    forward->trigger();
    drainMainQueue();
    EXPECT_EQ(detailTitle(*controller), "History");
    EXPECT_EQ(enabled(), std::pair(true, false));
    // The keys the items show still reach the window's shortcuts, not two claims on one key.
    controller->window()->activateWindow();
    // Key shortcuts act in the active window only, so the key is sent once the window has become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller->window()));
    // Two enabled actions with the same key would make it ambiguous for Qt, which then triggers
    // neither, and the title would stay on History.
    QTest::keySequence(controller->window(), QKeySequence(QKeySequence::Back));
    drainMainQueue();
    EXPECT_EQ(detailTitle(*controller), "Working Copy");
}

// A repository whose folder is gone has no address of its own; the path's Repositories still
// leads back to the list it was opened from.
// A folder name may hold a line break: the title and the path bar still read as one line each,
// the break shown within it.
TEST_F(MainWindowTest, aFolderNameWithALineBreakShowsOnOneLineInTheTitleAndThePath)
{
    folders.makeRepository(QStringLiteral("line\nbreak"));
    const auto controller = openWindow(makeRecord(QStringLiteral("line\nbreak")));
    // The expected text goes through the same VLSingleLineText call, so this pins that the break
    // is converted, not which sign stands for it.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return controller->window()->windowTitle() ==
               VLSingleLineText::fromText("line\nbreak") +
                   QString::fromUtf8(" \u2013 Working Copy (main \u2013 0 Changed Files)");
    })) << controller->window()->windowTitle().toStdString();
    EXPECT_TRUE(pathTitles(*controller).contains(VLSingleLineText::fromText("line\nbreak") + " (main)"))
        << pathTitles(*controller).join("|").toStdString();
}

TEST_F(MainWindowTest, theRepositoriesPathItemLeadsBackFromARepositoryThatIsGone)
{
    // Known to be gone, as the repositories list shows it once its folder went.
    const auto repository = makeRecord(QStringLiteral("gone"));
    // Only the record was made, with no folder behind it. Marking it invalid and saving puts it in
    // the state the list would have given it.
    repository->setValid(false);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    // The list is shown first, so the window has opened the repository from it as a user would.
    controller->showBookmarks();
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    drainMainQueue();
    controller->showRepository(repository);
    // Only visible labels count: a hidden view of the same window may hold a label with any text.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QLabel* label : controller->window()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QStringLiteral("Velto Can't Find the Repository"))
                return true;
        return false;
    }));
    ASSERT_EQ(pathTitles(*controller).first(), "Repositories");

    clickPathItem(*controller, QStringLiteral("Repositories"));
    EXPECT_EQ(controller->mainContentViewController().currentContentType(), VLMainContentType::Bookmarks);
    EXPECT_EQ(controller->window()->windowTitle(), "Repositories");
}

// A repository that is there with a damaged HEAD is not said to be missing: the page says what git
// cannot read.
TEST_F(MainWindowTest, aRepositoryWithADamagedHeadIsShownWithWhyItDoesNotOpen)
{
    const QString path = folders.makeRepository(QStringLiteral("blog"));
    QFile head(path + QStringLiteral("/.git/HEAD"));
    ASSERT_TRUE(head.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Eight bytes: the seven letters and the line break. The text is neither a "ref:" line nor a
    // commit id, so git finds no HEAD in it.
    ASSERT_EQ(head.write("garbage\n"), 8);
    // Closing writes out what is still buffered, which has to happen before the window opens and
    // git reads the file.
    head.close();
    const auto controller = openWindow(makeRecord(QStringLiteral("blog")));
    const auto shownTexts = [&] {
        QStringList texts;
        for (QLabel* label : controller->window()->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        return texts;
    };
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return shownTexts().contains(QStringLiteral("Velto Can't Open the Repository")) &&
               shownTexts().contains(QStringLiteral("The repository at “%1” is damaged: its file “.git/HEAD” "
                                                    "names no branch or commit, so Git does not open it.")
                                         .arg(path));
    })) << shownTexts().join(QLatin1Char('|')).toStdString();
    // Read after the wait, when the page has settled on its reason; earlier it would pass merely
    // because nothing was shown yet.
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("Velto Can't Find the Repository")));
}

TEST_F(MainWindowTest, menusStandByTheirRankWhateverOrderTheyAreAddedIn)
{
    using Rank = VLMainWindowController::MenuRank;
    // This order is itself not that of the ranks: Commit stands before Repository here and after
    // it in the expected titles.
    const QList<std::pair<Rank, QString>> menus{
        {Rank::File, "File"},     {Rank::Commit, "Commit"}, {Rank::Repository, "Repository"},
        {Rank::Branch, "Branch"}, {Rank::Tag, "Tag"},       {Rank::Help, "Help"}};
    // Edit and View are the window's own, made with its Undo and Back items.
    const QStringList expected{"File", "Edit", "View", "Repository", "Commit", "Branch", "Tag", "Help"};
    QList<std::pair<Rank, QString>> reversed(menus.crbegin(), menus.crend());
    // Gives Branch, Help, File, Tag, Commit, Repository, so menus have to go in before, between
    // and after those already there.
    QList<std::pair<Rank, QString>> shuffled{menus[3], menus[5], menus[0], menus[4], menus[1], menus[2]};
    for (const auto& order : {menus, reversed, shuffled}) {
        // A new window for each order, so no menu of the previous round is found in place.
        const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
        for (const auto& [rank, title] : order)
            controller->addMenu(rank, title);
        QStringList titles;
        // Removes the mnemonic marks, so that the titles compare by their words alone.
        for (const QAction* item : controller->mainWindow()->menuBar()->actions())
            titles.append(item->text().remove(QLatin1Char('&')));
        EXPECT_EQ(titles, expected);
    }
}

TEST_F(MainWindowTest, sharedMenuItemsStandByRankInGroupsWhateverOrderTheyAreAddedIn)
{
    using Item = VLMainWindowController::MenuItemRank;
    constexpr auto File = VLMainWindowController::MenuRank::File;
    const QList<std::pair<Item, QString>> items{{Item::NewWindow, "New Window"},
                                                {Item::Clone, "Clone…"},
                                                {Item::QuickOpen, "Quick Open…"},
                                                {Item::Quit, "Quit"}};
    const QList<std::pair<Item, QString>> reversed(items.crbegin(), items.crend());
    const QList<std::pair<Item, QString>> shuffled{items[2], items[0], items[3], items[1]};
    // Writes a separator as a dash, so one comparison checks the items, their order and where the
    // groups part.
    const auto lines = [](const QMenu* menu) {
        QStringList lines;
        for (const QAction* item : menu->actions())
            lines.append(item->isSeparator() ? QStringLiteral("—") : item->text());
        return lines;
    };
    for (const auto& order : {items, reversed, shuffled}) {
        const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
        for (const auto& [rank, title] : order)
            controller->addMenuItem(File, rank, title);
        QMenu* menu = controller->sharedMenu(File);
        EXPECT_EQ(menu->objectName(), "fileMenu");
        // Four items in three groups: New Window and Clone share one, Quick Open and Quit have one
        // each, which makes two separators and six lines.
        EXPECT_EQ(lines(menu), (QStringList{"New Window", "Clone…", "—", "Quick Open…", "—", "Quit"}));

        // A group emptied leaves no separator of its own behind.
        controller->removeMenuItems(File, Item::QuickOpen);
        // Quick Open was alone in its group, so one separator goes with it: six lines become four,
        // not five with two dashes side by side.
        EXPECT_EQ(lines(menu), (QStringList{"New Window", "Clone…", "—", "Quit"}));
    }
}

TEST_F(MainWindowTest, theCommandItemsOfASharedMenuAreEnabledAsTheWindowValidatesThemWhenItOpens)
{
    using Item = VLMainWindowController::MenuItemRank;
    constexpr auto View = VLMainWindowController::MenuRank::View;
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    QAction* allowed =
        controller->addCommandMenuItem(View, Item::DiffContextLines, "Bookmarks", "showBookmarks:");
    // A new window has no view to go back to, so the window refuses this one.
    QAction* refused = controller->addCommandMenuItem(View, Item::ExpandAllDiffs, "Back", "navigateBack:");
    // Nothing answers to this action name; such an item has to end up disabled rather than keep
    // its state.
    QAction* unknown = controller->addCommandMenuItem(View, Item::Reflog, "Nobody's", "answeredByNoOne:");
    // Added without an action name, so the window has nothing to validate it by. It is left out of
    // the switch below and must keep its state.
    QAction* own = controller->addMenuItem(View, Item::History, "Own");
    // Turns each state over first. If "allowed" started enabled, as a new QAction does, it is
    // disabled now, and only a validation can enable it again.
    for (QAction* item : {allowed, refused, unknown})
        item->setEnabled(!item->isEnabled());

    Q_EMIT controller->sharedMenu(View)->aboutToShow();
    EXPECT_TRUE(allowed->isEnabled());
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_FALSE(unknown->isEnabled());
    EXPECT_TRUE(own->isEnabled());
}

TEST_F(MainWindowTest, editMenuUndoesTheShownRepositorysStepsAndIsEnabledOnlyWhenThereIsOne)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto repository = makeRecord(QStringLiteral("shop"));
    const auto controller = openWindow(repository);
    // Looks the item up anew at each call, by the object names of the menu and of the item, and
    // gives null when either is not there.
    const auto editItem = [&](const char* action) {
        QMenu* edit = controller->mainWindow()->findChild<QMenu*>(QStringLiteral("editMenu"));
        return edit ? edit->findChild<QAction*>(QString::fromLatin1(action)) : nullptr;
    };
    ASSERT_TRUE(editItem("undo:") && editItem("redo:"));
    EXPECT_FALSE(editItem("undo:")->isEnabled());
    EXPECT_EQ(editItem("undo:")->text(), "Undo");

    // The steps belong to the active repository, not to the window, so they are registered on the
    // very controller the shown repository uses.
    VLUndoController& undo = VLActiveRepositoryController::sharedController()
                                 .activeRepositoryForRepository(repository)
                                 ->undoController();
    // Counts the undos that ran: 0 until the key is pressed, then 1.
    auto target = std::make_shared<int>(0);
    // The undo registers its redo, as a command's undo does.
    undo.registerUndoWithTarget(target, [&undo, target](int& value) {
        ++value;
        // Does nothing when run; it is there so that a redo exists and its item can be enabled.
        undo.registerUndoWithTarget(target, [](int&) {});
    });
    undo.setUndoActionName(QStringLiteral("Rename Branch"));
    // The queue is drained before the items are read, so a change that reaches the menu by way of
    // the queue has arrived.
    drainMainQueue();
    EXPECT_TRUE(editItem("undo:")->isEnabled());
    EXPECT_EQ(editItem("undo:")->text(), "Undo Rename Branch");

    controller->window()->activateWindow();
    QTest::keySequence(controller->window(), QKeySequence::Undo);
    drainMainQueue();
    // Exactly one undo ran for one key press. The step has moved to the redo side, so the two
    // items change places.
    EXPECT_EQ(*target, 1);
    EXPECT_FALSE(editItem("undo:")->isEnabled());
    EXPECT_TRUE(editItem("redo:")->isEnabled());

    // Another content has nothing of that repository to undo.
    controller->showBookmarks();
    drainMainQueue();
    // The redo is still registered with the repository; it is the window that no longer shows that
    // repository, so the item loses its step and its name.
    EXPECT_FALSE(editItem("redo:")->isEnabled());
    EXPECT_EQ(editItem("redo:")->text(), "Redo");
}

TEST_F(MainWindowTest, aRepositorysUUIDOpensItsFolderInTheFileManagerOrTheTerminalWhateverTheWindowShows)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto repository = makeRecord(QStringLiteral("shop"));
    // This window never shows the repository, so the folder can only be found by the UUID.
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    QList<std::pair<VLOpenFileController::Opening, QList<QUrl>>> launched;
    // Takes the place of what would start other programs, and records each request instead.
    VLOpenFileController::sharedController().setLauncher(
        [&](VLOpenFileController::Opening opening, const QList<QUrl>& fileURLs, const QString&) {
            launched.append({opening, fileURLs});
        });
    controller->openInFinderForRepositoryWithUUID(repository->uuid());
    controller->openInTerminalForRepositoryWithUUID(repository->uuid());
    // An unknown UUID must launch nothing, which the count of two below shows.
    controller->openInFinderForRepositoryWithUUID(QStringLiteral("no-such-uuid"));
    // Taken away before the checks, as a failed ASSERT leaves the test at once and the launcher
    // refers to the local list.
    VLOpenFileController::sharedController().setLauncher({});
    ASSERT_EQ(launched.size(), 2);
    EXPECT_EQ(launched[0].first, VLOpenFileController::Opening::FileManager);
    EXPECT_EQ(launched[0].second, QList<QUrl>{repository->fileURL()});
    EXPECT_EQ(launched[1].first, VLOpenFileController::Opening::Terminal);
    EXPECT_EQ(launched[1].second, QList<QUrl>{repository->fileURL()});
}

TEST_F(MainWindowTest, sixteenRepositoriesKeepFifteenContainersAndADroppedOneComesBackFreshAndUpToDate)
{
    QList<std::shared_ptr<VLGitRepository>> repositories;
    // Sixteen repositories, repo0 to repo15, one more than the window keeps containers for.
    for (int index = 0; index < 16; ++index) {
        const QString name = QStringLiteral("repo%1").arg(index);
        folders.makeRepository(name);
        repositories.append(makeRecord(name));
    }
    // Shows repo0; the loop below shows the other fifteen in turn, which makes repo0 the one shown
    // longest ago.
    const auto controller = openWindow(repositories.first());
    VLMainContentViewController& content = controller->mainContentViewController();
    for (const auto& repository : repositories.mid(1)) {
        controller->showRepository(repository);
        drainMainQueue();
    }
    EXPECT_EQ(content.cachedRepositoryContainers().size(), 15);
    // value(1) gives an empty string when there is no second item, so a short path fails the check
    // instead of reading past the end. Only the beginning is compared, since the branch follows
    // the name.
    EXPECT_TRUE(pathTitles(*controller).value(1).startsWith("repo15"))
        << pathTitles(*controller).join("|").toStdString();

    // The first one's container went; a change to its repository must reach no stale view.
    folders.git({QStringLiteral("branch"), QStringLiteral("topic")}, QStringLiteral("repo0"));
    // Set by the reload's completion, which may come after several turns of the queue. The
    // repository is changed and reloaded while its container is gone.
    bool reloaded = false;
    VLGitRepositoryController::sharedControllerForRepository(repositories.first())
        ->reloadWithOptions(VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    drainMainQueue();
    controller->showRepository(repositories.first());
    drainMainQueue();
    // Still fifteen: the fresh container for repo0 took the place of another one.
    EXPECT_EQ(content.cachedRepositoryContainers().size(), 15);
    // None of the other fifteen names begins with "repo0", so the prefix is enough. It would not
    // be for repo1, which repo10 to repo15 also begin with.
    EXPECT_TRUE(pathTitles(*controller).value(1).startsWith("repo0"))
        << pathTitles(*controller).join("|").toStdString();
    EXPECT_EQ(detailTitle(*controller), "Working Copy") << "a fresh container opens on the first view";
}

// Until no git runs are left, over a few turns of the main queue (a run's end may start another).
bool waitForQuietRepositoryQueue()
{
    // Counts the looks in a row that found no run. Operation counts of 0, 0, 1, 0, 0, 0 give 1, 2,
    // 0, 1, 2, 3, so a run that starts late makes the count begin again.
    int quiet = 0;
    return pumpMainQueueUntil([&] {
        quiet = VLGitRepositoryQueue::sharedGitRepositoryQueue().operationCount() == 0 ? quiet + 1 : 0;
        return quiet >= 3;
    });
}

// A repository every git command refuses (its config broken in an editor) alerts once when the user
// comes back to its window; the alert's closing is no coming back, so the same failing reload does
// not alert again, and again, as each alert closes.
TEST_F(MainWindowTest, aReloadThatFailsOnComingBackAlertsOnceAndNotAgainAsItsAlertCloses)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto controller = openWindow(makeRecord(QStringLiteral("shop")));
    QWidget* window = controller->window();
    // The window's first loads end before git refuses: under load they fail and alert too.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(waitForQuietRepositoryQueue());
    // Counts the errors presented, and names the window as the one an alert attaches to.
    const auto presenter = std::make_shared<CountingGitErrorPresenter>(
        [window](const std::shared_ptr<VLGitRepository>&) -> QWidget* { return window; });
    VLGitActionController::setPresenter(presenter);
    // Puts the presenter back however the test ends, also when an ASSERT leaves it early; the
    // presenter is shared, so later tests would otherwise report to this one.
    const auto restorePresenter = qScopeGuard([] { VLGitActionController::setPresenter(nullptr); });
    QFile config(folders.path(QStringLiteral("shop/.git/config")));
    ASSERT_TRUE(config.open(QIODevice::Append));
    // The section header lacks its closing bracket, so git cannot parse the file and refuses each
    // command in this repository. The lines before it stay as they were.
    config.write("[broken\n");
    config.close();

    ASSERT_TRUE(comeBackTo(window));
    // The alert comes only when the reload has run and failed, some turns of the queue after the
    // window became active.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return KDAttachedSheet(window) != nullptr; }));
    QDialog* alert = KDAttachedSheet(window);
    // The alert has to be the active window, so that closing it hands the activation back. That
    // return is the one which must not count as the user coming back.
    alert->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(alert));
    EXPECT_EQ(presenter->presented, 1);

    alert->reject();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // A reload started here would have alerted well within this wait.
    pumpMainQueueUntil([&] { return presenter->presented > 1; }, 5000);
    // The result of the wait above is not used: it ends early on a second alert and runs to its
    // limit without one, and this count tells the two apart.
    EXPECT_EQ(presenter->presented, 1);
    EXPECT_EQ(KDAttachedSheet(window), nullptr);
}

// A ~/.gitconfig git cannot parse fails every reload of every repository. The Git Config pane and the
// working copy's banner say so in git's words: coming back to a window alerts nothing, a Refresh the
// user asks for does.
TEST_F(MainWindowTest, aUserConfigurationGitCannotParseAlertsNothingOnComingBackButOnRefresh)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto repository = makeRecord(QStringLiteral("shop"));
    const auto controller = openWindow(repository);
    QWidget* window = controller->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(waitForQuietRepositoryQueue());
    const auto presenter = std::make_shared<CountingGitErrorPresenter>(
        [window](const std::shared_ptr<VLGitRepository>&) -> QWidget* { return window; });
    VLGitActionController::setPresenter(presenter);
    const auto restorePresenter = qScopeGuard([] { VLGitActionController::setPresenter(nullptr); });
    // Made after the first loads have ended, so that they read a good configuration, and held as a
    // local until the test ends.
    const UnparsableGlobalGitConfig brokenGlobal;
    ASSERT_TRUE(brokenGlobal.isBroken());

    ASSERT_TRUE(comeBackTo(window));
    // Lets the reload caused by coming back start before the queue is watched; a queue that has
    // not begun its work looks as quiet as one that has finished.
    drainMainQueue();
    ASSERT_TRUE(waitForQuietRepositoryQueue());
    drainMainQueue();
    // Checked once the git runs are over, so that a late failure would have been counted.
    EXPECT_EQ(presenter->presented, 0);
    EXPECT_EQ(KDAttachedSheet(window), nullptr);

    // Stands for the user's Refresh: the same failure as before, this time asked for, so it has to
    // be reported.
    VLGitRepositoryController::sharedControllerForRepository(repository)->reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return presenter->presented > 0; }));
    // Waiting for the remaining runs gives a second alert the time to show, which makes the count
    // of one below mean something.
    ASSERT_TRUE(waitForQuietRepositoryQueue());
    drainMainQueue();
    EXPECT_EQ(presenter->presented, 1);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return KDAttachedSheet(window) != nullptr; }));
    QStringList said;
    for (const QLabel* label : KDAttachedSheet(window)->findChildren<QLabel*>())
        said.append(label->text());
    // Words from git's own message, so the alert passes on the cause and not merely that the
    // reload failed.
    EXPECT_TRUE(said.join('\n').contains("bad config line")) << said.join('\n').toStdString();
}
