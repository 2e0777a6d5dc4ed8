#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitRepository.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLNavigationComponentHelper.h"
#include "VLNavigationController.h"
#include "VLWindowRestorationController.h"

#include <QFile>
#include <QTest>

namespace {

class WindowManagerTest : public ModelFixture {
protected:
    void TearDown() override
    {
        manager().closeAllWindows();
        manager().removeAllWindowControllers();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    static VLMainWindowControllerManager& manager() { return VLMainWindowControllerManager::sharedManager(); }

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
    second->showRepository(superproject);

    EXPECT_EQ(manager().windowControllerForRepository(superproject), first);
    EXPECT_EQ(manager().windowControllerForRepository(submodule), first);
    // Asked with another window, the repository's own window still wins; a new one only on request.
    EXPECT_EQ(manager().createOrReuseWindowControllerForRepository(superproject, second->window()), first);
    const auto services = manager().createWindowController();
    services->showServices();
    EXPECT_EQ(manager().createOrReuseWindowControllerForRepository(nullptr, services->window()), services);
    EXPECT_EQ(manager().mainWindowControllers().size(), 3);
}

TEST_F(WindowManagerTest, windowsComeBackFromTheStateFileOnlyWhenItIsSound)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto repository = makeRecord(QStringLiteral("shop"));
    const QString history =
        VLNavigationComponentHelper::historyViewNavigationURLForRepository(*repository).toString();
    struct Case {
        const char* title;
        QByteArray contents;
        int windows;
        VLMainContentType content;
    };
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
        ASSERT_EQ(controllers.size(), c.windows) << c.title;
        if (c.windows) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(controllers.first()->window()));
            drainMainQueue();
            EXPECT_EQ(controllers.first()->mainContentViewController().currentContentType(), c.content)
                << c.title;
        }
        manager().closeAllWindows();
        manager().removeAllWindowControllers();
        drainMainQueue();
    }

    // What is saved comes back.
    const auto window = manager().createWindowController();
    window->showHistoryForRepositoryWithUUID(repository->uuid());
    window->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    drainMainQueue();
    const QString path = folders.path(QStringLiteral("Saved.json"));
    ASSERT_TRUE(VLWindowRestorationController::saveWindowState(path));
    manager().closeAllWindows();
    manager().removeAllWindowControllers();
    EXPECT_EQ(VLWindowRestorationController::restoreWindows(path), 1);
    ASSERT_EQ(manager().mainWindowControllers().size(), 1);
    const auto restored = manager().mainWindowControllers().first();
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return restored->navigationController()->navigationURL().toString() == history; }));
}
