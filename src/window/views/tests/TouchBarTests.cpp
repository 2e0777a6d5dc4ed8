/*
 * Touch bar controllers and the strip that shows their items are tested here, partly on their own
 * and partly in a real window. The root controller supplies the application's items and a
 * repository controller those of the shown repository; the strip joins both into one list. An
 * invalidation travels from a controller to its delegate, which rebuilds the strips. The strip
 * reaches the root controller through a static pointer, so a test sets it before it creates a
 * window and the teardown clears it.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "UserDefaults.h"
#include "VLGitRepository.h"
#include "VLMainContentViewController.h"
#include "VLMainTouchBarController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositoryTouchBarController.h"
#include "VLRepositoryViewController.h"
#include "VLRootTouchBarController.h"
#include "VLSegmentedTouchBarItem.h"
#include "VLTouchBarStripView.h"

#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// The owner that can rebuild: the count shows whether an invalidation reached the delegate.
class RebuildsStrips : public VLTouchBarControllerDelegate {
public:
    int invalidations = 0;
    void touchBarControllerDidInvalidateTouchBar(VLTouchBarController&) override
    {
        ++invalidations;
        VLTouchBarStripView::rebuildAllStrips();
    }
};

class TouchBarTest : public ModelFixture {
protected:
    void TearDown() override
    {
        // The root controller was a local of the test body and is gone by now, so the pointer is
        // cleared before closing windows can make a strip ask it for items.
        VLTouchBarStripView::setRootTouchBarController(nullptr);
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        // Work queued by the closing runs here, while the fixture's model still exists.
        drainMainQueue();
        ModelFixture::TearDown();
    }

    // A larger minutesAgo means an older date: 10 becomes -600 seconds from now. The record is
    // saved before it is returned.
    std::shared_ptr<VLGitRepository> openedRepository(const QString& name, int minutesAgo)
    {
        folders.makeRepository(name);
        const auto repository = makeRecord(name);
        repository->setLastOpenedDate(QDateTime::currentDateTime().addSecs(-60 * minutesAgo));
        EXPECT_TRUE(mainContext().save(nullptr));
        return repository;
    }
};

// The argument fills the middle of the name: "QuickFetch" gives an identifier that ends in
// "Repository.QuickFetchItemIdentifier".
const QString Repository = QStringLiteral("com.kadrano.Velto2.TouchBar.Repository.%1ItemIdentifier");

} // namespace

TEST_F(TouchBarTest, aControllerKeepsItsBarAndItemsUntilAnOwnerThatCanRebuildInvalidatesThem)
{
    VLMainTouchBarController controller;
    const VLTouchBar* bar = &controller.touchBar();
    EXPECT_EQ(&controller.touchBar(), bar);
    EXPECT_EQ(bar->customizationIdentifier, "com.kadrano.Velto2.TouchBar.Main.CustomizationIdentifier");
    EXPECT_TRUE(bar->customizationAllowedItemIdentifiers.isEmpty());

    VLRepositoryTouchBarController repository(nullptr);
    VLTouchBarItem* fetch = repository.itemForIdentifier(Repository.arg("QuickFetch"));
    ASSERT_TRUE(fetch);
    EXPECT_EQ(repository.itemForIdentifier(Repository.arg("QuickFetch")), fetch);
    // The controller already holds this item, so adding it again must leave one entry, not two.
    repository.addTouchBarItem(fetch);
    EXPECT_EQ(repository.touchBarItems().size(), 1);
    EXPECT_FALSE(repository.itemForIdentifier(QStringLiteral("no such item")));

    repository.invalidateTouchBar(); // no delegate: nothing changes
    EXPECT_EQ(repository.touchBarItems().size(), 1);
    RebuildsStrips owner;
    repository.setDelegate(&owner);
    // Builds the bar first; otherwise hasTouchBar() could be false at the end without the
    // invalidation having dropped anything.
    repository.touchBar();
    repository.invalidateTouchBar();
    EXPECT_EQ(owner.invalidations, 1);
    EXPECT_TRUE(repository.touchBarItems().isEmpty());
    EXPECT_FALSE(repository.hasTouchBar());
}

TEST_F(TouchBarTest, theStripShowsTheApplicationsAndTheRepositorysItemsEachValidatedOnItsOwn)
{
    const auto shop = openedRepository(QStringLiteral("shop"), 1);
    VLRootTouchBarController root;
    RebuildsStrips owner;
    root.setDelegate(&owner);
    VLTouchBarStripView::setRootTouchBarController(&root);
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip), true);

    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showRepository(shop);
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    drainMainQueue();
    VLTouchBarStripView* strip = controller->touchBarStrip();
    EXPECT_TRUE(strip->isVisible());
    // The application's two items enclose the repository's three, which makes five in a fixed
    // order.
    EXPECT_EQ(strip->itemIdentifiers(),
              (QStringList{"com.kadrano.Velto2.TouchBar.Main.QuickOpenPopoverItemIdentifier",
                           Repository.arg("QuickFetch"), Repository.arg("ShowHEADBranch"),
                           Repository.arg("OpenInFinder"), "com.kadrano.Velto2.TouchBar.Main.CloneItemIdentifier"}));

    // The HEAD button is plain: always enabled, its target decides.
    VLRepositoryTouchBarController& bar =
        controller->mainContentViewController().repositoryViewController()->touchBarController();
    EXPECT_TRUE(bar.itemForIdentifier(Repository.arg("ShowHEADBranch"))->isEnabled());
    EXPECT_FALSE(root.itemForIdentifier("com.kadrano.Velto2.TouchBar.Main.CloneItemIdentifier")->isEnabled())
        << "nobody clones yet";
    // The strip's list above lacks this item, yet the controller still makes it when asked by
    // identifier.
    auto* remote = qobject_cast<VLSegmentedTouchBarItem*>(bar.itemForIdentifier(Repository.arg("RemoteAction")));
    ASSERT_TRUE(remote);
    remote->validate();
    EXPECT_EQ(remote->selectedSegment(), -1) << "momentary segments select nothing";
    EXPECT_FALSE(remote->showsLabels());
    for (VLTouchBarItem* segment : remote->subItems())
        EXPECT_FALSE(segment->isEnabled()) << segment->objectName().toStdString() << " is not answered yet";

    // The repositories manager's content has no repository bar.
    const int rebuilds = strip->numberOfRebuilds();
    controller->showBookmarks();
    drainMainQueue();
    EXPECT_EQ(strip->numberOfRebuilds(), rebuilds + 1);
    EXPECT_EQ(strip->itemIdentifiers().size(), 2);
}

TEST_F(TouchBarTest, quickOpenNamesARepositoryWithAnAmpersandAsItIsCalled)
{
    openedRepository(QStringLiteral("R&D"), 1);
    VLRootTouchBarController root;
    // Asking for the item is what fills the quick open menu, so the returned pointer isn't needed.
    root.itemForIdentifier("com.kadrano.Velto2.TouchBar.Main.QuickOpenPopoverItemIdentifier");
    ASSERT_EQ(root.quickOpenMenu()->actions().size(), 1);
    // QAction derives iconText() from the text by stripping mnemonics: "R&D" would come out as
    // "RD", while the escaped "R&&D" gives "R&D".
    EXPECT_EQ(root.quickOpenMenu()->actions().first()->iconText(), "R&D");
}

TEST_F(TouchBarTest, quickOpenOffersTheFiveRepositoriesOpenedLastAndRebuildsOnlyWhenTheirNumberChanges)
{
    // Created in another order than the menu's, so only sorting by date can give new (1 minute),
    // middle (10), old (30).
    openedRepository(QStringLiteral("old"), 30);
    openedRepository(QStringLiteral("new"), 1);
    openedRepository(QStringLiteral("middle"), 10);
    VLRootTouchBarController root;
    RebuildsStrips owner;
    root.setDelegate(&owner);
    root.itemForIdentifier("com.kadrano.Velto2.TouchBar.Main.QuickOpenPopoverItemIdentifier");
    // Fetches the menu anew on each call, because an invalidation may replace it.
    const auto titles = [&root] {
        QStringList texts;
        for (QAction* item : root.quickOpenMenu()->actions())
            texts << item->text();
        return texts;
    };
    EXPECT_EQ(titles(), (QStringList{"new", "middle", "old"}));

    root.update();
    EXPECT_EQ(owner.invalidations, 0) << "the same number only retitles";
    folders.makeRepository(QStringLiteral("never"));
    // This record gets no opening date and must sort behind all the dated ones. With "newest" the
    // number goes from three to five, which counts as one invalidation.
    makeRecord(QStringLiteral("never"));
    openedRepository(QStringLiteral("newest"), 0);
    root.update();
    EXPECT_EQ(owner.invalidations, 1);
    // The invalidation dropped the item, so it is requested again to refill the menu.
    root.itemForIdentifier("com.kadrano.Velto2.TouchBar.Main.QuickOpenPopoverItemIdentifier");
    EXPECT_EQ(titles(), (QStringList{"newest", "new", "middle", "old", "never"}));
}
