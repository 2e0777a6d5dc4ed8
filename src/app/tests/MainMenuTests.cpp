#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLAreaInitializers.h"
#include "VLMainMenuController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLUserPreferencesWindowController.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

class MainMenuTest : public ModelFixture {
protected:
    // Every menu of the application, as at start: once a process, as a start does, however often
    // the suite runs.
    static void SetUpTestSuite()
    {
        static const bool installed = [] {
            VLAreaInitializers::install();
            VLMainMenuController::installInMainWindows();
            return true;
        }();
        (void)installed;
    }
    void TearDown() override
    {
        manager().closeAllWindows();
        manager().removeAllWindowControllers();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    static VLMainWindowControllerManager& manager() { return VLMainWindowControllerManager::sharedManager(); }

    static QStringList menuTitles(QMenuBar* menuBar)
    {
        QStringList titles;
        for (const QAction* action : menuBar->actions())
            titles.append(action->text().remove(QLatin1Char('&')));
        return titles;
    }
    static QAction* item(QMainWindow* window, const char* name)
    {
        return window->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(MainMenuTest, theMenuBarShowsTheApplicationsAndTheAreasMenusInTheirOrder)
{
    const auto controller = manager().createWindowController();
    EXPECT_EQ(menuTitles(controller->mainWindow()->menuBar()),
              (QStringList{"File", "Edit", "View", "Repository", "Commit", "Working Copy", "Branch", "Tag",
                           "Window", "Help"}));
}

TEST_F(MainMenuTest, fileLeadsWindowAndHelpEndTheMenuBarEvenWhenMenusComeLater)
{
    const auto controller = manager().createWindowController();
    QMainWindow* window = controller->mainWindow();
    QStringList titles = menuTitles(window->menuBar());
    ASSERT_GE(titles.size(), 4);
    EXPECT_EQ(titles.mid(0, 3),
              (QStringList{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View")}));
    EXPECT_EQ(titles.mid(titles.size() - 2), (QStringList{QStringLiteral("Window"), QStringLiteral("Help")}));

    window->menuBar()->addMenu(QStringLiteral("Later"));
    titles = menuTitles(window->menuBar());
    EXPECT_EQ(titles.mid(titles.size() - 3),
              (QStringList{QStringLiteral("Later"), QStringLiteral("Window"), QStringLiteral("Help")}));
}

TEST_F(MainMenuTest, newWindowOpensOneTheWindowMenuListsAndCloseWindowClosesIt)
{
    const auto first = manager().createWindowController();
    QMainWindow* window = first->mainWindow();
    window->show();
    item(window, "newWindow:")->trigger();
    drainMainQueue();
    ASSERT_EQ(manager().mainWindowControllers().size(), 2);
    const auto second = manager().mainWindowControllers().last();
    EXPECT_TRUE(second->window()->isVisible());

    QMenu* windowMenu = window->menuBar()->findChild<QMenu*>(QStringLiteral("windowMenu"));
    ASSERT_TRUE(windowMenu);
    Q_EMIT windowMenu->aboutToShow();
    int listed = 0;
    for (const QAction* action : windowMenu->actions())
        listed += action->isCheckable() ? 1 : 0;
    EXPECT_EQ(listed, 2);

    item(second->mainWindow(), "performClose:")->trigger();
    drainMainQueue();
    EXPECT_FALSE(second->window()->isVisible());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainMenuTest, gitIdentityOpensThePreferencesAtTheGitConfigPane)
{
    const auto controller = manager().createWindowController();
    QAction* identity = item(controller->mainWindow(), "showGitConfigTab");
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->text(), "Git Identity…");
    identity->trigger();
    QWidget* preferences = VLUserPreferencesWindowController::shared().window();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return preferences->isVisible(); }));
    EXPECT_EQ(preferences->windowTitle(), "Git Config");
    preferences->hide();
}

TEST_F(MainMenuTest, theViewMenusContextLinesChecksTheSettingAndChoosingOneStoresIt)
{
    const auto controller = manager().createWindowController();
    QMenu* contextLines =
        controller->mainWindow()->menuBar()->findChild<QMenu*>(QStringLiteral("diffContextLinesMenu"));
    ASSERT_TRUE(contextLines);
    const auto checkedTitles = [contextLines] {
        Q_EMIT contextLines->aboutToShow();
        QStringList titles;
        for (const QAction* item : contextLines->actions())
            if (item->isChecked())
                titles.append(item->text());
        return titles;
    };
    VLRepositoryViewSettingsController::sharedController().setDiffContextLines(7);
    EXPECT_EQ(checkedTitles(), QStringList{QStringLiteral("7 lines")});

    for (QAction* item : contextLines->actions())
        if (item->text() == QLatin1String("1 line"))
            item->trigger();
    EXPECT_EQ(VLRepositoryViewSettingsController::sharedController().diffContextLines(), 1);
    EXPECT_EQ(checkedTitles(), QStringList{QStringLiteral("1 line")});
}
