#pragma once

// Header only: its users link the working-copy and refs views it drives.

#include "MainQueuePump.h"
#include "RepositoryWindowFixture.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryQueue.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLMainContentViewController.h"
#include "VLRefsInitializer.h"
#include "VLRepositoryViewController.h"
#include "VLSearchControllerManager.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyInitializer.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeViewSettings.h"
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"

// A main window over a real repository made by git, with its search field and the working copy's
// and the refs' commands installed as the application installs them; errors are presented on the
// window.
class WorkingCopyWindowFixture : public RepositoryWindowFixture {
public:
    // Once for the process, as at start: an area installed again adds its menus and report
    // sections a second time, and none can be taken back. Tests of other windows in the same
    // executable call it too, so that every test has the same areas whatever ran before it.
    static void installAreas()
    {
        static const bool installed = [] {
            VLWorkingCopyInitializer::install();
            VLWorkingCopyViewController::registerContentViewControllerFactory();
            VLRefsInitializer::install();
            // The remotes' reload, which the remotes area installs at start, fills the remote branches.
            VLGitRemotesManagers::install();
            return true;
        }();
        (void)installed;
    }

protected:
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        installAreas();
        // Windows get their toolbar search, as at start.
        VLSearchControllerManager::sharedManager();
        VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader([] {
            return VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
                VLWorkingTreeViewSettings::currentViewSettings());
        });
    }

    // Makes the record of the repository the test made, reloads it and shows it in a window.
    void openWindow(const char* repository)
    {
        record = makeRecord(repository);
        presentErrorsOnWindow();
        reload();
        showWindow(QSize(1000, 700));
    }

    void TearDown() override
    {
        // A test's last command may still be working on its repository (a stash apply's snapshot
        // once its files have changed): it ends before the folder goes, so that its failure never
        // reaches the next test.
        settleRepositoryQueue();
        VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::WorkingTreeStatus, nullptr);
        RepositoryWindowFixture::TearDown();
    }

    // Until git work is over and its answers have reached the main thread: three looks in a row
    // with nothing queued, since an answer may queue more.
    static void settleRepositoryQueue()
    {
        int quiet = 0;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            quiet = VLGitRepositoryQueue::sharedGitRepositoryQueue().operationCount() == 0 ? quiet + 1 : 0;
            return quiet >= 3;
        }));
    }

    // The working copy's file list while the window shows the working copy, else null.
    VLWorkingCopyFileListViewController* fileList() const
    {
        auto* workingCopy = dynamic_cast<VLWorkingCopyViewController*>(
            window->mainContentViewController().repositoryViewController()->detailViewController());
        return workingCopy ? workingCopy->workingCopyContainerViewController()
                                 ->statusViewController()
                                 ->fileListViewController()
                           : nullptr;
    }

    void reload()
    {
        bool reloaded = false;
        VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
            VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
        drainMainQueue();
    }
};
