/*
 * Shows one of two child views in its single layout slot: the working copy itself, or a progress
 * view while the working copy is being changed. Two paths decide which: callbacks of the progress
 * controller swap at once when the view has a parent, and otherwise request an update, in which
 * update() asks the activity manager. Both end in displayViewController(), which does the swap and
 * carries the keyboard focus across it. Notifications observed from viewDidLoad() on reload the
 * status, request an update or refresh the window title.
 */
#include "VLWorkingCopyViewController.h"

#include "VLContentViewControllerFactory.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitWorkingCopyActivityManager.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyProgressViewController.h"
#include "VLWorkingTreeRepositoryCommands.h"
#include "VLWorkingTreeViewSettingsController.h"

#include <QVBoxLayout>

VLWorkingCopyViewController::VLWorkingCopyViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLWorkingCopyNavigationIdentifier), parent)
{
}

void VLWorkingCopyViewController::registerContentViewControllerFactory()
{
    // Each call of the registered lambda makes a new controller.
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLWorkingCopyNavigationIdentifier),
        [] { return std::make_unique<VLWorkingCopyViewController>(); });
}

VLWorkingCopyViewController::~VLWorkingCopyViewController()
{
    // The progress controller has this object as its delegate and is held by a shared pointer, so
    // it is stopped explicitly and not left to end with the member.
    if (m_progressController)
        m_progressController->stopObserving();
}

VLWorkingCopyContainerViewController* VLWorkingCopyViewController::workingCopyContainerViewController()
{
    if (!m_containerViewController) {
        // The identifier and the repository are handed over once, here, before a caller can use
        // the container.
        m_containerViewController = std::make_unique<VLWorkingCopyContainerViewController>();
        m_containerViewController->setNavigationControllerIdentifier(navigationControllerIdentifier());
        m_containerViewController->setRepository(repository());
    }
    return m_containerViewController.get();
}

VLWorkingCopyProgressViewController* VLWorkingCopyViewController::workingCopyProgressViewController()
{
    if (!m_progressViewController)
        m_progressViewController = std::make_unique<VLWorkingCopyProgressViewController>(repository());
    return m_progressViewController.get();
}

VLGitWorkingCopyProgressController& VLWorkingCopyViewController::workingCopyProgressController()
{
    if (!m_progressController) {
        m_progressController = std::make_shared<VLGitWorkingCopyProgressController>(repository());
        // Set at creation, so the delegate is in place before viewDidLoad() starts the observing.
        m_progressController->setDelegate(this);
    }
    return *m_progressController;
}

QWidget* VLWorkingCopyViewController::loadView()
{
    auto* view = new QWidget;
    m_layout = new QVBoxLayout(view);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    return view;
}

void VLWorkingCopyViewController::viewDidLoad()
{
    VLNavigableViewController::viewDidLoad();
    // The working copy is shown first, so the layout slot is filled before observing starts and a
    // progress callback can ask for a swap.
    displayWorkingCopyView();
    workingCopyProgressController().startObserving();
    // The settings choose what the status lists: a change loads it again.
    m_viewSettingsToken = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLWorkingTreeViewSettingsDidChangeNotification), nullptr,
        [this](const Notification&) {
            if (repository())
                VLWorkingTreeRepositoryCommands::forRepository(repository()).reloadStatus();
        });
    // Any update while a change runs shows the progress view, but a change that ends before the
    // progress controller's threshold reports no finish: the frame decides again once it ended.
    m_workingCopyToken = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitRepositoryDidUpdateWorkingCopyNotification), nullptr,
        [this](const Notification& notification) {
            // Other repositories post under the same name, so the identifier is compared. Once the
            // progress controller has fired, its finish callback brings the working copy back and
            // no update is requested here.
            if (repository() &&
                VLGitNotificationManager::repositoryID(notification) == repository()->objectID() &&
                !workingCopyProgressController().isFired())
                setNeedsUpdate(true);
        });
    // The window's subtitle counts the changed files.
    m_workingTreeToken = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitRepositoryDidUpdateWorkingTreeNotification), nullptr,
        [this](const Notification& notification) {
            if (repository() &&
                VLGitNotificationManager::repositoryID(notification) == repository()->objectID())
                invalidateWindowTitle();
        });
    updateIfNeeded();
}

void VLWorkingCopyViewController::update()
{
    VLNavigableViewController::update();
    // Before the view is loaded there is no slot to fill; viewDidLoad() makes the first choice.
    if (!isViewLoaded() || !repository())
        return;
    // The choice rests on the present state and not on a remembered notification, so repeated
    // updates do no harm: asking for the view already shown returns early in
    // displayViewController().
    if (VLGitWorkingCopyActivityManager::sharedManager().isUpdatingRepository(*repository()))
        displayWorkingCopyProgressView();
    else
        displayWorkingCopyView();
}

void VLWorkingCopyViewController::updateComposeCommitMessage(const QString& message)
{
    // Makes the container if necessary, so a message can be handed down before this view is
    // loaded.
    workingCopyContainerViewController()->updateComposeCommitMessage(message);
}

void VLWorkingCopyViewController::displayWorkingCopyView()
{
    displayViewController(workingCopyContainerViewController());
}

void VLWorkingCopyViewController::displayWorkingCopyProgressView()
{
    displayViewController(workingCopyProgressViewController());
}

void VLWorkingCopyViewController::displayViewController(KDViewController* viewController)
{
    if (viewController == m_currentViewController)
        return;
    // Called for its effect: m_layout is null until loadView() has run.
    view();
    if (m_currentViewController && m_currentViewController->isViewLoaded()) {
        QWidget* shown = m_currentViewController->view();
        // Hidden, the view would hand the keyboard on to the next widget of the window, a toolbar
        // button, where Space pressed it, and which hands it on again when the update disables it.
        // This view keeps it meanwhile; it goes back when the hidden view does, unless the user
        // has put it elsewhere since.
        QWidget* focused = shown->window()->focusWidget();
        if (focused && shown->isAncestorOf(focused)) {
            m_focusBeforeSwap = focused;
            view()->setFocus(Qt::OtherFocusReason);
        }
        m_layout->removeWidget(shown);
        shown->hide();
        // Detached but not deleted, so the view can be put back by a later swap.
        shown->setParent(nullptr);
    }
    m_layout->addWidget(viewController->view());
    // Needed for a view that was swapped out before: having been hidden explicitly, it would stay
    // hidden when added to the layout again.
    viewController->view()->show();
    m_currentViewController = viewController;
    // Say the commit message has the keyboard when progress appears: the message field is
    // remembered and this view takes the focus. The progress view does not contain the field, so
    // the pointer is kept. When the container returns it does, and the field gets the focus back
    // if this view still holds it. The pointer is then cleared either way. Being a QPointer, it
    // turns null by itself if the field is deleted meanwhile.
    if (m_focusBeforeSwap && viewController->view()->isAncestorOf(m_focusBeforeSwap)) {
        if (view()->window()->focusWidget() == view())
            m_focusBeforeSwap->setFocus(Qt::OtherFocusReason);
        m_focusBeforeSwap = nullptr;
    }
}

void VLWorkingCopyViewController::workingCopyProgressControllerDidStartReceivingProgress(
    VLGitWorkingCopyProgressController&)
{
    // A view without a parent is not placed in a window yet; update() chooses for it later, from
    // the state at that time.
    if (isViewLoaded() && view()->parentWidget())
        displayWorkingCopyProgressView();
    else
        setNeedsUpdate(true);
}

void VLWorkingCopyViewController::workingCopyProgressControllerDidFinishReceivingProgress(
    VLGitWorkingCopyProgressController&)
{
    // Deferred in the same way, and since update() asks again, a new change begun in between shows
    // progress and not the working copy.
    if (isViewLoaded() && view()->parentWidget())
        displayWorkingCopyView();
    else
        setNeedsUpdate(true);
}
