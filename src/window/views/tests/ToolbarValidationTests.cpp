/*
 * Opens main windows through the shared window manager and checks their toolbars: which items
 * stand on them, when items are enabled, how a customisation is edited, saved and passed on to
 * other windows, and how the images are drawn. A typical step changes a window, the model or the
 * defaults, drains the main queue so that queued updates run, and then reads the toolbar. Windows,
 * the saved toolbar, registered factories and the palette are shared beyond one test, so TearDown
 * or the test itself puts them back.
 */
#include "Appearances.h"
#include "KDResponderChain.h"
#include "KDSheet.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "SheetPlacement.h"
#include "UserDefaults.h"
#include "VLGitActionSenderValidator.h"
#include "VLGitCloneActivity.h"
#include "VLGitCloneNotificationManager.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLMenuGenerator.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryViewController.h"
#include "VLToolbar.h"
#include "VLToolbarController.h"
#include "VLToolbarCustomizationDialog.h"
#include "VLToolbarItem.h"
#include "VLTransferInitializer.h"
#include "VLUndoController.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <QAction>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>
#include <functional>

namespace {

// Owns the window of the tests that go through showTheCustomisation(), and clears the shared
// manager's windows after each test, including those that a test kept in its own locals.
class ToolbarValidationTest : public ModelFixture {
protected:
    // A new window, shown, with its toolbar's customisation sheet on screen.
    void showTheCustomisation(VLToolbarCustomizationDialog** dialog)
    {
        // Kept in the member and not in a local, since the sheet handed back through dialog is
        // attached to this window and is used after the helper has returned.
        window = VLMainWindowControllerManager::sharedManager().createWindowController();
        window->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        drainMainQueue();
        window->toolbarController().customizeToolbar();
        *dialog = qobject_cast<VLToolbarCustomizationDialog*>(KDAttachedSheet(window->window()));
        // A failed ASSERT leaves just this helper and not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE before they touch the dialog.
        ASSERT_TRUE(*dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(*dialog));
    }
    void TearDown() override
    {
        // The fixture's own reference goes first, then the manager's. The queue is drained before
        // ModelFixture::TearDown(), so that work queued by the closing windows runs while the
        // fixture is still set up.
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    std::shared_ptr<VLMainWindowController> window;
};

} // namespace

TEST_F(ToolbarValidationTest, optionSwitchesToTheQuickCommandsAndAnItemIsEnabledOnlyWhenItsCommandIsAnswered)
{
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    drainMainQueue();
    VLToolbarController& toolbar = controller->toolbarController();
    toolbar.enableToolbar();
    VLToolbarItem* fetch = toolbar.toolbarItem(QStringLiteral("VLToolbarItemIdentifierFetch"));
    VLToolbarItem* refresh = toolbar.toolbarItem(QStringLiteral("VLToolbarItemIdentifierRefresh"));

    // The repositories manager answers no repository command.
    toolbar.validateVisibleItems();
    EXPECT_FALSE(refresh->isEnabled());
    // Shows that the toolbar is not disabled as a whole: in the same state, an item whose command
    // is answered stays enabled.
    EXPECT_TRUE(toolbar.toolbarItem(QStringLiteral("VLToolbarItemIdentifierBookmarks"))->isEnabled());

    folders.makeRepository(QStringLiteral("shop"));
    controller->showRepository(makeRecord(QStringLiteral("shop")));
    drainMainQueue();
    toolbar.validateVisibleItems();
    EXPECT_TRUE(refresh->isEnabled());
    // An item's objectName is the command it sends, so reading it tells whether the default or the
    // quick command is in force.
    EXPECT_EQ(fetch->objectName(), "fetch:");

    // The key handlers are called directly, without a key event, and swap the command before they
    // return: no validation and no drain of the queue stands between the call and the check.
    toolbar.alternateKeyDown(nullptr);
    EXPECT_EQ(fetch->objectName(), "quickFetch:");
    EXPECT_EQ(fetch->toolTip(), "Quick Fetch: Immediately fetches remotes");
    toolbar.alternateKeyUp(nullptr);
    EXPECT_EQ(fetch->objectName(), "fetch:");

    // Disabling while Option is held goes back to the default commands.
    toolbar.alternateKeyDown(nullptr);
    toolbar.disableToolbar();
    EXPECT_EQ(fetch->objectName(), "fetch:");
}

TEST_F(ToolbarValidationTest, blameIsDisabledWithoutACommitToBlameAt)
{
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showRepository(makeRepositoryRecord(RepositoryState::NoCommits));
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    drainMainQueue();
    QAction blame;
    blame.setObjectName(QStringLiteral("blame:"));
    // Names a file to blame, so that what is left to turn the command down is the lack of a commit
    // and not the lack of a path.
    blame.setData(QVariantMap{{QStringLiteral("filePaths"), QStringList{QStringLiteral("file.txt")}}});
    // The repository view does have a handler for the command, so the refusal that follows comes
    // from validation. The unknown command further down covers the other reason, a missing
    // handler.
    EXPECT_TRUE(controller->mainContentViewController().repositoryViewController()->respondsToAction(
        QStringLiteral("blame:")));
    EXPECT_FALSE(KDResponderChain::validateItem(&blame, controller->window()));
    // Without a handler anywhere in the chain an item is disabled too.
    QAction unknown;
    unknown.setObjectName(QStringLiteral("gitLFSRemoveTrackedFiles:"));
    EXPECT_FALSE(KDResponderChain::validateItem(&unknown, controller->window()));
}

TEST_F(ToolbarValidationTest, theCustomisedToolbarIsSavedUnderItsIdentifierAndComesBackInTheNextWindow)
{
    const QString key = QStringLiteral("MainWindowToolbar.BigSur");
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    drainMainQueue();
    // The test starts from the default list, which needs the defaults to hold no toolbar saved
    // earlier under the key.
    ASSERT_EQ(controller->toolbar()->itemIdentifiers(), VLToolbarController::defaultItemIdentifiers());

    // The user hides Refresh and moves Search to the top, from the toolbar's context menu.
    controller->toolbarController().customizeToolbar();
    auto* dialog = qobject_cast<VLToolbarCustomizationDialog*>(KDAttachedSheet(controller->window()));
    ASSERT_TRUE(dialog);
    QListWidget* list = dialog->listWidget();
    for (int row = 0; row < list->count(); ++row) {
        // A row carries its item's identifier in Qt::UserRole. Its check state says whether the
        // item stands on the toolbar, and the order of the rows gives the order of the items.
        const QString identifier = list->item(row)->data(Qt::UserRole).toString();
        if (identifier == "VLToolbarItemIdentifierRefresh")
            list->item(row)->setCheckState(Qt::Unchecked);
        if (identifier == "VLToolbarItemIdentifierSearch")
            list->setCurrentRow(row);
    }
    // A click moves the current row up by one place and keeps it current, so Search ends in row 0
    // and the loop stops there.
    while (list->currentRow() > 0)
        QTest::mouseClick(dialog->findChild<QPushButton*>("moveUp"), Qt::LeftButton);
    dialog->accept();
    // Read with no drain of the queue in between: accept() has applied the list to the toolbar and
    // saved it by the time it returns.
    const QStringList customised = controller->toolbar()->itemIdentifiers();
    EXPECT_EQ(customised.first(), "VLToolbarItemIdentifierSearch");
    EXPECT_FALSE(customised.contains("VLToolbarItemIdentifierRefresh"));
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringListForKey(key), customised);
    // A window created afterwards must take its items from the saved list and not from the
    // defaults.
    EXPECT_EQ(
        VLMainWindowControllerManager::sharedManager().createWindowController()->toolbar()->itemIdentifiers(),
        customised);

    // A saved configuration is outside input: what is no longer offered goes, items stand once.
    UserDefaults::standardUserDefaults().setValue(
        key, QStringList{"VLToolbarItemIdentifierRefresh", "no such item", "VLToolbarItemIdentifierRefresh",
                         "NSToolbarSpaceItem", "NSToolbarSpaceItem", "VLToolbarItemIdentifierClone"});
    // The second Refresh and the unknown name are dropped, while the space item may stand twice.
    // Clone goes as well: it is placed by whether clones are stored and is not part of what
    // customisation offers.
    EXPECT_EQ(
        VLMainWindowControllerManager::sharedManager().createWindowController()->toolbar()->itemIdentifiers(),
        (QStringList{"VLToolbarItemIdentifierRefresh", "NSToolbarSpaceItem", "NSToolbarSpaceItem"}));
    // Going back to the default list removes the key instead of saving that list, and so leaves no
    // customisation behind for the tests that follow.
    controller->toolbarController().setItemIdentifiers(VLToolbarController::defaultItemIdentifiers());
    EXPECT_FALSE(UserDefaults::standardUserDefaults().contains(key));
}

// A customisation made in one window shows at once in the others: they kept the old toolbar until
// they were opened again.
TEST_F(ToolbarValidationTest, aToolbarCustomisedInOneWindowChangesInTheOtherWindowsAtOnce)
{
    auto& windows = VLMainWindowControllerManager::sharedManager();
    const auto first = windows.createWindowController();
    const auto second = windows.createWindowController();
    first->showWindow();
    second->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second->window()));
    drainMainQueue();
    QStringList everything = VLToolbarController::offeredItemIdentifiers();
    first->toolbarController().setItemIdentifiers(everything);
    drainMainQueue();
    EXPECT_EQ(first->toolbar()->itemIdentifiers(), everything);
    EXPECT_EQ(second->toolbar()->itemIdentifiers(), everything);
    // The way back starts in the second window, so the change is seen to travel in both
    // directions. Setting the default list also clears the saved one.
    second->toolbarController().setItemIdentifiers(VLToolbarController::defaultItemIdentifiers());
    drainMainQueue();
    EXPECT_EQ(first->toolbar()->itemIdentifiers(), VLToolbarController::defaultItemIdentifiers());
}

// The customisation hangs from the top of the window as its other sheets, and names itself there,
// where no window title shows; cancelled, it leaves the toolbar as it was.
TEST_F(ToolbarValidationTest, theCustomisationIsASheetThatNamesItselfAndCancelChangesNothing)
{
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    drainMainQueue();
    const QStringList before = controller->toolbar()->itemIdentifiers();
    controller->toolbarController().customizeToolbar();
    // Looks the dialog up as the sheet attached to the window, so a customisation opened as a
    // window of its own would fail here.
    auto* dialog = qobject_cast<VLToolbarCustomizationDialog*>(KDAttachedSheet(controller->window()));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(hangsFromTheTopOfItsWindow(dialog));
    const auto* title = dialog->findChild<QLabel*>(QStringLiteral("messageTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("Customize Toolbar"));
    // Gives reject() a change to throw away; without one, an unchanged toolbar would say nothing
    // about cancelling.
    dialog->listWidget()->item(0)->setCheckState(Qt::Unchecked);
    dialog->reject();
    EXPECT_EQ(controller->toolbar()->itemIdentifiers(), before);
}

// The list shows its rows whole and as many as the screen leaves room for, the sheet on the screen:
// the last row it shows, cut through at the bottom, read as the list's end. Also run on a usual screen.
TEST_F(ToolbarValidationTest, theCustomisationListShowsItsRowsWholeAsManyAsTheScreenHasRoomFor)
{
    VLToolbarCustomizationDialog* dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(showTheCustomisation(&dialog));
    QListWidget* list = dialog->listWidget();
    const QRect viewport = list->viewport()->rect();
    int shown = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        // Rows outside the viewport are skipped, but one that overlaps it at all must lie wholly
        // inside. With a viewport 100 pixels high and rows of 30, the fourth row would reach from
        // 90 to 119 and fail.
        if (!rect.intersects(viewport))
            continue;
        ++shown;
        EXPECT_TRUE(viewport.contains(rect)) << "row " << row << " “" << list->item(row)->text().toStdString()
                                             << "” is cut";
    }
    const QRect screen = dialog->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()));
    // Rows may be left out only when the screen has no room for another. On a screen 700 pixels
    // high with rows of 30, a sheet of 680 passes, as one more row would make 710; a sheet of 660
    // fails, as 690 would still fit.
    if (shown < list->count()) {
        EXPECT_GT(dialog->frameGeometry().height() + list->sizeHintForRow(0), screen.height())
            << shown << " of " << list->count() << " rows shown, room for one more";
    }
    dialog->reject();
}

// The customisation's rows stand apart, their check boxes clear of the next row's, and the title,
// the list and the buttons have room between them; rows as tall as their text crowded the list.
TEST_F(ToolbarValidationTest, theCustomisationsRowsAndPartsHaveRoomBetweenThem)
{
    VLToolbarCustomizationDialog* dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(showTheCustomisation(&dialog));
    QListWidget* list = dialog->listWidget();
    // Distances are measured in heights of the list's font, so that the check holds at other font
    // sizes. With a line of 18 pixels a row needs at least 24, and the gap between title and list
    // at least 9.
    const int line = list->fontMetrics().height();
    for (int row = 0; row < list->count(); ++row)
        EXPECT_GE(list->visualItemRect(list->item(row)).height(), line * 4 / 3)
            << "row " << row << " “" << list->item(row)->text().toStdString() << "”";
    const auto* title = dialog->findChild<QLabel*>(QStringLiteral("messageTitle"));
    ASSERT_TRUE(title);
    EXPECT_GE(list->geometry().top() - title->geometry().bottom(), line / 2);
    // The widest row must fit beside a vertical scroll bar, whether or not the bar is shown at the
    // moment, so that a list that scrolls does not cover the ends of its texts.
    EXPECT_GE(list->width(), list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width());
    dialog->reject();
}

// A window closed while its customisation is open takes the sheet with it; what was changed in the
// sheet is never applied nor saved.
TEST_F(ToolbarValidationTest, aWindowClosedWithItsCustomisationOpenGoesAndItsToolbarStaysAsSaved)
{
    auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    drainMainQueue();
    controller->toolbarController().customizeToolbar();
    // A QPointer turns null when its object is destroyed, so the wait below can watch the sheet
    // and the window without owning them or reading freed memory.
    const QPointer<QDialog> dialog = KDAttachedSheet(controller->window());
    ASSERT_TRUE(dialog);
    // The change that must be lost: neither the saved toolbar nor a new window may show it.
    dialog->findChild<QListWidget*>(QStringLiteral("toolbarItems"))->item(0)->setCheckState(Qt::Unchecked);
    const QPointer<QWidget> window = controller->window();
    window->close();
    // Gives up the test's own reference, which would otherwise keep the controller alive while the
    // test waits for its window to go.
    controller.reset();
    // Both have to be destroyed and not merely hidden. That may happen in a later turn of the
    // event loop, hence the wait instead of a direct check.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !window && !dialog; }));
    drainMainQueue();
    EXPECT_FALSE(UserDefaults::standardUserDefaults().contains(QStringLiteral("MainWindowToolbar.BigSur")));
    // The closed window's toolbar is gone, so the outcome is read from a new window, which takes
    // whatever was saved.
    EXPECT_EQ(
        VLMainWindowControllerManager::sharedManager().createWindowController()->toolbar()->itemIdentifiers(),
        VLToolbarController::defaultItemIdentifiers());
}

// Each window's customisation is a sheet of its own: OK in one window changes its toolbar at once,
// while another window's customisation is still open.
TEST_F(ToolbarValidationTest, okInOneWindowsCustomisationTakesEffectWhileAnotherWindowsIsOpen)
{
    const auto first = VLMainWindowControllerManager::sharedManager().createWindowController();
    first->showRepository(makeRecord(QStringLiteral("shop")));
    first->showWindow();
    const auto second = VLMainWindowControllerManager::sharedManager().createWindowController();
    second->showRepository(makeRecord(QStringLiteral("depot")));
    second->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first->window()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second->window()));
    drainMainQueue();
    // Runs on leaving the test, also when an ASSERT returns early, so that the toolbar saved by
    // the OK click does not reach later tests.
    const auto restore = qScopeGuard(
        [&] { first->toolbarController().setItemIdentifiers(VLToolbarController::defaultItemIdentifiers()); });

    // Each step is queued before the sheet it follows opens, so that a sheet that ran an event loop
    // of its own would meet it inside that loop.
    QStringList firstToolbarAfterOK;
    // Set as the last act of the inner step. A failed ASSERT there leaves just the lambda, so the
    // flag stays false and the wait at the end fails as well.
    bool done = false;
    // Once the first sheet is open, the outer step runs and opens the second. The inner step,
    // started just before that, then clicks OK in the first sheet while the second is still open.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto* dialog = first->window()->findChild<VLToolbarCustomizationDialog*>();
            ASSERT_TRUE(dialog);
            QListWidget* list = dialog->listWidget();
            for (int row = 0; row < list->count(); ++row) {
                if (list->item(row)->data(Qt::UserRole).toString() == "VLToolbarItemIdentifierRefresh")
                    list->item(row)->setCheckState(Qt::Unchecked);
            }
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            // Read in the same step as the click and before the second sheet is closed, which is
            // what shows that OK did not wait for the other window.
            firstToolbarAfterOK = first->toolbar()->itemIdentifiers();
            if (auto* other = second->window()->findChild<VLToolbarCustomizationDialog*>())
                other->reject();
            done = true;
        });
        second->toolbarController().customizeToolbar();
    });
    first->toolbarController().customizeToolbar();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }));
    // An empty list would lack Refresh too, so this tells a toolbar that lost the item from one
    // that was never read.
    EXPECT_FALSE(firstToolbarAfterOK.isEmpty());
    EXPECT_FALSE(firstToolbarAfterOK.contains("VLToolbarItemIdentifierRefresh"));
}

TEST_F(ToolbarValidationTest,
       theParentItemStandsFirstForASubmoduleAndTheCloneItemBeforeSearchWhileClonesAreStored)
{
    const auto superproject = makeRepositoryRecord(RepositoryState::Submodule, QStringLiteral("super"));
    folders.makeRepository(QStringLiteral("sub"));
    const auto submodule = makeRecord(QStringLiteral("sub"));
    // The parent item depends on this relation, so it is set and saved before the window shows the
    // submodule.
    submodule->setParentRepository(superproject);
    ASSERT_TRUE(mainContext().save(nullptr));
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showRepository(submodule);
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    drainMainQueue();
    VLToolbarController& toolbar = controller->toolbarController();
    ASSERT_EQ(controller->toolbar()->itemIdentifiers().first(), "VLToolbarItemIdentifierParentRepository");

    // The click below needs an enabled button, so the toolbar is enabled and validated first.
    toolbar.enableToolbar();
    toolbar.validateVisibleItems();
    VLToolbarItem* parent = toolbar.toolbarItem(QStringLiteral("VLToolbarItemIdentifierParentRepository"));
    ASSERT_TRUE(parent->isEnabled());
    QTest::mouseClick(controller->toolbar()->widgetForItem(parent), Qt::LeftButton);
    drainMainQueue();
    EXPECT_EQ(controller->repository(), superproject);
    // The window now shows the superproject, for which no parent was set, so the item leaves the
    // toolbar again.
    EXPECT_NE(controller->toolbar()->itemIdentifiers().first(), "VLToolbarItemIdentifierParentRepository");

    // A clone activity without status or repository is enough, since what counts for the item is
    // that a clone is stored.
    mainContext().insert<VLGitCloneActivity>();
    ASSERT_TRUE(mainContext().save(nullptr));
    toolbar.updateCloneToolbarItemVisibility();
    // Counted away from the main thread: the item comes once counted.
    const auto lastTwo = [&] {
        const QStringList identifiers = controller->toolbar()->itemIdentifiers();
        // With fewer than two items the difference is negative, and max() holds the start at 0:
        // one item gives 1 - 2 = -1, which becomes 0.
        return identifiers.mid(std::max<qsizetype>(0, identifiers.size() - 2));
    };
    // value(0) gives an empty string for an empty list, where an index would be out of range, so
    // the wait may look at the toolbar in whatever state it is.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return lastTwo().value(0) == "VLToolbarItemIdentifierClone"; }));
    EXPECT_EQ(lastTwo(), (QStringList{"VLToolbarItemIdentifierClone", "VLToolbarItemIdentifierSearch"}));
    // The rebuilt toolbar still lays out its one search field, after the clone button.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A wider window forces a new layout once the deferred deletions have run. A search field
    // deleted along with the replaced toolbar parts would be missed by the checks that follow.
    controller->window()->resize(controller->window()->size() + QSize(40, 0));
    drainMainQueue();
    QLineEdit* search = controller->searchField();
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->parentWidget(), controller->toolbar());
    const QRect clone =
        controller->toolbar()
            ->widgetForItem(toolbar.toolbarItem(QStringLiteral("VLToolbarItemIdentifierClone")))
            ->geometry();
    EXPECT_GT(search->geometry().left(), clone.right());
    EXPECT_LE(search->geometry().height(), controller->toolbar()->height());
}

// The clone item is counted away from the main thread; a window opened later starts with it as it
// was last counted, so that its first frame already holds it and the items to its right stay put.
TEST_F(ToolbarValidationTest, aNewWindowsFirstToolbarHasTheCloneItemAsLastCounted)
{
    const auto hasCloneItem = [](VLMainWindowController& controller) {
        return controller.toolbar()->itemIdentifiers().contains(QLatin1String(VLToolbarCloneItemIdentifier));
    };
    const auto clone = mainContext().insert<VLGitCloneActivity>();
    ASSERT_TRUE(mainContext().save(nullptr));
    for (const bool clonesAreStored : {true, false}) {
        SCOPED_TRACE(clonesAreStored ? "clones stored" : "none stored");
        const auto counting = VLMainWindowControllerManager::sharedManager().createWindowController();
        counting->showWindow();
        counting->toolbarController().enableToolbar();
        // Waits until this window's own count has come in, as the next window takes over its
        // result. In the second round the window starts with the item, as last counted, and loses
        // it when the new count finds no clone.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return hasCloneItem(*counting) == clonesAreStored; }));

        const auto next = VLMainWindowControllerManager::sharedManager().createWindowController();
        // Asked before the window is shown and before the queue runs again, so the answer can come
        // only from the remembered count.
        EXPECT_EQ(hasCloneItem(*next), clonesAreStored) << "before any count of its own";
        next->showWindow();
        EXPECT_EQ(hasCloneItem(*next), clonesAreStored);
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        drainMainQueue();
        if (clonesAreStored) {
            // Deleted at the end of the first round, so that the second counts a store without
            // clones. The rounds therefore have to run in the order true, false.
            mainContext().deleteObject(clone);
            ASSERT_TRUE(mainContext().save(nullptr));
        }
    }
}

// The dashboard's button of the view shown reads as chosen; a click on it keeps it so.
TEST_F(ToolbarValidationTest, theDashboardButtonOfTheShownViewIsChosen)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto shop = makeRecord(QStringLiteral("shop"));
    ASSERT_TRUE(mainContext().save(nullptr));
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showRepository(shop);
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    VLToolbarController& toolbar = controller->toolbarController();
    toolbar.enableToolbar();
    // Gives null when the item's widget is not a tool button; the ASSERT after the two lookups
    // stops the test before such a pointer is used.
    const auto button = [&](const char* identifier) {
        return qobject_cast<QToolButton*>(
            controller->toolbar()->widgetForItem(toolbar.toolbarItem(QString::fromLatin1(identifier))));
    };
    QToolButton* services = button("VLToolbarItemIdentifierServices");
    QToolButton* bookmarks = button("VLToolbarItemIdentifierBookmarks");
    ASSERT_TRUE(services && bookmarks);
    // The steps run in order on one window, each from the view the last one left. The manager is
    // clicked twice because a checkable button flips its own state on a click: the second click
    // would leave it unchosen if nothing set it again.
    const struct {
        const char* step;
        std::function<void()> act;
        bool servicesChosen;
        bool bookmarksChosen;
    } steps[] = {
        {"a repository", [] {}, false, false},
        {"the repositories manager", [&] { QTest::mouseClick(bookmarks, Qt::LeftButton); }, false, true},
        {"the manager clicked again", [&] { QTest::mouseClick(bookmarks, Qt::LeftButton); }, false, true},
        {"the services", [&] { QTest::mouseClick(services, Qt::LeftButton); }, true, false},
        {"the repository again", [&] { controller->showRepository(shop); }, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        // The click or call is followed by a drain, so that updates it queued are done before the
        // buttons are read.
        drainMainQueue();
        EXPECT_EQ(services->isChecked(), step.servicesChosen);
        EXPECT_EQ(bookmarks->isChecked(), step.bookmarksChosen);
    }
}

// The git-flow item offers its menu where the window shows the repository itself: neither over a
// clone's progress nor on the page of a repository whose folder is gone. A clone that ends brings it.
TEST_F(ToolbarValidationTest, theGitFlowItemIsEnabledOnlyWhereTheRepositoryItselfShows)
{
    folders.makeRepository(QStringLiteral("shop"));
    folders.makeRepository(QStringLiteral("cloned"));
    const auto shop = makeRecord(QStringLiteral("shop"));
    // No folder is made for this record and it is marked invalid, which brings up the page for a
    // repository whose folder is gone.
    const auto gone = makeRecord(QStringLiteral("gone"));
    gone->setValid(false);
    const auto cloned = makeRecord(QStringLiteral("cloned"));
    const auto clone = mainContext().insert<VLGitCloneActivity>();
    clone->setStatus(VLGitCloneActivityStatus::Active);
    clone->setRepository(cloned);
    ASSERT_TRUE(mainContext().save(nullptr));
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    // The pointer is used until the end of the test, so the item has to stay the same object while
    // the window changes from one repository to another.
    const VLToolbarItem* gitFlow =
        controller->toolbarController().toolbarItem(QStringLiteral("VLToolbarItemIdentifierGitFlow"));
    // shop stands first and last: the item must not only go off for the missing folder and the
    // running clone but also come back afterwards.
    const struct {
        std::shared_ptr<VLGitRepository> repository;
        bool enabled;
    } cases[] = {{shop, true}, {gone, false}, {cloned, false}, {shop, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repository->name().toStdString());
        controller->showRepository(c.repository);
        drainMainQueue();
        EXPECT_EQ(gitFlow->isEnabled(), c.enabled);
    }

    controller->showRepository(cloned);
    drainMainQueue();
    ASSERT_FALSE(gitFlow->isEnabled());
    // The status is saved before the notification is posted, so that whoever answers it reads a
    // finished clone. The window is not told to show the repository again: the item has to follow
    // the notification alone.
    clone->setStatus(VLGitCloneActivityStatus::Finished);
    ASSERT_TRUE(mainContext().save(nullptr));
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLGitCloneActivitiesDidUpdateNotification));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return gitFlow->isEnabled(); }));
}

namespace {

// A command group's validator as its area makes one: it knows some commands and answers fixed.
class FixedValidator : public VLGitActionSenderValidator {
public:
    FixedValidator(const std::shared_ptr<VLGitRepository>& repository, QStringList actions, bool answer)
        : VLGitActionSenderValidator(repository)
        , m_actions(std::move(actions))
        , m_answer(answer)
    {
    }

protected:
    void registerActions() override
    {
        // Commands outside m_actions stay unregistered, which leaves them to the next group's
        // validator. The lambda holds this, so it may be called only while the validator lives,
        // and m_answer is read at the time of the call.
        for (const QString& action : m_actions)
            registerAction(action, [this](QAction*) { return m_answer; });
    }

private:
    QStringList m_actions;
    bool m_answer;
};

// Two git-flow commands that no validator answers.
class FlowMenu : public VLMenuGenerator {
protected:
    void makeMenuItems() override
    {
        // The objectName is the command that validation looks up; the title has no part in that.
        addMenuItemWithTitle(QStringLiteral("Enable Git-Flow…"))
            ->setObjectName(QStringLiteral("enableGitFlow:"));
        addSeparatorMenuItem();
        addMenuItemWithTitle(QStringLiteral("Configure Git-Flow…"))
            ->setObjectName(QStringLiteral("configureGitFlow:"));
    }
};

} // namespace

TEST_F(ToolbarValidationTest, theCommandGroupsValidatorsDecideInTheirOrderAndTheGitFlowMenuComesFromItsArea)
{
    using Validators = VLRepositoryActionSenderValidators;
    // Registered out of order: the working-tree validator (7) decides only what the branch
    // validator (1) does not know.
    Validators::registerValidatorFactory(Validators::Group::WorkingTree, [](const auto& repository) {
        // Knows both commands and refuses them, so an enabled reload: below can only be the branch
        // validator's doing.
        return std::make_unique<FixedValidator>(repository, QStringList{"reload:", "createReport:"}, false);
    });
    Validators::registerValidatorFactory(Validators::Group::Branch, [](const auto& repository) {
        return std::make_unique<FixedValidator>(repository, QStringList{"reload:"}, true);
    });
    folders.makeRepository(QStringLiteral("shop"));
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showRepository(makeRecord(QStringLiteral("shop")));
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    drainMainQueue();
    VLRepositoryViewController* repositoryView =
        controller->mainContentViewController().repositoryViewController();
    QAction reload, report;
    reload.setObjectName(QStringLiteral("reload:"));
    report.setObjectName(QStringLiteral("createReport:"));
    // Both validators know reload: and disagree; the branch group is asked first and its true
    // stands. createReport: is unknown to it, so the working-tree group's false decides.
    EXPECT_TRUE(repositoryView->validateUserInterfaceItem(&reload));
    EXPECT_FALSE(repositoryView->validateUserInterfaceItem(&report));
    // Factories are registered for the class and not for this window, so they are taken out again
    // before they can reach other tests.
    Validators::unregisterValidatorFactory(Validators::Group::Branch);
    Validators::unregisterValidatorFactory(Validators::Group::WorkingTree);

    // Without its area the git-flow menu is empty; with a generator, opened twice, it lists the
    // generated commands once, each disabled while nobody answers it.
    VLToolbarController& toolbar = controller->toolbarController();
    toolbar.updateGitFlowMenu();
    EXPECT_TRUE(toolbar.gitFlowMenu()->actions().isEmpty());
    VLToolbarController::setGitFlowMenuGeneratorFactory(
        [](const auto&) { return std::make_unique<FlowMenu>(); });
    // An empty factory takes the generator away when the test ends, so menus opened in later tests
    // do not list these commands.
    const auto removeFactory = qScopeGuard([] { VLToolbarController::setGitFlowMenuGeneratorFactory({}); });
    toolbar.updateGitFlowMenu();
    toolbar.updateGitFlowMenu();
    QStringList commands;
    for (QAction* item : toolbar.gitFlowMenu()->actions()) {
        // The separator carries no command and would otherwise put an empty name into the list
        // compared below.
        if (item->isSeparator())
            continue;
        commands << item->objectName();
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    }
    EXPECT_EQ(commands, QStringList({"enableGitFlow:", "configureGitFlow:"}));
}

TEST_F(ToolbarValidationTest, fetchPullAndPushFollowTheRemotesARepositoryReloadFinds)
{
    // A function-local static is initialised once, so the installs run a single time in the
    // process even when the test is repeated.
    static const bool installed = [] {
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        VLTransferInitializer::install();
        return true;
    }();
    (void)installed;
    folders.makeRepository(QStringLiteral("shop"));
    // A bare repository on the local disk serves as the remote, so the push below needs no
    // network.
    const QString remote = folders.makeBareRepository();
    const auto record = makeRecord(QStringLiteral("shop"));
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showRepository(record);
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    VLToolbarController& toolbar = controller->toolbarController();
    toolbar.enableToolbar();
    // Starts a reload, waits up to 30 seconds for its completion and then drains the queue, so
    // that what the toolbar does in answer has run. The completion's error is not looked at: the
    // item states checked afterwards tell the outcome.
    const auto reload = [&] {
        bool reloaded = false;
        VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
            VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }, 30000));
        drainMainQueue();
    };
    reload();
    const QStringList transfers{"VLToolbarItemIdentifierFetch", "VLToolbarItemIdentifierPull",
                                "VLToolbarItemIdentifierPush"};
    // The first reload finds no remote, so the three items must be off. Without this starting
    // point the later check could pass on items that had been enabled all along.
    for (const QString& identifier : transfers)
        EXPECT_FALSE(toolbar.toolbarItem(identifier)->isEnabled()) << qPrintable(identifier);

    // A remote added outside Velto arrives with the next reload, with no click or focus change after it.
    folders.git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()}, "shop");
    // The option -u also records origin as the upstream of main, so the branch has somewhere to
    // pull from and push to, beyond the remote being there.
    folders.git({"push", "-q", "-u", "origin", "main"}, "shop");
    reload();
    for (const QString& identifier : transfers)
        EXPECT_TRUE(pumpMainQueueUntil([&] { return toolbar.toolbarItem(identifier)->isEnabled(); }))
            << qPrintable(identifier);
}

TEST_F(ToolbarValidationTest, everyToolbarItemShowsAnImageOfItsOwnInkedInTheButtonsTextColour)
{
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    // Every item customisation offers, on the toolbar at once.
    controller->toolbarController().setItemIdentifiers(VLToolbarController::offeredItemIdentifiers());
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    drainMainQueue();
    VLToolbar* toolbar = controller->toolbar();
    // Takes the picture from the button on the toolbar at the toolbar's icon size. An item whose
    // widget is not a tool button gives a null image, which the check over the map reports.
    const auto shownImage = [&](VLToolbarItem* item) {
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForItem(item));
        return button ? button->icon().pixmap(toolbar->iconSize()).toImage() : QImage();
    };
    // Keyed by label, so a second item with the same label replaces the first and the count
    // checked below is one of distinct labels.
    QMap<QString, QImage> images;
    for (VLToolbarItem* item : toolbar->visibleItems())
        images.insert(item->paletteLabel(), shownImage(item));
    // The situation's items stand on the toolbar only for a submodule or while clones are stored.
    for (const char* identifier : {VLToolbarParentRepositoryItemIdentifier, VLToolbarCloneItemIdentifier}) {
        VLToolbarItem* item = controller->toolbarController().toolbarItem(QString::fromLatin1(identifier));
        images.insert(item->paletteLabel(), item->icon().pixmap(toolbar->iconSize()).toImage());
    }
    // Keeps the comparison from passing on a nearly empty map.
    ASSERT_GE(images.size(), 20);
    // The inner loop starts after the outer position, so a pair is compared once: 20 images make
    // 190 comparisons.
    for (auto one = images.cbegin(); one != images.cend(); ++one) {
        EXPECT_FALSE(one->isNull()) << qPrintable(one.key());
        for (auto other = std::next(one); other != images.cend(); ++other)
            EXPECT_NE(*one, *other) << qPrintable(one.key()) << " and " << qPrintable(other.key());
    }

    // In a dark appearance the ink is the buttons' light text, drawn anew.
    const QPalette original = QApplication::palette();
    // The palette belongs to the whole application, so it is put back when the test ends, also
    // after a failure.
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(original); });
    QApplication::setPalette(Appearances::dark(original));
    VLToolbarItem* fetch =
        controller->toolbarController().toolbarItem(QStringLiteral("VLToolbarItemIdentifierFetch"));
    // Asked for again after the palette change, since the images gathered above were drawn in the
    // earlier ink.
    const QImage inked = shownImage(fetch).convertToFormat(QImage::Format_ARGB32);
    // Pixels at the edge of a stroke can be partly transparent. The one with the highest alpha
    // shows the ink at full strength, so its alpha and colour are what gets compared.
    QColor densest(Qt::transparent);
    for (int y = 0; y < inked.height(); ++y)
        for (int x = 0; x < inked.width(); ++x)
            if (inked.pixelColor(x, y).alpha() > densest.alpha())
                densest = inked.pixelColor(x, y);
    EXPECT_EQ(densest.alpha(), 255);
    EXPECT_EQ(densest.rgb(), QColor(235, 235, 235).rgb());
}

// A window's content may serve the main queue while it goes (its queues wait for their work): a
// validation of the toolbar and menus due then leaves the going window alone.
TEST_F(ToolbarValidationTest, aValidationDueWhileTheWindowGoesLeavesItAlone)
{
    auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    drainMainQueue();
    bool served = false;
    // A child object is destroyed along with the content controller. Its destroyed signal
    // therefore serves the event queue in the middle of the window's teardown, which is the moment
    // under test.
    QObject::connect(new QObject(&controller->mainContentViewController()), &QObject::destroyed, [&] {
        QCoreApplication::processEvents();
        served = true;
    });
    // Makes a validation due. The queue is deliberately not drained here, so that the validation
    // is still waiting when the teardown serves the queue.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLUndoControllerDidChangeNotification));
    // The manager's reference goes first, so that the reset() below drops the last one and the
    // destruction runs inside that call.
    VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
    const std::weak_ptr<VLMainWindowController> gone = controller;
    controller.reset();
    // An expired pointer shows that nothing else, the waiting validation included, kept the
    // controller alive.
    EXPECT_TRUE(gone.expired());
    // Without this the test would pass even if the queue had not been served during the teardown.
    EXPECT_TRUE(served);
}
