/*
 * Swaps one child view in and out of an otherwise empty page according to the repository's state.
 * Notifications and the view's appearance call update(); updateViewState() records the state as a
 * number, and updateViewComponents() replaces the content only when that number has changed.
 * Observers run from viewDidAppear() until viewWillDisappear(), and content controllers, once
 * made, are kept for the container's life.
 */
#include "VLRepositoryContainerViewController.h"

#include "VLCloneProgressViewFactory.h"
#include "VLGitCloneNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLGitRepositoryObserver.h"
#include "VLInvalidRepositoryViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositoryViewController.h"

#include <QVBoxLayout>

namespace {

const char RepositoryStateKey[] = "repositoryState";

} // namespace

VLRepositoryContainerViewController::VLRepositoryContainerViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLRepositoryBaseViewController(std::move(repository), parent)
{
}

// Defaulted here, where the content controllers are complete types; the header only declares them,
// and unique_ptr needs the full type to delete them.
VLRepositoryContainerViewController::~VLRepositoryContainerViewController() = default;

VLRepositoryViewController& VLRepositoryContainerViewController::repositoryViewController()
{
    if (!m_repositoryViewController) {
        m_repositoryViewController = std::make_unique<VLRepositoryViewController>();
        // The navigation identifier and the repository are handed over before update(), so the
        // first update already works with both.
        m_repositoryViewController->setNavigationControllerIdentifier(navigationControllerIdentifier());
        m_repositoryViewController->setRepository(repository());
        m_repositoryViewController->update();
    }
    return *m_repositoryViewController;
}

VLRepositoryContainerState VLRepositoryContainerViewController::repositoryState() const
{
    // Cloning is tested first, so a repository that is being cloned reports Cloning whatever
    // isValid() says of its unfinished folder.
    if (repository()->isCloning())
        return VLRepositoryContainerState::Cloning;
    return repository()->isValid() ? VLRepositoryContainerState::Valid : VLRepositoryContainerState::Invalid;
}

void VLRepositoryContainerViewController::stopObserving()
{
    repositoryObserver().stopObserving();
    // Hides the repository view only if it was already made and loaded, so stopping never creates
    // one.
    if (m_repositoryViewController && m_repositoryViewController->isViewLoaded())
        m_repositoryViewController->view()->hide();
}

QWidget* VLRepositoryContainerViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    return view;
}

void VLRepositoryContainerViewController::viewDidLoad()
{
    VLRepositoryBaseViewController::viewDidLoad();
    repository()->prefetchData();
    update();
}

void VLRepositoryContainerViewController::viewDidAppear()
{
    VLRepositoryBaseViewController::viewDidAppear();
    VLGitRepositoryManager().updateLastOpenedDateForRepository(repository());
    repositoryObserver().startObserving();
    // A clone's start and end change the state without a repository notification.
    m_cloneActivitiesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitCloneActivitiesDidUpdateNotification), nullptr,
        [this](const Notification&) { update(); });
    // Catches up with changes made while the view was hidden, when neither observer was running.
    update();
}

void VLRepositoryContainerViewController::viewWillDisappear()
{
    repositoryObserver().stopObserving();
    // The callback captures this controller, so its token is given up here; viewDidAppear()
    // registers a new one.
    m_cloneActivitiesObserver = ObserverToken();
    VLRepositoryBaseViewController::viewWillDisappear();
}

void VLRepositoryContainerViewController::updateViewState()
{
    VLRepositoryBaseViewController::updateViewState();
    // For example, a clone that ends in a usable repository moves the stored value from 3 to 1,
    // which updateViewComponents() then sees as a change.
    viewState().setInteger(QString::fromLatin1(RepositoryStateKey), qint64(repositoryState()));
}

void VLRepositoryContainerViewController::updateViewComponents()
{
    VLRepositoryBaseViewController::updateViewComponents();
    // Most repository notifications leave the state as it was; returning here spares the content
    // and the window's toolbar a rebuild.
    if (!viewState().hasChangedValueForKey(QString::fromLatin1(RepositoryStateKey)))
        return;
    showContentOfState();
    // The window's title and toolbar follow what the container now shows.
    if (const auto controller =
            isViewLoaded() && view()->window()
                ? VLMainWindowControllerManager::sharedManager().windowControllerForWindow(view()->window())
                : nullptr) {
        controller->updateWindowTitle();
        controller->update();
    }
}

void VLRepositoryContainerViewController::showContentOfState()
{
    if (repositoryState() == VLRepositoryContainerState::Cloning) {
        if (!m_cloneProgressViewController)
            m_cloneProgressViewController =
                VLCloneProgressViewFactory::makeCloneProgressViewController(repository());
        // The factory may return null. The code then falls through to the next test, where Cloning
        // is not Valid, so the invalid-repository page is shown; the factory is asked again the
        // next time this runs.
        if (m_cloneProgressViewController) {
            displayContentView(m_cloneProgressViewController->view());
            return;
        }
    }
    if (repositoryState() != VLRepositoryContainerState::Valid) {
        if (!m_invalidRepositoryViewController) {
            m_invalidRepositoryViewController =
                std::make_unique<VLInvalidRepositoryViewController>(repository());
            m_invalidRepositoryViewController->setNavigationControllerIdentifier(
                navigationControllerIdentifier());
        }
        displayContentView(m_invalidRepositoryViewController->view());
    } else {
        displayContentView(repositoryViewController().view());
    }
}

void VLRepositoryContainerViewController::displayContentView(QWidget* contentView)
{
    QLayout* layout = view()->layout();
    // Content that is already the only one in place stays untouched, which avoids hiding and
    // showing it again.
    if (layout->count() == 1 && layout->itemAt(0)->widget() == contentView)
        return;
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // Unparenting keeps the old view from being deleted along with this page, so its
            // controller can show it again later. Deleting the layout item below does not delete
            // the widget.
            widget->setParent(nullptr);
        }
        delete item;
    }
    if (!contentView)
        return;
    layout->addWidget(contentView);
    // A view that was swapped out earlier was hidden explicitly, and adding it to a layout does
    // not undo that.
    contentView->show();
}

void VLRepositoryContainerViewController::repositoryDidUpdate(const Notification&)
{
    update();
}

void VLRepositoryContainerViewController::repositoryDidUpdateBranches(const Notification&)
{
    update();
}
