#pragma once

#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLAbstractRepositorySidebarViewController.h"
#include "VLContentViewControllerFactory.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLHistoryViewController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositoryViewController.h"
#include "VLSearchControllerManager.h"

#include <QSize>
#include <QTest>
#include <QTreeWidget>
#include <functional>

// A main window over a repository made by git, opened on its History as a person would; the
// history view is registered as the application registers it, and windows have their search. Tear-down leaves
// no window behind.
class HistoryWindowFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLHistoryViewController::registerContentViewControllerFactory();
        // Windows get their toolbar search, as at start.
        VLSearchControllerManager::sharedManager();
    }
    void TearDown() override
    {
        closeWindows();
        VLContentViewControllerFactory::sharedFactory().unregisterFactory(
            QString::fromLatin1(VLHistoryNavigationIdentifier));
        ModelFixture::TearDown();
    }

    void closeWindows()
    {
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        drainMainQueue();
    }

    // Closes the window while its work still runs, with an update of the repository (and then
    // `thenRun`) waiting on the main queue: a close that served the main queue ran them in the
    // half-closed window. They must wait for the close, and run after it.
    void closeWindowWithoutServingTheMainQueue(const std::shared_ptr<VLGitRepository>& repository,
                                               const std::function<void()>& thenRun = {})
    {
        bool servedWhileClosing = false;
        MainQueue::async([&] {
            servedWhileClosing = true;
            VLGitNotificationManager::sharedManager().postRepositoryDidUpdateNotificationWithRepositoryID(
                repository->objectID());
            if (thenRun)
                thenRun();
        });
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        window.reset();
        EXPECT_FALSE(servedWhileClosing);
        drainMainQueue();
        EXPECT_TRUE(servedWhileClosing);
    }

    // Opens the repository's window, of the size given, on what it shows first.
    VLRepositoryViewController* openWindow(const std::shared_ptr<VLGitRepository>& repository,
                                           QSize size = {1100, 700})
    {
        window = VLMainWindowControllerManager::sharedManager().createOrReuseWindowControllerForRepository(
            repository, nullptr);
        window->showRepository(repository);
        window->window()->resize(size);
        window->showWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        drainMainQueue();
        return window->mainContentViewController().repositoryViewController();
    }

    // Opens the repository's window and clicks History in its sidebar.
    VLHistoryViewController* openHistory(const std::shared_ptr<VLGitRepository>& repository,
                                         QSize size = {1100, 700})
    {
        VLRepositoryViewController* repositoryView = openWindow(repository, size);
        VLAbstractRepositorySidebarViewController* sidebar = repositoryView->sidebarViewController();
        QAbstractItemView* outline = sidebar->outlineView();
        const QRect rect =
            outline->visualRect(sidebar->indexForSelectionType(VLRepositorySidebarSelectionType::History));
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, rect.center());
        drainMainQueue();
        return dynamic_cast<VLHistoryViewController*>(repositoryView->detailViewController());
    }

    QString hashOf(const QString& revision) const
    {
        return QString::fromLatin1(folders.git({"rev-parse", revision}, "repo").trimmed());
    }

    std::shared_ptr<VLMainWindowController> window;
};
