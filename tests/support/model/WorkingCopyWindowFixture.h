#pragma once

// Header only: its users link the working-copy and refs views it drives.

#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLActiveRepositoryController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRefsInitializer.h"
#include "VLWorkingCopyInitializer.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeViewSettings.h"
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"

#include <QApplication>
#include <QTest>

// A main window over a real repository made by git, with the working copy's and the refs' commands
// installed as the application installs them; errors are presented on the window. Tear-down leaves
// no window, popup or active repository behind for the next test.
class WorkingCopyWindowFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        static const bool installed = [] {
            VLWorkingCopyInitializer::install();
            VLWorkingCopyViewController::registerContentViewControllerFactory();
            VLRefsInitializer::install();
            return true;
        }();
        (void)installed;
        VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader([] {
            return VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
                VLWorkingTreeViewSettings::currentViewSettings());
        });
    }

    // Makes the record of the repository the test made, reloads it and shows it in a window.
    void openWindow(const char* repository)
    {
        record = makeRecord(repository);
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) -> QWidget* { return window ? window->window() : nullptr; }));
        reload();
        window = VLMainWindowControllerManager::sharedManager().createOrReuseWindowControllerForRepository(record,
                                                                                                        nullptr);
        window->showRepository(record);
        window->window()->resize(1000, 700);
        window->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    }

    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        VLGitActionController::setPresenter(nullptr);
        VLGitReloadRepositoryAction::setWorkingTreeStatusReloader(nullptr);
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        if (record)
            VLActiveRepositoryController::sharedController().removeActiveRepositoryForRepository(record);
        drainMainQueue();
        ModelFixture::TearDown();
    }

    void reload()
    {
        bool reloaded = false;
        VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
            VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
        drainMainQueue();
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLMainWindowController> window;
};
