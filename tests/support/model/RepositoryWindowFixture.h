#pragma once

// Header only: its users link the window and the views it shows.

#include "MainQueuePump.h"
#include "ModalDialogFailure.h"
#include "ModelFixture.h"
#include "VLActiveRepositoryController.h"
#include "VLGitActionController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitRepository.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QSize>
#include <QTest>
#include <optional>

// A main window over the record of a real repository made by git, with errors presented on it
// once asked for. Tear-down leaves no window, popup or active repository behind for the next test.
class RepositoryWindowFixture : public ModelFixture {
protected:
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        VLGitActionController::setPresenter(nullptr);
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        // Its undo steps hold records of this test's store, which must not outlive it.
        if (record)
            VLActiveRepositoryController::sharedController().removeActiveRepositoryForRepository(record);
        drainMainQueue();
        ModelFixture::TearDown();
    }

    // From now on, errors of actions are presented on the window (on none while it is closed).
    void presentErrorsOnWindow()
    {
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) -> QWidget* {
                return window ? window->window() : nullptr;
            }));
    }

    // What the window shows of its repository.
    VLRepositoryViewController& repositoryView() const
    {
        return *window->mainContentViewController().repositoryViewController();
    }

    // Shows the record in a main window, of the size given if any, and waits until it is on screen.
    void showWindow(std::optional<QSize> size = std::nullopt)
    {
        window = VLMainWindowControllerManager::sharedManager().createOrReuseWindowControllerForRepository(
            record, nullptr);
        window->showRepository(record);
        if (size)
            window->window()->resize(*size);
        window->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    }

    // The Edit menu's item (by its action name, "undo:" or "redo:") as it reads once opened,
    // "(disabled)" after it when it is.
    QString editMenuItem(const char* action) const
    {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("editMenu"));
        if (!menu)
            return QStringLiteral("<no Edit menu>");
        Q_EMIT menu->aboutToShow();
        QAction* item = menu->findChild<QAction*>(QString::fromLatin1(action));
        if (!item)
            return QStringLiteral("<no item>");
        return item->text() + (item->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    }
    // Edit ▸ Undo or Redo, chosen from the menu as it opens (a focused text field would take the
    // keys for its own undo).
    void edit(const char* action) const
    {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("editMenu"));
        ASSERT_TRUE(menu);
        Q_EMIT menu->aboutToShow();
        QAction* item = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_TRUE(item && item->isEnabled()) << action;
        item->trigger();
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLMainWindowController> window;
    ModalDialogFailure modalDialogFailure;
};
