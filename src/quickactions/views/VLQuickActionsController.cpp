/*
 * Runs the actions a user confirms in the quick action palette, for one main window.
 * showQuickActions makes this object the shared palette's delegate and gives it the window's
 * repository; a confirmed row comes back through performActionWithDescription, which dispatches on
 * the type of the row's object and then settles the keyboard focus. A type that the switch leaves
 * open is looked up in a table shared by all controllers, so its performer has to be registered
 * before the first such action.
 */
#include "VLQuickActionsController.h"

#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLFocusAdditions.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryFinderInitializer.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLNavigableViewController.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectActionDescription.h"
#include "VLQuickActionObjectItem.h"
#include "VLQuickActionWindowController.h"
#include "VLRepositoryViewController.h"
#include "VLUserNotificationController.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>

namespace {

// Built at the first call, so a registration works however early in the start it comes. Nothing
// locks the map.
std::map<VLQuickActionObjectType, VLQuickActionsController::Performer>& registeredPerformers()
{
    static std::map<VLQuickActionObjectType, VLQuickActionsController::Performer> performers;
    return performers;
}

} // namespace

VLQuickActionsController::VLQuickActionsController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    m_quickOpenSwitchObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(UserDefaultsDidChangeNotification), &UserDefaults::standardUserDefaults(),
        [self = QPointer<VLQuickActionsController>(this)](const Notification& notification) {
            // Changes of other settings end here, on the posting thread, without a trip to the
            // main queue.
            if (notification.userInfo.value(QString::fromLatin1(UserDefaultsChangedKeyKey)).toString() !=
                QLatin1String(VLUserDefaultsQuickOpenEnabled))
                return;
            // Posted on the thread that changed the setting.
            MainQueue::async([self] {
                // The window may have gone between the post and this run; the pointer is then null
                // and there is nothing to validate.
                if (self)
                    self->m_windowController.scheduleValidation();
            });
        });
}

void VLQuickActionsController::registerPerformer(VLQuickActionObjectType type, Performer performer)
{
    // A second registration for a type replaces the first. Only types whose case breaks out of the
    // switch in performAction ever reach this table.
    registeredPerformers()[type] = std::move(performer);
}

void VLQuickActionsController::showQuickActions()
{
    auto& palette = VLQuickActionWindowController::sharedController();
    // The palette is shared between windows, so delegate and repository are set at each show;
    // otherwise it would still act for the window that opened it last.
    palette.setActionControllerDelegate(this);
    // A repository that is no longer there has nothing to offer: the palette offers what it does
    // without one.
    const auto shown = repository();
    palette.setRepository(shown && shown->isValid() ? shown : nullptr);
    palette.showCenteredOnScreenOfWindow(m_windowController.window());
}

QString VLQuickActionsController::quickActionsIdentifier() const
{
    // Each window's own: its navigation identifier is unique for the run.
    return m_windowController.navigationIdentifier();
}

std::shared_ptr<VLGitRepository> VLQuickActionsController::repository() const
{
    return m_windowController.repository();
}

QString VLQuickActionsController::repositoryUUID() const
{
    const auto shown = repository();
    // Without a repository the result is a null string, so callers need no check of their own.
    return shown ? shown->uuid() : QString();
}

void VLQuickActionsController::beep()
{
    QApplication::beep();
    Q_EMIT didBeep();
}

void VLQuickActionsController::performActionWithDescription(const Description& actionDescription,
                                                            const Item& item)
{
    // The performers dereference both without a further test, so a null must stop here.
    if (!actionDescription || !item)
        return;
    // The action comes first: it may replace or hide the view that had the keyboard, and only
    // afterwards can the focus be judged.
    performAction(actionDescription->name(), actionDescription, item);
    keepKeyboardInShownPlace();
}

void VLQuickActionsController::performAction(const QString& action, const Description& actionDescription,
                                             const Item& item)
{
    // A row without an object counts as navigation, so such a row still reaches a performer.
    const auto type = item->object() ? item->object()->type() : VLQuickActionObjectType::Navigation;
    switch (type) {
    case VLQuickActionObjectType::Navigation:
        return performNavigationAction(action, item);
    case VLQuickActionObjectType::Tag:
        return performTagAction(action, item);
    case VLQuickActionObjectType::Branch:
        return performBranchAction(action, item);
    case VLQuickActionObjectType::RemoteBranch:
        return performRemoteBranchAction(action, item);
    case VLQuickActionObjectType::Revision:
        // Ends without effect and without a look at the registered performers.
        return;
    case VLQuickActionObjectType::Commit:
        return performCommitAction(action, item);
    case VLQuickActionObjectType::Stash:
        return performStashAction(action, item);
    case VLQuickActionObjectType::TreeEntry:
        return performTreeEntryAction(action, item);
    case VLQuickActionObjectType::Submodule:
        return performSubmoduleAction(action, item);
    case VLQuickActionObjectType::Remote:
        return performRemoteAction(action, item);
    case VLQuickActionObjectType::UserProfile:
        return performUserProfileAction(action, item);
    case VLQuickActionObjectType::Theme:
        break;
    }
    // A type nobody registered does nothing here, not even a beep.
    const auto performer = registeredPerformers().find(type);
    if (performer != registeredPerformers().end())
        performer->second(*this, actionDescription, item);
}

void VLQuickActionsController::keepKeyboardInShownPlace()
{
    // focusWidget is the window's own memory of its focus, valid even while another window, such
    // as the palette, is the active one.
    QWidget* window = m_windowController.window();
    if (const QWidget* focused = window->focusWidget(); focused && focused->isVisible())
        return;
    // Without this the window gives the keyboard to its first control, the navigation bar's
    // button, once it is active again. The place's list comes first, else its first control.
    const VLRepositoryViewController* repositoryView =
        m_windowController.mainContentViewController().repositoryViewController();
    // Null when the window shows no repository view; the window's initial first responder then
    // stands in, as it does for a detail whose view is not loaded yet.
    VLNavigableViewController* detail = repositoryView ? repositoryView->detailViewController() : nullptr;
    QWidget* place =
        detail && detail->isViewLoaded() ? detail->view() : m_windowController.initialFirstResponder();
    if (!place || !place->isVisible())
        return;
    if (QWidget* control = VLFirstKeyViewInView(place))
        control->setFocus(Qt::OtherFocusReason);
}

void VLQuickActionsController::performRepositoryCommand(const QString& action, const QVariant& value)
{
    const auto shown = repository();
    // Three ways out: no repository beeps, a disabled command with a refusal presents that error,
    // and a disabled command without one beeps.
    if (!shown || !VLRepositoryViewController::isRepositoryCommandEnabled(action, *shown)) {
        // A merge or rebase while one is under way says why, as a checkout then does.
        if (const ErrorPtr refusal =
                shown ? VLRepositoryViewController::repositoryCommandRefusal(action, *shown) : nullptr)
            VLGitRepositoryController::sharedControllerForRepository(shown)->presentError(refusal);
        else
            beep();
        return;
    }
    // The command reads its revision from the sender, as from a menu item of the history.
    QAction sender;
    // The action lives on the stack, so a command can read its name and data only until this call
    // returns.
    sender.setObjectName(action);
    sender.setData(value);
    VLRepositoryViewController::performRepositoryCommand(action, shown, &sender);
}

void VLQuickActionsController::copy(const QString& text, const QString& title, const QString& notifiedText)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    // The message names notifiedText, which may differ from the copied text, for instance a short
    // title for a long content.
    VLUserNotificationController::sharedController().postUserNotificationWithTitle(
        title, tr("“%1” has been copied to the clipboard").arg(notifiedText));
}
