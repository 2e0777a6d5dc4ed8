/*
 * Drives the quick action palette by keyboard to apply a theme, and checks that the theme, the
 * stored preference and the diff colours all follow. The fixture installs the actions and
 * preferences, prepares the themes folder and opens a repository window before the test asks for
 * the palette. Work passes between the theme queue, the palette's loaders and the main queue, so
 * settleThemes() and settleRows() must run before results are read. The palette and the view
 * styles are shared beyond one test, which is why TearDown() resets both.
 */
#include "KDResponderChain.h"
#include "OperationQueue.h"
#include "RepositoryWindowFixture.h"
#include "ThemeQueue.h"
#include "UserDefaults.h"
#include "VLColorAdditions.h"
#include "VLDiffViewStyles.h"
#include "VLPreferencesInitializer.h"
#include "VLQuickActionItemController.h"
#include "VLQuickActionViewController.h"
#include "VLQuickActionWindowController.h"
#include "VLQuickActionsInitializer.h"
#include "VLRepositoryViewStyles.h"
#include "VLThemeController.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"
#include "VLThemesInitializer.h"
#include "VLViewStyles.h"

#include <QLineEdit>
#include <QListView>

namespace {

class ThemeQuickActionTest : public RepositoryWindowFixture {
protected:
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        VLQuickActionsInitializer::install();
        VLPreferencesInitializer::install();
        ASSERT_TRUE(
            VLThemesInitializer(VLThemeFileLocations::themesFolderURL()).prepareThemesFolder(nullptr));
        // The controller is made from the folder prepared just above, so the order matters.
        themes = VLThemeController::makeController(VLThemeFileLocations::themesFolderURL());
        settleThemes();
        folders.makeRepository("repo");
        record = makeRecord("repo");
        showWindow(QSize(1000, 700));
    }
    void TearDown() override
    {
        palette().window()->close();
        // The one palette keeps its loaders for the run, and with them the themes folder of the
        // test that first opened it: the next test opens a palette of its own.
        palette().deleteLater();
        // deleteLater() only posts an event; sending it here destroys the palette now, before the
        // themes and the window fixture go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        themes.reset();
        // The view styles are reached statically and outlive the controller, so they are loaded
        // anew once it is gone.
        VLViewStyles::reloadViewStyles();
        RepositoryWindowFixture::TearDown();
    }
    // Each round waits for the theme queue and then runs what it left on the main queue. The
    // repetition covers main queue work that starts another theme operation, up to three rounds
    // deep.
    static void settleThemes()
    {
        for (int round = 0; round < 3; ++round) {
            ThemeQueue::queue().waitUntilAllOperationsAreFinished();
            drainMainQueue();
        }
    }
    static VLQuickActionWindowController& palette()
    {
        return VLQuickActionWindowController::sharedController();
    }
    static VLQuickActionViewController& view() { return palette().quickActionViewController(); }
    // Without a selection this is an empty string, so a comparison fails instead of reading a row
    // that is not there.
    static QString selectedTitle()
    {
        const QModelIndexList selected = view().tableView()->selectionModel()->selectedRows();
        return selected.isEmpty() ? QString() : selected.first().data().toString();
    }
    static void settleRows()
    {
        QTest::qWait(400);
        // qWait may end past the search delay without having run its timer: the timer's load starts
        // here, before the wait for the loads to end.
        drainMainQueue();
        ASSERT_TRUE(pumpMainQueueUntil([] { return !view().itemController().isLoading(); }));
        drainMainQueue();
    }

    std::shared_ptr<VLThemeController> themes;
};

} // namespace

TEST_F(ThemeQuickActionTest, applyThemeMakesTheChosenThemeTheAppearancesAndRecoloursTheDiffs)
{
    ASSERT_EQ(themes->activeTheme()->name(), "Default");
    // A copy, so it keeps the old colour when the styles are reloaded.
    const QColor before = VLViewStyles::repository().diff().backgroundColor;
    ASSERT_TRUE(KDResponderChain::sendAction(QStringLiteral("showQuickActions:"), nullptr, window->window()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette().window()));
    settleRows();
    QLineEdit* field = view().inputField();
    QTest::keyClicks(field, "Monokai");
    settleRows();
    ASSERT_EQ(selectedTitle(), "Monokai");
    // Tab turns from the found theme to the list of its actions, and Return then runs the selected
    // one and closes the palette.
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(view().showsActions());
    EXPECT_EQ(selectedTitle(), "Apply Theme");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(palette().window()->isVisible());

    ASSERT_TRUE(pumpMainQueueUntil([&] { return themes->appliedTheme()->name() == "Monokai"; }));
    // The applied name can change before the remaining theme work has ended, so the queues are
    // emptied before the preference and the colours are read.
    settleThemes();
    // The name is stored under the light appearance's key even though the theme's own background
    // is expected to be dark.
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(VLUserDefaultsLightTheme), "Monokai");
    const QColor after = VLViewStyles::repository().diff().backgroundColor;
    EXPECT_NE(after, before);
    EXPECT_TRUE(VLIsDarkColor(after)) << after.name().toStdString();
}
