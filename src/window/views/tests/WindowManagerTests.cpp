/*
 * The window manager and window restoration are tested here with real windows. A JSON state file
 * goes into restoreWindows(), which adds controllers to the shared manager; each window then
 * navigates to its stored URL, partly through work on the main queue. Tests therefore wait until a
 * window is exposed and pump or drain the queue before they look at its content. The manager
 * outlives each test, so windows are closed, their controllers removed and the queue drained after
 * each test and between the rounds of a loop.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLNavigationComponentHelper.h"
#include "VLNavigationController.h"
#include "VLRootTouchBarController.h"
#include "VLWindowRestorationController.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <map>
#include <sys/stat.h>

namespace {

class WindowManagerTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The manager loads the routes that the state files name, whichever test runs first.
        manager();
    }
    void TearDown() override
    {
        // Closing and removing are separate steps. A controller left behind would be counted by
        // the next test, as many checks compare the number of controllers in the manager.
        manager().closeAllWindows();
        manager().removeAllWindowControllers();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    static VLMainWindowControllerManager& manager() { return VLMainWindowControllerManager::sharedManager(); }

    // Each call reuses one path and truncates the file, so a later case replaces an earlier one.
    // The QFile is closed as the function returns, which puts the contents on disk before the
    // caller reads them.
    QString writeStateFile(const QByteArray& contents)
    {
        const QString path = folders.path(QStringLiteral("WindowState.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
};

} // namespace

TEST_F(WindowManagerTest, aRepositoryAndItsSuperprojectShareTheFirstWindowShowingEither)
{
    const auto superproject = makeRepositoryRecord(RepositoryState::Submodule, QStringLiteral("super"));
    folders.makeRepository(QStringLiteral("sub"));
    const auto submodule = makeRecord(QStringLiteral("sub"));
    submodule->setParentRepository(superproject);
    ASSERT_TRUE(mainContext().save(nullptr));

    const auto first = manager().createWindowController();
    first->showRepository(submodule);
    const auto second = manager().createWindowController();
    // This window shows the superproject itself, but the first one shows its submodule and was
    // created earlier, so both lookups must return the first.
    second->showRepository(superproject);

    EXPECT_EQ(manager().windowControllerForRepository(superproject), first);
    EXPECT_EQ(manager().windowControllerForRepository(submodule), first);
    // Asked with another window, the repository's own window still wins; a new one only on request.
    EXPECT_EQ(manager().createOrReuseWindowControllerForRepository(superproject, second->window()), first);
    const auto services = manager().createWindowController();
    services->showServices();
    // With no repository to look for, the window passed in is reused.
    EXPECT_EQ(manager().createOrReuseWindowControllerForRepository(nullptr, services->window()), services);
    // Three windows were created explicitly, so none of the lookups above added another.
    EXPECT_EQ(manager().mainWindowControllers().size(), 3);
}

TEST_F(WindowManagerTest, windowsComeBackFromTheStateFileOnlyWhenItIsSound)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto repository = makeRecord(QStringLiteral("shop"));
    const QString history =
        VLNavigationComponentHelper::historyViewNavigationURLForRepository(*repository).toString();
    // The windows field is both the expected return value and the number of controllers
    // afterwards. The content is compared only when a window came back, so None is just a filler
    // in the refused cases.
    struct Case {
        const char* title;
        QByteArray contents;
        int windows;
        VLMainContentType content;
    };
    // Two outcomes are kept apart. An entry whose path leads nowhere, such as "/nowhere" or a
    // removed repository, still gives one window, which shows the bookmarks. A wrong identifier, a
    // URL with a host, another version or unreadable data gives no window at all. The garbage
    // needs its explicit length of 4, because its first byte is zero and would end a C string.
    const Case cases[] = {
        {"a stored view",
         R"({"version":1,"windows":[{"identifier":"VLMainWindowIdentifier","viewReferenceURL":")" +
             history.toUtf8() + R"("}]})",
         1, VLMainContentType::Repository},
        {"a removed repository",
         R"({"version":1,"windows":[{"identifier":"VLMainWindowIdentifier","viewReferenceURL":"/repository/GONE/history"}]})",
         1, VLMainContentType::Bookmarks},
        {"an unknown route",
         R"({"version":1,"windows":[{"identifier":"VLMainWindowIdentifier","viewReferenceURL":"/nowhere"}]})",
         1, VLMainContentType::Bookmarks},
        {"another kind of window",
         R"({"version":1,"windows":[{"identifier":"Other","viewReferenceURL":"/services"}]})", 0,
         VLMainContentType::None},
        {"a URL with a host",
         R"({"version":1,"windows":[{"identifier":"VLMainWindowIdentifier","viewReferenceURL":"https://x/services"}]})",
         0, VLMainContentType::None},
        {"garbage", QByteArray("\x00\xff{[", 4), 0, VLMainContentType::None},
        {"another version",
         R"({"version":7,"windows":[{"identifier":"VLMainWindowIdentifier","viewReferenceURL":"/services"}]})",
         0, VLMainContentType::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VLWindowRestorationController::restoreWindows(writeStateFile(c.contents)), c.windows)
            << c.title;
        const auto controllers = manager().mainWindowControllers();
        // Stops the test on a wrong count, as first() below needs a non-empty list.
        ASSERT_EQ(controllers.size(), c.windows) << c.title;
        if (c.windows) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(controllers.first()->window()));
            drainMainQueue();
            EXPECT_EQ(controllers.first()->mainContentViewController().currentContentType(), c.content)
                << c.title;
        }
        // Empties the manager, so that the next case counts from zero.
        manager().closeAllWindows();
        manager().removeAllWindowControllers();
        drainMainQueue();
    }

    // What is saved comes back: the view, the size, and whether the window filled the screen.
    for (const bool maximized : {false, true}) {
        const auto window = manager().createWindowController();
        window->showHistoryForRepositoryWithUUID(repository->uuid());
        // The size is set before the window is maximized, so it becomes the normal geometry that
        // has to survive saving and restoring.
        window->window()->resize(733, 455);
        window->showWindow();
        if (maximized)
            window->window()->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        drainMainQueue();
        const QString path = folders.path(QStringLiteral("Saved.json"));
        // Saved while the window is still open; once it is closed, there would be no window left
        // to record.
        ASSERT_TRUE(VLWindowRestorationController::saveWindowState(path));
        manager().closeAllWindows();
        manager().removeAllWindowControllers();
        EXPECT_EQ(VLWindowRestorationController::restoreWindows(path), 1);
        ASSERT_EQ(manager().mainWindowControllers().size(), 1);
        const auto restored = manager().mainWindowControllers().first();
        // The restored window reaches its view through the main queue, so the URL is polled rather
        // than read once.
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return restored->navigationController()->navigationURL().toString() == history; }));
        EXPECT_EQ(restored->window()->isMaximized(), maximized);
        // A maximized window's own size is that of the screen; normalGeometry() holds the size it
        // returns to, and so serves both rounds.
        EXPECT_EQ(restored->window()->normalGeometry().size(), QSize(733, 455));
        manager().closeAllWindows();
        manager().removeAllWindowControllers();
        drainMainQueue();
    }
}

// A frame saved on a larger screen (or at a smaller scale) comes back inside this screen; a frame
// that fits keeps its size.
TEST_F(WindowManagerTest, aRestoredFrameLargerThanTheScreenComesBackInsideIt)
{
    // The available geometry leaves out areas such as task bars, so a restored window must stay
    // clear of those too.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* title;
        QRect saved;
        bool fits;
    };
    // The second frame has an acceptable size but a bad position: it starts 100 pixels left of the
    // right edge and is 400 wide, so it ends 299 pixels beyond that edge, and 249 below the bottom
    // one.
    const Case cases[] = {
        {"too large", QRect(40, 30, screen.width() * 2, screen.height() * 2), false},
        {"past the right and bottom edges", QRect(screen.right() - 100, screen.bottom() - 50, 400, 300),
         false},
        {"fitting", QRect(screen.left() + 20, screen.top() + 10, 400, 300), true},
    };
    for (const Case& c : cases) {
        // The frame is stored as x, y, width and height. On a screen whose corner is at 0,0 the
        // fitting case gives "20,10,400,300".
        const QByteArray frame = QByteArray::number(c.saved.x()) + ',' + QByteArray::number(c.saved.y()) +
                                 ',' + QByteArray::number(c.saved.width()) + ',' +
                                 QByteArray::number(c.saved.height());
        // The unknown route still opens a window, so this test needs no repository.
        ASSERT_EQ(VLWindowRestorationController::restoreWindows(writeStateFile(
                      R"({"version":1,"windows":[{"identifier":"VLMainWindowIdentifier","frame":[)" + frame +
                      R"(],"viewReferenceURL":"/nowhere"}]})")),
                  1)
            << c.title;
        const auto controllers = manager().mainWindowControllers();
        ASSERT_EQ(controllers.size(), 1) << c.title;
        QWidget* window = controllers.first()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Includes the title bar and borders, which must be inside the screen as well.
        const QRect shown = window->frameGeometry();
        EXPECT_TRUE(screen.contains(shown))
            << c.title << ": shown at " << shown.x() << ',' << shown.y() << ' ' << shown.width() << 'x'
            << shown.height() << " on " << screen.width() << 'x' << screen.height();
        if (c.fits) {
            // A window can't be smaller than its minimum, so the saved size is raised to it where
            // needed: with a minimum of 500 by 200, a saved 400 by 300 is expected as 500 by 300.
            EXPECT_EQ(window->size(), c.saved.size().expandedTo(window->minimumSize())) << c.title;
        }
        manager().closeAllWindows();
        manager().removeAllWindowControllers();
        drainMainQueue();
    }
}

// A start announces every window it restores as changed: a state the file already holds is not
// written again (a write replaces the file and syncs it to disk), a changed one is.
TEST_F(WindowManagerTest, aStateTheFileAlreadyHoldsIsNotWrittenAgain)
{
    // Returns the inode number, or 0 if the file can't be examined. A replaced file has the same
    // path and perhaps the same bytes, so the contents alone wouldn't reveal a second write.
    const auto fileIdentity = [](const QString& path) {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : ino_t(0);
    };
    const auto readFile = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto window = manager().createWindowController();
    window->showBookmarks();
    window->window()->resize(640, 480);
    window->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    drainMainQueue();
    const QString path = folders.path(QStringLiteral("Saved.json"));
    ASSERT_TRUE(VLWindowRestorationController::saveWindowState(path));
    const ino_t written = fileIdentity(path);
    const QByteArray state = readFile(path);
    // Without this check, two failed lookups would compare as 0 and 0 and pass for an untouched
    // file.
    ASSERT_NE(written, ino_t(0));
    // Success is reported for a skipped write too: the state is on disk either way.
    ASSERT_TRUE(VLWindowRestorationController::saveWindowState(path));
    EXPECT_EQ(fileIdentity(path), written);
    EXPECT_EQ(readFile(path), state);

    window->window()->resize(700, 500);
    // The resize may take effect only after the window system answers, so saving waits for the new
    // size, for up to 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->window()->size() == QSize(700, 500); }, 20000));
    ASSERT_TRUE(VLWindowRestorationController::saveWindowState(path));
    // The contents are compared this time: the file system may hand a freed inode number to the
    // new file, so the number needn't differ.
    EXPECT_NE(readFile(path), state);
    // Width and height are the last two entries of the frame array, hence the leading comma and
    // the closing bracket.
    EXPECT_TRUE(readFile(path).contains(",700,500]"));
}

// Without a window manager a shown window is never activated: a restored window still loads its
// repository once as it appears, and again each time the user comes back to it.
TEST_F(WindowManagerTest, aRestoredWindowLoadsItsRepositoryWithoutBeingActivated)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto repository = makeRecord(QStringLiteral("shop"));
    // The reloader keeps its own share of the counter, so a load that arrives late still finds it
    // alive.
    const auto loads = std::make_shared<std::atomic<int>>(0);
    const std::atomic<int>& statusLoads = *loads;
    // Replaces the loading of the working tree status with a counter. It calls done with a null
    // error at once, so the reload sees this part succeed.
    VLGitReloadRepositoryAction::setPartReloader(
        VLGitReloadRepositoryOption::WorkingTreeStatus,
        [loads](const std::shared_ptr<VLGitRepository>&, std::function<void(const ErrorPtr&)> done) {
            ++*loads;
            done(nullptr);
        });
    // Installed on the application, the filter sees events before their receivers do, and
    // returning true stops them there. The window thus never learns of an activation, even on a
    // platform that activates it.
    struct ActivationSwallower : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            return event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
        }
    } swallower;
    // Installed before the restoration, so that the first activation is caught as well.
    qApp->installEventFilter(&swallower);
    const QString history =
        VLNavigationComponentHelper::historyViewNavigationURLForRepository(*repository).toString();
    EXPECT_EQ(VLWindowRestorationController::restoreWindows(writeStateFile(
                  R"({"version":1,"windows":[{"identifier":"VLMainWindowIdentifier","viewReferenceURL":")" +
                  history.toUtf8() + R"("}]})")),
              1);
    ASSERT_EQ(manager().mainWindowControllers().size(), 1);
    QWidget* window = manager().mainWindowControllers().first()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Activation is swallowed, so this load can come only from the window's appearing.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return statusLoads == 1; }));
    // Must be removed before the events below are sent, or it would swallow them too.
    qApp->removeEventFilter(&swallower);

    // Coming back to it after another window was active loads again.
    for (const QEvent::Type type :
         {QEvent::WindowActivate, QEvent::WindowDeactivate, QEvent::WindowActivate}) {
        QEvent event(type);
        // sendEvent() delivers at once and doesn't take ownership, so an event on the stack is
        // enough.
        QCoreApplication::sendEvent(window, &event);
    }
    // One load has already been counted, so 2 proves a further one. The platform may add
    // activations of its own, so higher counts are accepted.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return statusLoads >= 2; }));
    // The reloader is set statically and would otherwise stay in place for later tests.
    VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::WorkingTreeStatus, nullptr);
}

// With no window manager to activate it, a restored window of a bare repository paints its toolbar
// as it validates: no stash to apply or save and no view to go back or forward to, from the first
// paint on; the repositories manager is there.
TEST_F(WindowManagerTest, aRestoredWindowPaintsItsToolbarValidatedWithoutBeingActivated)
{
    const auto repository = makeRepositoryRecord(RepositoryState::Bare, QStringLiteral("shop.git"));
    // Records whether each tool button was enabled at its first paint. try_emplace() ignores later
    // paints: a button painted disabled and then enabled stays recorded as false.
    struct FirstPaints : QObject {
        std::map<QString, bool> enabled;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
                return true;
            // The filter runs before the button handles the event, so it sees the state about to
            // be painted. Returning false afterwards lets the painting go on.
            if (event->type() == QEvent::Paint && qobject_cast<QToolButton*>(watched))
                enabled.try_emplace(watched->objectName(), static_cast<QWidget*>(watched)->isEnabled());
            return false;
        }
    } paints;
    qApp->installEventFilter(&paints);
    // A failed ASSERT leaves the test at once; the guard removes the filter on that path too, and
    // before paints is destroyed.
    const auto removeFilter = qScopeGuard([&] { qApp->removeEventFilter(&paints); });
    const QString history =
        VLNavigationComponentHelper::historyViewNavigationURLForRepository(*repository).toString();
    ASSERT_EQ(VLWindowRestorationController::restoreWindows(writeStateFile(
                  R"({"version":1,"windows":[{"identifier":"VLMainWindowIdentifier","viewReferenceURL":")" +
                  history.toUtf8() + R"("}]})")),
              1);
    QWidget* window = manager().mainWindowControllers().first()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const std::map<QString, bool> expected{{QStringLiteral("VLToolbarItemIdentifierApplyStash"), false},
                                           {QStringLiteral("VLToolbarItemIdentifierSaveStash"), false},
                                           {QStringLiteral("VLToolbarItemIdentifierPrev"), false},
                                           {QStringLiteral("VLToolbarItemIdentifierNext"), false},
                                           {QStringLiteral("VLToolbarItemIdentifierBookmarks"), true}};
    // Waits until each expected button has painted at least once, as at() below throws for a name
    // that was never recorded.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return std::all_of(expected.begin(), expected.end(),
                           [&](const auto& item) { return paints.enabled.count(item.first) > 0; });
    }));
    for (const auto& [identifier, isEnabled] : expected)
        EXPECT_EQ(paints.enabled.at(identifier), isEnabled) << identifier.toStdString();
}

// The superproject command and the touch bar's quick open go through the application's opener
// (which bookmarks what it opens), naming the window to reuse; without one they show it themselves.
TEST_F(WindowManagerTest, repositoriesOpenedFromAWindowGoThroughTheInstalledOpener)
{
    const auto superproject = makeRepositoryRecord(RepositoryState::Submodule, QStringLiteral("super"));
    folders.makeRepository(QStringLiteral("sub"));
    const auto submodule = makeRecord(QStringLiteral("sub"));
    submodule->setParentRepository(superproject);
    // A current date puts the submodule at the top of the quick open menu, so the first action
    // triggered below is this repository.
    submodule->setLastOpenedDate(QDateTime::currentDateTime());
    ASSERT_TRUE(mainContext().save(nullptr));
    const auto window = manager().createWindowController();
    window->showRepository(submodule);

    QList<std::pair<std::shared_ptr<VLGitRepository>, QWidget*>> opened;
    // This opener only records its calls and shows nothing. It holds a reference to the local
    // list, so it must be uninstalled before the list goes out of scope.
    VLMainWindowControllerManager::setRepositoryOpener(
        [&opened](const std::shared_ptr<VLGitRepository>& repository, QWidget* reused) {
            opened.append({repository, reused});
        });
    // The first recorded call: the superproject, together with this window as the one to reuse.
    EXPECT_TRUE(window->performAction(QStringLiteral("showParentRepository:"), nullptr));
    VLRootTouchBarController root;
    // Requested for its side effect of filling the menu used next.
    root.itemForIdentifier("com.kadrano.Velto2.TouchBar.Main.QuickOpenPopoverItemIdentifier");
    ASSERT_FALSE(root.quickOpenMenu()->actions().isEmpty());
    root.quickOpenMenu()->actions().first()->trigger();
    // An empty function uninstalls the opener, which the last step of the test relies on.
    VLMainWindowControllerManager::setRepositoryOpener({});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].first, superproject);
    EXPECT_EQ(opened[0].second, window->window());
    EXPECT_EQ(opened[1].first, submodule);
    EXPECT_EQ(manager().mainWindowControllers().size(), 1) << "the opener alone shows repositories";

    // The window still shows the submodule, since the opener merely recorded the request. The same
    // command now switches the window to the superproject itself.
    EXPECT_TRUE(window->performAction(QStringLiteral("showParentRepository:"), nullptr));
    EXPECT_EQ(window->repository(), superproject);
}

// A window the user closes is no longer in the state the next start restores: its close is
// announced as a change of the windows' state, which the application saves.
TEST_F(WindowManagerTest, closingAWindowAnnouncesAChangeOfTheWindowState)
{
    const auto closed = manager().createWindowController();
    const auto kept = manager().createWindowController();
    closed->showBookmarks();
    kept->showBookmarks();
    closed->showWindow();
    kept->showWindow();
    // Changes announced by showing the windows are delivered before the spy exists, so what it
    // records comes from the close.
    drainMainQueue();
    QSignalSpy changes(&manager(), &VLMainWindowControllerManager::windowStateDidChange);
    // Closes the widget as a user would, without calling the manager. The manager must drop that
    // controller by itself, which leaves one.
    closed->window()->close();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !changes.isEmpty(); }));
    EXPECT_EQ(manager().mainWindowControllers().size(), 1);
}

// A new window opens down and right of the one in front, never exactly over it; where the screen
// has no room left there, it starts again from the screen's corner.
TEST_F(WindowManagerTest, aNewWindowCascadesFromTheOneInFront)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* title;
        QPoint front;
        bool cascades;
    };
    // On a screen of 1920 by 1080 at 0,0 the windows are 1280 by 720. The first case leaves 640 by
    // 360 pixels free to the right and below. The second puts the front window at 1719,929, where
    // a window of that size no longer fits.
    const Case cases[] = {
        {"room below and right", screen.topLeft(), true},
        {"at the screen's far corner", screen.bottomRight() - QPoint(200, 150), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto front = manager().createWindowController();
        front->showBookmarks();
        front->window()->resize(screen.size() * 2 / 3);
        front->window()->move(c.front);
        front->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(front->window()));
        // Read after the window is exposed, because a window manager may place it elsewhere than
        // requested; the comparisons use where it really is.
        const QRect frontFrame = front->window()->frameGeometry();

        const auto added = manager().createWindowController();
        added->showBookmarks();
        added->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(added->window()));
        const QRect addedFrame = added->window()->frameGeometry();
        // Holds in both cases: whether it cascades or starts again, the new window never has the
        // same corner as the front one.
        EXPECT_NE(addedFrame.topLeft(), frontFrame.topLeft());
        if (c.cascades) {
            EXPECT_GT(addedFrame.left(), frontFrame.left());
            EXPECT_GT(addedFrame.top(), frontFrame.top());
        } else {
            EXPECT_EQ(addedFrame.topLeft(), screen.topLeft());
        }
        // Both windows go, or the added one could be in front when the next case creates its own.
        manager().closeAllWindows();
        manager().removeAllWindowControllers();
        drainMainQueue();
    }
}
