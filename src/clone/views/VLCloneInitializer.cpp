/*
 * Connects the clone code to the rest of the application by registering callbacks, menu items and
 * window commands at start-up. Factories and handlers are handed to classes that call them later,
 * and the commands are added to the main windows that exist as well as to those created
 * afterwards. Commands receive their sender as a QObject, from which they read the button to open
 * at or the URL to clone. The handlers hold the window weakly and pass it on to the shared clone
 * controller.
 */
#include "VLCloneInitializer.h"

#include "VLCloneActionSenderValidator.h"
#include "VLCloneActivityController.h"
#include "VLCloneProgressViewFactory.h"
#include "VLCloningDirectoryMenuController.h"
#include "VLDeleteBookmarksAction.h"
#include "VLGettingStartedGitViewController.h"
#include "VLGitCloneController.h"
#include "VLGitCloneManager.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositoryCloneProgressViewController.h"
#include "VLServiceRepositoryCloningController.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>

namespace {

void addCloneCommands(VLMainWindowController& controller)
{
    controller.addActionValidator(std::make_shared<VLCloneActionSenderValidator>());
    // The commands are stored in the controller and capture a weak pointer, which turns null when
    // the window is destroyed instead of dangling.
    const QPointer<QWidget> window(controller.window());
    const auto cloneGit = [window](QObject*) {
        VLGitCloneController::sharedController().cloneGitRepository(window);
    };
    controller.addCommand(QStringLiteral("cloneRepository:"), cloneGit);
    controller.addCommand(QStringLiteral("cloneGitRepository:"), cloneGit);
    controller.addCommand(QStringLiteral("cloneSVNRepository:"), [window](QObject*) {
        VLGitCloneController::sharedController().cloneSVNRepository(window);
    });
    // The toolbar's clone item: its button is the one the sender's widgets show.
    controller.addCommand(QStringLiteral("togglePopover:"), [window](QObject* sender) {
        if (!window)
            return;
        // The popover is made on first use as a child of the window, which owns it. Looking among
        // the direct children finds that same one at the next click, so a window keeps a single
        // popover that toggles.
        auto* popover = window->findChild<VLCloneActivityController*>(QString(), Qt::FindDirectChildrenOnly);
        if (!popover)
            popover = new VLCloneActivityController(window);
        // The item's own button; the toolbar that holds it is associated with the item too, and
        // under it the popover would open at the window's corner.
        QWidget* button = nullptr;
        // The button stays null when the sender is not an action or none of its widgets is
        // visible; the popover is then toggled without one.
        if (auto* item = qobject_cast<QAction*>(sender))
            for (QObject* object : item->associatedObjects()) {
                auto* widget = qobject_cast<QWidget*>(object);
                if (auto* toolbar = qobject_cast<QToolBar*>(widget))
                    widget = toolbar->widgetForAction(item);
                // An action can sit in several widgets, some of them hidden; the first visible one
                // wins.
                if (widget && widget->isVisible() && !button)
                    button = widget;
            }
        popover->togglePopover(button);
    });
    // A dropped or linked URL: the sender's data; the dialogue opens filled in.
    controller.addCommand(QStringLiteral("cloneRepositoryAtURL:"), [window](QObject* sender) {
        const auto* request = qobject_cast<QAction*>(sender);
        // A sender that is not an action, or one whose data is empty, opens nothing.
        if (request && !request->data().toString().isEmpty())
            VLGitCloneController::sharedController().cloneRepositoryAtURL(request->data().toString(), window);
    });
}

void addCloneMenuItems(VLMainWindowController& controller)
{
    using Rank = VLMainWindowController::MenuItemRank;
    constexpr auto File = VLMainWindowController::MenuRank::File;
    controller.addCommandMenuItem(File, Rank::Clone, QObject::tr("Clone…"),
                                  QStringLiteral("cloneRepository:"));
    controller.addCommandMenuItem(File, Rank::CloneSVN, QObject::tr("Clone SVN…"),
                                  QStringLiteral("cloneSVNRepository:"));
}

} // namespace

// Meant to run once: a second call would connect to windowControllerWasCreated again, and later
// windows would get their commands twice.
void VLCloneInitializer::install()
{
    VLCloneProgressViewFactory::setFactory([](const std::shared_ptr<VLGitRepository>& repository) {
        // The explicit base type makes the lambda return a VLViewController pointer rather than
        // one to the derived class; ownership goes to the caller.
        return std::unique_ptr<VLViewController>(
            std::make_unique<VLRepositoryCloneProgressViewController>(repository));
    });
    VLGettingStartedGitViewController::setCloningDirectoryRowMaker(
        [](QFormLayout& form) { VLCloningDirectoryMenuController::addPopUpRowToForm(form); });
    VLDeleteBookmarksAction::setCloneCanceller(
        [](const QString& uuid) { VLGitCloneManager().cancelCloneWithUUID(uuid); });
    VLServiceRepositoryCloning::setSharedCloning(std::make_unique<VLServiceRepositoryCloningController>());
    VLMainWindowController::addMenuBarExtender(addCloneMenuItems);
    auto& windows = VLMainWindowControllerManager::sharedManager();
    // The signal reports only windows created from now on, so those already open get their
    // commands here. Both steps are needed to cover windows made before and after this call.
    for (const auto& controller : windows.mainWindowControllers())
        addCloneCommands(*controller);
    QObject::connect(&windows, &VLMainWindowControllerManager::windowControllerWasCreated, &windows,
                     [](VLMainWindowController* controller) { addCloneCommands(*controller); });
}
