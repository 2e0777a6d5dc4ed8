/*
 * Joins the list and the detail side through one held selection, m_pullRequest and
 * m_selectedRemote. A selection in the list is stored here and followed by an update:
 * updateViewState() writes the repository's and the pull request's identities into the view state,
 * and updateViewComponents() passes on to the children just what changed there. The child
 * controllers are made on first use, and menu and bar commands reach them through actions
 * registered by name. Tab changes in the detail travel the other way, to the bar and the window
 * title.
 */
#include "VLPullRequestsViewController.h"

#include "UserDefaults.h"
#include "VLEmptyViewController.h"
#include "VLGitRepository.h"
#include "VLImages.h"
#include "VLPullRequestActionSenderValidator.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestsDetailViewController.h"
#include "VLPullRequestsListViewController.h"
#include "VLPullRequestsPullRequestItem.h"
#include "VLPullRequestsListHeaderViewController.h"
#include "VLPullRequestsRepositoryCommands.h"
#include "VLRepositoryPullRequestsTouchBarController.h"
#include "VLServicesObserver.h"

#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Holds the repository's uuid; the selected pull request has the key below.
constexpr char RepositoryKey[] = "kPullRequestsViewControllerPullRequestKey";
constexpr char SelectedPullRequestKey[] = "kPullRequestsViewControllerSelectedPullRequestKey";
// Serves both as the splitter's object name and as the user defaults key of its saved state, so a
// changed value forgets the divider position users have set.
constexpr char SplitViewAutosaveName[] = "VLPullRequestsViewController";

} // namespace

VLPullRequestsViewController::VLPullRequestsViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLPullRequestsNavigationIdentifier), parent)
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
{
    // The actions call the accessors when triggered, so registering them makes no child controller
    // yet.
    registerCommands();
}

VLPullRequestsViewController::~VLPullRequestsViewController()
{
    // Covers destruction while the section is still shown, when viewWillDisappear() has not
    // stopped the observer.
    m_servicesObserver->stopObserving();
}

// Made on first use with its delegate set at once, so no selection goes unheard. It is not
// replaced afterwards, so the reference stays good as long as this controller lives. The detail
// accessor works the same way.
VLPullRequestsListViewController& VLPullRequestsViewController::listViewController()
{
    if (!m_listViewController) {
        m_listViewController = std::make_unique<VLPullRequestsListViewController>();
        m_listViewController->setDelegate(this);
    }
    return *m_listViewController;
}

VLPullRequestsDetailViewController& VLPullRequestsViewController::detailViewController()
{
    if (!m_detailViewController) {
        m_detailViewController = std::make_unique<VLPullRequestsDetailViewController>();
        m_detailViewController->setDelegate(this);
    }
    return *m_detailViewController;
}

VLEmptyViewController& VLPullRequestsViewController::emptyViewController()
{
    if (!m_emptyViewController) {
        m_emptyViewController = std::make_unique<VLEmptyViewController>();
        m_emptyViewController->setTitleText(tr("No pull request selected"));
        m_emptyViewController->setIconImage(
            VLImages::imageNamed(QStringLiteral("empty_view_icon_no_pull_request_selected")));
    }
    return *m_emptyViewController;
}

void VLPullRequestsViewController::registerCommands()
{
    // Reloads both sides whichever view fills the right one; the accessor makes the detail
    // controller if it does not exist yet.
    registerAction(QStringLiteral("reload:"), [this](QObject*) {
        listViewController().reloadPullRequests();
        detailViewController().reloadPullRequest();
    });
    registerAction(QStringLiteral("createServicePullRequest:"),
                   [this](QObject*) { listViewController().headerViewController().createServicePullRequest(); });
    registerAction(QStringLiteral("showRemoteSelector:"), [this](QObject*) { listViewController().showRemoteSelector(); });
    // The bar's switch follows the tab chosen from it.
    registerAction(QStringLiteral("showConversationView:"), [this](QObject*) {
        detailViewController().showConversationView();
        updateTouchBar();
    });
    registerAction(QStringLiteral("showCommitsView:"), [this](QObject*) {
        detailViewController().showCommitsView();
        updateTouchBar();
    });
    registerAction(QStringLiteral("showChangesetView:"), [this](QObject*) {
        detailViewController().showChangesetView();
        updateTouchBar();
    });
    registerAction(QStringLiteral("viewPullRequestInBrowser:"),
                   [this](QObject*) { detailViewController().viewPullRequestInBrowser(); });
}

QWidget* VLPullRequestsViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsViewController"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitView = new QSplitter(Qt::Horizontal, view);
    m_splitView->setObjectName(QString::fromLatin1(SplitViewAutosaveName));
    m_splitView->setChildrenCollapsible(false);
    // The list has to be added before the stack: the stretch factors, the starting sizes and the
    // saved state all go by position, 0 for the list and 1 for the detail side.
    m_splitView->addWidget(listViewController().view());
    m_detailView = new QStackedWidget(m_splitView);
    m_detailView->setObjectName(QStringLiteral("pullRequestsDetail"));
    m_splitView->addWidget(m_detailView);
    // The detail side takes up size changes first.
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
    // With nothing saved, or with bytes restoreState() refuses, the list starts at 320 and the
    // detail side at 800, which the splitter then fits to its real width.
    const QByteArray saved = userDefaults().value(QString::fromLatin1(SplitViewAutosaveName)).toByteArray();
    if (saved.isEmpty() || !m_splitView->restoreState(saved))
        m_splitView->setSizes({InitialDividerPosition, 800});
    // Connected after the sizes are set and saved at each move of the divider, so the position
    // does not depend on an orderly close.
    connect(m_splitView, &QSplitter::splitterMoved, this, [this] {
        userDefaults().setValue(QString::fromLatin1(SplitViewAutosaveName), m_splitView->saveState());
    });
    layout->addWidget(m_splitView);
    return view;
}

void VLPullRequestsViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    // Paired with stopObserving() in viewWillDisappear(), so the observer runs just while the
    // section is shown.
    m_servicesObserver->startObserving();
    // Fork refs of pull requests no longer open go each time the section is shown.
    if (repository())
        VLPullRequestsRepositoryCommands::forRepository(repository()).removeUnusedPullRequestForkRefs();
    update();
}

void VLPullRequestsViewController::viewWillDisappear()
{
    VLNavigableViewController::viewWillDisappear();
    m_servicesObserver->stopObserving();
}

void VLPullRequestsViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    // Identities are stored instead of objects. No repository is written as an empty string, so
    // losing the repository counts as a change too.
    viewState().setObject(QString::fromLatin1(RepositoryKey), repository() ? repository()->uuid() : QString());
    viewState().setObject(QString::fromLatin1(SelectedPullRequestKey), VLPullRequestKeys::identityString(m_pullRequest));
}

void VLPullRequestsViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    // The repository goes to both children before updateDetailSide() below, so the detail side
    // never gets a pull request while it still holds the former repository.
    if (viewState().hasChangedValueForKey(QString::fromLatin1(RepositoryKey))) {
        listViewController().setRepository(repository());
        listViewController().update();
        detailViewController().setRepository(repository());
        detailViewController().update();
    }
    // The second condition serves the first pass: with nothing selected the key may not have
    // changed, yet the empty stack still needs the "No pull request selected" view.
    if (viewState().hasChangedValueForKey(QString::fromLatin1(SelectedPullRequestKey)) ||
        !m_currentContentViewController)
        updateDetailSide();
    updateTouchBar();
}

VLTouchBarController* VLPullRequestsViewController::contentTouchBarController()
{
    if (!m_touchBarController) {
        m_touchBarController = std::make_unique<VLRepositoryPullRequestsTouchBarController>(this);
        // A new bar controller starts at tab 0, while the user may already have switched the
        // detail side to another one.
        m_touchBarController->setSelectedContentViewType(detailViewController().selectedContentViewType());
    }
    return m_touchBarController.get();
}

void VLPullRequestsViewController::updateTouchBar()
{
    if (!m_touchBarController || !m_touchBarController->hasTouchBar())
        return;
    const int selected = detailViewController().selectedContentViewType();
    // With the bar at 0 and the detail side at 2, for example, 2 is stored first and the bar
    // invalidated after, because the new segments take their selection from the stored value.
    // Equal values need no new bar, just validation.
    if (m_touchBarController->selectedContentViewType() != selected) {
        // The bar is made anew with the tab the detail side shows.
        m_touchBarController->setSelectedContentViewType(selected);
        m_touchBarController->invalidateTouchBar();
        return;
    }
    m_touchBarController->update();
}

void VLPullRequestsViewController::updateDetailSide()
{
    // Until loadView() has run there is no stack to fill. Nothing is lost:
    // m_currentContentViewController stays null, which makes updateViewComponents() call this
    // again.
    if (!isViewLoaded())
        return;
    if (m_pullRequest) {
        // Shown first, so the detail's view has been asked for before the pull request arrives.
        showContentViewController(detailViewController());
        detailViewController().setPullRequest(m_pullRequest);
        detailViewController().update();
    } else {
        // The detail controller keeps its former pull request while hidden, so m_pullRequest, not
        // the detail's own, tells whether something is selected.
        showContentViewController(emptyViewController());
    }
}

void VLPullRequestsViewController::showContentViewController(KDViewController& controller)
{
    if (m_currentContentViewController == &controller)
        return;
    QWidget* view = controller.view();
    // A view joins the stack once; later switches just change the current widget, so each side
    // keeps its state while hidden.
    if (m_detailView->indexOf(view) < 0)
        m_detailView->addWidget(view);
    m_detailView->setCurrentWidget(view);
    m_currentContentViewController = &controller;
}

void VLPullRequestsViewController::pullRequestsListViewControllerDidSelectItem(
    VLPullRequestsListViewController&, const std::shared_ptr<VLPullRequestsPullRequestItem>& item)
{
    // A null item means the selection was cleared, which leads updateDetailSide() to the empty
    // view.
    m_pullRequest = item ? item->servicePullRequest() : nullptr;
    update();
    // Told from inside this section's own update, it runs on the next turn.
    if (viewState().isLocked())
        setNeedsUpdate(true);
}

void VLPullRequestsViewController::pullRequestsListViewControllerDidSelectRemote(
    VLPullRequestsListViewController&, const std::shared_ptr<VLGitRemote>& remote)
{
    // The remote has no key in the view state; it takes effect through senderValidator(), which
    // reads it at each call. The bar is therefore validated again right away, ahead of the
    // deferred update.
    m_selectedRemote = remote;
    setNeedsUpdate(true);
    updateTouchBar();
}

bool VLPullRequestsViewController::pullRequestsListViewControllerCanMerge(
    VLPullRequestsListViewController&, const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    VLPullRequestsDetailViewController& detail = detailViewController();
    // True for null and for a pull request the detail does not hold; just the one it holds gets
    // the detail's own answer. Pointers are compared, so a second object for the same pull request
    // counts as another.
    return !pullRequest || detail.pullRequest() != pullRequest || detail.isPullRequestMergeable();
}

void VLPullRequestsViewController::pullRequestsDetailViewControllerDidChangeSection(VLPullRequestsDetailViewController&)
{
    updateTouchBar();
    // The tab is part of what the window's items act on.
    invalidateWindowTitle();
}

// A validator belongs to one repository: it is dropped when there is none and made anew when the
// repository differs. Remote and selection are set at each call, so callers should ask here each
// time instead of keeping the pointer, which a change of repository invalidates.
VLPullRequestActionSenderValidator* VLPullRequestsViewController::senderValidator()
{
    if (!repository()) {
        m_senderValidator.reset();
        return nullptr;
    }
    if (!m_senderValidator || m_senderValidator->repository() != repository())
        m_senderValidator = VLPullRequestActionSenderValidator::validatorWithRepository(repository());
    m_senderValidator->setSelectedRemote(m_selectedRemote);
    m_senderValidator->setSelectedServicePullRequest(m_pullRequest);
    return m_senderValidator.get();
}

bool VLPullRequestsViewController::validateUserInterfaceItem(QAction* item)
{
    // Items the validator does not know, and all items while there is no repository, fall through
    // to the base class.
    if (auto* validator = senderValidator(); validator && validator->canValidateUserInterfaceItem(item))
        return validator->validateUserInterfaceItem(item);
    return VLNavigableViewController::validateUserInterfaceItem(item);
}

void VLPullRequestsViewController::repositoryDidUpdateRemotes(const Notification&)
{
    update();
}

void VLPullRequestsViewController::serviceAccountsDidUpdate(const Notification&)
{
    update();
}
