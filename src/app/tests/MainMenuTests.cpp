/*
 * Drives the main window's menu bar as a user would and checks what opens, what is listed and
 * which setting changes. Windows come from one shared manager, so the fixture closes and removes
 * them after each test, while the menus are installed once for the process. Some menus make or
 * refresh their items on aboutToShow, so a test opens such a menu or emits that signal before it
 * looks for those items. Opening and closing windows may finish on the main queue, which the tests
 * drain or pump before they check the result.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLApplicationController.h"
#include "VLAreaInitializers.h"
#include "VLHistoryViewSettingsController.h"
#include "VLMainMenuController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLMenuBarKeyFilter.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLUserPreferencesWindowController.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTest>

namespace {

class MainMenuTest : public ModelFixture {
protected:
    // Every menu of the application, as at start: once a process, as a start does, however often
    // the suite runs.
    static void SetUpTestSuite()
    {
        // The initialiser of a function-local static runs once a process, so a repeated run of the
        // suite, which enters here again, does not install the areas and menus a second time.
        static const bool installed = [] {
            VLAreaInitializers::install();
            VLMainMenuController::installInMainWindows();
            return true;
        }();
        (void)installed;
    }
    void TearDown() override
    {
        // Windows are closed before their controllers are removed, and the drain then runs what
        // both steps queued while the base fixture is still set up. Tests that count window
        // controllers rely on the manager being empty again.
        manager().closeAllWindows();
        manager().removeAllWindowControllers();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    static VLMainWindowControllerManager& manager() { return VLMainWindowControllerManager::sharedManager(); }

    // Titles without their mnemonic marks, so that "&File" reads "File". QAction::text() returns a
    // copy, so removing the marks leaves the action itself as it was.
    static QStringList menuTitles(QMenuBar* menuBar)
    {
        QStringList titles;
        for (const QAction* action : menuBar->actions())
            titles.append(action->text().remove(QLatin1Char('&')));
        return titles;
    }
    // Finds an action anywhere below the menu bar by its object name, not by its title. The result
    // is null as long as no such action exists, which for a menu that makes its items late means
    // until its aboutToShow; callers that trigger the result at once rely on it being there from
    // the start.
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

// What each menu of the menu bar lists the first time it is clicked open, as its items' titles
// ("-" a separator), in a window that shows no repository.
TEST_F(MainMenuTest, eachMenuListsItsItemsInTheirOrderTheFirstTimeItIsOpened)
{
    const auto controller = manager().createWindowController();
    QMainWindow* window = controller->mainWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The last entry of the Window menu is the window's own title, read here at run time because
    // the menu lists the open windows after its fixed items.
    const QList<std::pair<QString, QStringList>> menus{
        {"File",
         {"New Window", "Open…", "Clone…", "Clone SVN…", "-", "Quick Open…", "Quick Actions…", "-",
          "Git Identity…", "-", "Close Window", "Quit Velto"}},
        {"Edit",
         {"Undo", "Redo", "-", "Cut", "Copy", "Paste", "Select All", "-", "Find", "-", "Preferences…"}},
        {"View",
         {"Diff Context Lines", "Expand All Diffs", "Collapse All Diffs", "Reflog", "-", "History", "-",
          "Back", "Forward"}},
        {"Repository",
         {"Fetch…",
          "Quick Fetch",
          "Pull…",
          "Quick Pull",
          "Push…",
          "Quick Push",
          "Force Push with Lease…",
          "Push to Gerrit…",
          "Publish Branch…",
          "Publish Tag…",
          "-",
          "Apply Patch…",
          "-",
          "Merge…",
          "Rebase…",
          "Abort Merge",
          "Continue Merge",
          "Skip Commit",
          "-",
          "Git LFS",
          "-",
          "Remotes",
          "Submodules",
          "-",
          "Git-Flow"}},
        {"Commit", {"Edit Last Commit Message…", "Edit Committer Identity…"}},
        {"Working Copy",
         {"Stage",
          "Unstage",
          "Stage All",
          "Unstage All",
          "-",
          "Stage Chunk",
          "Unstage Chunk",
          "Discard Chunk…",
          "-",
          "Go to Commit Message",
          "-",
          "Discard Local Changes…",
          "Untrack",
          "Move to Trash",
          "-",
          "Preview",
          "Open",
          "Show in File Manager",
          "Open in Terminal",
          "-",
          "Ignore",
          "Exclude",
          "Ignores and Excludes…"}},
        {"Branch",
         {"Create New Branch…", "Check Out Revision…", "-", "Save Stash…", "Apply Stash…", "-",
          "Local Branches", "Remote Branches"}},
        {"Tag", {"Create New Tag…"}},
        {"Window", {"Minimize", "-", "Activity", "-", window->windowTitle()}},
        {"Help", {"Getting Started", "About Velto", "-", "Create Diagnose Report…"}},
    };
    QMenuBar* bar = window->menuBar();
    for (const auto& [title, expected] : menus) {
        // Stays null when no bar item has the title, and the assertion then ends the test before
        // the pointer is used.
        QAction* barItem = nullptr;
        for (QAction* action : bar->actions())
            if (action->text().remove(QLatin1Char('&')) == title)
                barItem = action;
        ASSERT_TRUE(barItem && barItem->menu()) << qPrintable(title);
        QMenu* menu = barItem->menu();
        // A real click, where other tests emit aboutToShow, so the menu bar itself opens the menu.
        // The position is in the bar's own coordinates, as actionGeometry gives it.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(barItem).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); })) << qPrintable(title);
        QStringList listed;
        // Item texts are taken as they stand, mnemonic marks included, unlike the bar's titles
        // above: an item that gained an "&" would no longer match the table.
        for (const QAction* item : menu->actions())
            listed.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        EXPECT_EQ(listed, expected) << qPrintable(title);
        // An open popup would take the next click meant for the bar, so the menu has to be gone
        // before the next round starts.
        menu->hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    }
}

TEST_F(MainMenuTest, showGraphsKeysToggleTheGraphBeforeTheHistoryMenuWasEverOpenedAndAfter)
{
    const auto controller = manager().createWindowController();
    QMainWindow* window = controller->mainWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    VLHistoryViewSettingsController settings;
    // Starting from true, the first press must give false and the second true, so the two presses
    // check both directions.
    settings.setValue(VLUserDefaultsHistoryShowGraph, true);
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::META | Qt::Key_G));
    EXPECT_FALSE(settings.showsGraph());

    // Once the menu made its items, its own Show Graph has the keys, ticked as the setting is.
    QMenu* history = window->menuBar()->findChild<QMenu*>(QStringLiteral("historyViewSettingsMenu"));
    ASSERT_TRUE(history);
    // Emitting the signal makes the items without showing a popup, which would otherwise take the
    // key presses that follow.
    Q_EMIT history->aboutToShow();
    QAction* showGraph = nullptr;
    for (QAction* item : history->actions())
        if (item->text() == QLatin1String("Show Graph"))
            showGraph = item;
    ASSERT_TRUE(showGraph);
    EXPECT_FALSE(showGraph->isChecked());
    EXPECT_EQ(showGraph->shortcut(), QKeySequence(Qt::CTRL | Qt::META | Qt::Key_G));
    // Exactly one handler may answer here. If the window still had its own shortcut on the same
    // keys, Qt would find them ambiguous and trigger neither, and if both did toggle, the setting
    // would end at false again.
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::META | Qt::Key_G));
    EXPECT_TRUE(settings.showsGraph());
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

    // QMenuBar::addMenu appends, which would put "Later" after Help. The titles are read again
    // with no event processed in between, so Window and Help must be back at the end by the time
    // the call returns.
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
    // An assertion, not an expectation, because the next line takes the last controller as the new
    // window's.
    ASSERT_EQ(manager().mainWindowControllers().size(), 2);
    const auto second = manager().mainWindowControllers().last();
    EXPECT_TRUE(second->window()->isVisible());

    QMenu* windowMenu = window->menuBar()->findChild<QMenu*>(QStringLiteral("windowMenu"));
    ASSERT_TRUE(windowMenu);
    Q_EMIT windowMenu->aboutToShow();
    int listed = 0;
    // Only the entries that stand for windows are counted, told by being checkable. Minimize and
    // Activity must therefore not be checkable, or the count would pass 2.
    for (const QAction* action : windowMenu->actions())
        listed += action->isCheckable() ? 1 : 0;
    EXPECT_EQ(listed, 2);

    // The action is taken from the second window's own menu bar, so it is that window which closes
    // while the first stays visible.
    item(second->mainWindow(), "performClose:")->trigger();
    drainMainQueue();
    EXPECT_FALSE(second->window()->isVisible());
    EXPECT_TRUE(window->isVisible());
}

// Help ▸ Getting Started opens the welcome window in front at any time, also after getting started
// was completed; closing it leaves the main windows as they were.
TEST_F(MainMenuTest, gettingStartedOpensTheWelcomeWindowBesideTheMainWindow)
{
    auto& application = VLApplicationController::sharedController();
    const bool completed = application.hasCompletedGettingStarted();
    // Puts the stored flag back on every way out, also when a failed assertion returns early, so
    // later tests find it as it was.
    const auto restore = qScopeGuard([&] { application.setHasCompletedGettingStarted(completed); });
    application.setHasCompletedGettingStarted(true);
    const auto controller = manager().createWindowController();
    QMainWindow* window = controller->mainWindow();
    window->show();
    QMenu* help = window->menuBar()->findChild<QMenu*>(QStringLiteral("helpMenu"));
    ASSERT_TRUE(help);
    // The Getting Started item is looked up only after this signal, which lets the menu make its
    // items first.
    Q_EMIT help->aboutToShow();
    QAction* gettingStarted = item(window, "showGettingStarted:");
    ASSERT_TRUE(gettingStarted);
    EXPECT_EQ(gettingStarted->text(), "Getting Started");
    gettingStarted->trigger();
    QWidget* welcome = application.gettingStartedWindow();
    // The window must exist as soon as the action was triggered, while its showing may take some
    // turns of the main queue, hence the pump below.
    ASSERT_TRUE(welcome);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return welcome->isVisible(); }));
    EXPECT_EQ(welcome->windowTitle(), "Welcome to Velto");

    welcome->close();
    // After the close the test asks the application for its window and no longer touches the
    // welcome pointer, as the widget may be deleted by then.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return application.gettingStartedWindow() == nullptr; }));
    EXPECT_EQ(manager().mainWindowControllers().size(), 1);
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
    // The preferences window belongs to a shared controller that outlives this test, so it is
    // hidden here to keep it off the screen for the tests that follow.
    preferences->hide();
}

TEST_F(MainMenuTest, theViewMenusContextLinesChecksTheSettingAndChoosingOneStoresIt)
{
    const auto controller = manager().createWindowController();
    QMenu* contextLines =
        controller->mainWindow()->menuBar()->findChild<QMenu*>(QStringLiteral("diffContextLinesMenu"));
    ASSERT_TRUE(contextLines);
    // Emits aboutToShow on each call, so the ticks are brought up to date with the setting before
    // they are read. It collects every ticked title, so comparing with a list of one also proves
    // that no second item is ticked.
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

    // Choosing "1 line" must store 1, and the tick must then move from "7 lines" to it.
    for (QAction* item : contextLines->actions())
        if (item->text() == QLatin1String("1 line"))
            item->trigger();
    EXPECT_EQ(VLRepositoryViewSettingsController::sharedController().diffContextLines(), 1);
    EXPECT_EQ(checkedTitles(), QStringList{QStringLiteral("1 line")});
}

// F10 opens the File menu, as on the desktops, and the arrow keys go on to the next menu; Escape
// closes it, and F10 opens it again.
TEST_F(MainMenuTest, f10OpensTheFileMenuAndTheArrowsMoveOn)
{
    VLMenuBarKeyFilter menuBarKey;
    qApp->installEventFilter(&menuBarKey);
    // Declared after the filter, so it runs first when the test ends: the application lets go of
    // the filter before the filter is destroyed.
    const auto removeFilter = qScopeGuard([&] { qApp->removeEventFilter(&menuBarKey); });
    const auto controller = manager().createWindowController();
    QMainWindow* window = controller->mainWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The first two titles of the open popup, separators left out, which are enough to tell the
    // menus apart. The list is empty when no menu is open, and the wait after F10 uses that.
    const auto openMenu = [] {
        QStringList titles;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            for (const QAction* item : menu->actions())
                if (!item->isSeparator())
                    titles.append(item->text());
        return titles.mid(0, 2);
    };
    // The second round shows that Escape left the menu bar in a state from which F10 works again.
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(window->windowHandle(), Qt::Key_F10);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !openMenu().isEmpty(); })) << "round " << round;
        EXPECT_EQ(openMenu(), (QStringList{"New Window", "Open…"}));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return openMenu() == QStringList{"Undo", "Redo"};
        })) << openMenu().join(u'|').toStdString();
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        // The first Escape goes to the popup. The menu bar can keep the keyboard after its popup
        // closed, with an item still highlighted, and this second one, sent to the window, ends
        // that.
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    }
}

// Each menu of the menu bar has a letter of its own: Alt with it opens that menu (Alt+W had
// opened Working Copy, never Window).
TEST_F(MainMenuTest, altWithEachMenusUnderlinedLetterOpensThatMenu)
{
    const auto controller = manager().createWindowController();
    QMainWindow* window = controller->mainWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QStringList letters;
    for (QAction* barItem : window->menuBar()->actions()) {
        const QString title = barItem->text().remove(QLatin1Char('&'));
        SCOPED_TRACE(title.toStdString());
        // For a text such as "&File" this is Alt+F. It is empty when the text marks no letter,
        // which fails the test for that menu.
        const QKeySequence letter = QKeySequence::mnemonic(barItem->text());
        ASSERT_FALSE(letter.isEmpty());
        letters.append(letter.toString());
        QTest::keySequence(window->windowHandle(), letter);
        // Serves the failure message only: it names the menu that opened in place of the expected
        // one, or says "nothing".
        const auto openTitle = [] {
            const auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return open ? open->title().remove(QLatin1Char('&')).toStdString() : std::string("nothing");
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == barItem->menu(); }))
            << letter.toString().toStdString() << " opened " << openTitle();
        // Closes whatever opened, also a wrong menu, so that one failed letter does not spoil the
        // check of the next.
        if (QWidget* open = QApplication::activePopupWidget())
            open->close();
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    }
    // A set drops duplicates: if two menus shared Alt+W, ten letters would leave a set of nine and
    // the sizes would differ.
    EXPECT_EQ(QSet<QString>(letters.cbegin(), letters.cend()).size(), letters.size())
        << letters.join(u' ').toStdString();
}
