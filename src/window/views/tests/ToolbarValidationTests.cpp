#include "KDResponderChain.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositoryViewController.h"
#include "VLToolbarController.h"
#include "VLToolbarItem.h"

#include <QAction>
#include <QTest>

namespace {

class ToolbarValidationTest : public ModelFixture {
protected:
    void TearDown() override
    {
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        drainMainQueue();
        ModelFixture::TearDown();
    }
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
    EXPECT_TRUE(toolbar.toolbarItem(QStringLiteral("VLToolbarItemIdentifierBookmarks"))->isEnabled());

    folders.makeRepository(QStringLiteral("shop"));
    controller->showRepository(makeRecord(QStringLiteral("shop")));
    drainMainQueue();
    toolbar.validateVisibleItems();
    EXPECT_TRUE(refresh->isEnabled());
    EXPECT_EQ(fetch->objectName(), "fetch:");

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
    blame.setData(QVariantMap{{QStringLiteral("filePaths"), QStringList{QStringLiteral("file.txt")}}});
    EXPECT_TRUE(controller->mainContentViewController().repositoryViewController()->respondsToAction(
        QStringLiteral("blame:")));
    EXPECT_FALSE(KDResponderChain::validateItem(&blame, controller->window()));
    // Without a handler anywhere in the chain an item is disabled too.
    QAction unknown;
    unknown.setObjectName(QStringLiteral("gitLFSRemoveTrackedFiles:"));
    EXPECT_FALSE(KDResponderChain::validateItem(&unknown, controller->window()));
}
