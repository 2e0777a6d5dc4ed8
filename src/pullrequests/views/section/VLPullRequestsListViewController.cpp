/*
 * Joins the header, a warning strip and the list of pull requests, and decides when the service is
 * asked for data. The remote chosen in the header determines the service repository, the account
 * and the availability; update() records these under keys, and updateViewComponents starts loads,
 * fetches and warnings for the values that changed. Fetched data comes back as notifications that
 * make the item controller reload, and its reported steps are passed to the list model between a
 * stored and a restored selection. The resulting selection goes to the delegate, mostly on a later
 * turn of the main queue. Menu commands run by action name.
 */
#include "VLPullRequestsListViewController.h"

#include "Assert.h"
#include "KDItemViewActions.h"
#include "MainQueue.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "KDMarkdown.h"
#include "VLMenuItem.h"
#include "VLPullRequestActionSenderValidator.h"
#include "VLPullRequestMenuController.h"
#include "VLGitRepositoryController.h"
#include "VLPullRequestsRepositoryCommands.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestsItemCellDelegate.h"
#include "VLPullRequestsItemController.h"
#include "VLPullRequestsListHeaderViewController.h"
#include "VLPullRequestsListModel.h"
#include "VLPullRequestsListViewControllerDelegate.h"
#include "VLPullRequestsPullRequestItem.h"
#include "VLPullRequestsSearchScopeConfiguration.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountController.h"
#include "VLServiceActivityManager.h"
#include "VLServiceHostURLMatcher.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestController.h"
#include "VLServicePullRequestManager.h"
#include "VLServiceRemoteAccounts.h"
#include "VLServiceRepository.h"
#include "VLServicesObserver.h"
#include "VLWarningAction.h"
#include "VLWarningView.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each key holds one input of updateViewComponents. A step there runs when a key it names has
// changed since the last pass, so a new input needs a key here, a line in updateViewState and a
// place in the steps that depend on it.
constexpr char RepositoryKey[] = "kPullRequestsListViewRepositoryKey";
constexpr char AppearedKey[] = "kPullRequestsListViewAppearedKey";
constexpr char ServiceRepositoryKey[] = "kPullRequestsListViewServiceRepositoryKey";
constexpr char ServiceAccountKey[] = "kPullRequestsListViewServiceAccountKey";
constexpr char ServiceAccountInitializedKey[] = "kPullRequestsListViewServiceAccountInitializedKey";
constexpr char RemoteKey[] = "kPullRequestsListViewRemoteKey";
constexpr char AvailabilityKey[] = "kPullRequestsListViewPullRequestAvailabilityStatusKey";

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

VLPullRequestsListViewController::VLPullRequestsListViewController(QObject* parent)
    : VLBaseRepositoryViewController(parent)
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
    , m_menuController(std::make_unique<VLPullRequestMenuController>())
{
    // The menu controller's items are aimed at this object, and the commands registered next are
    // what they call by name.
    m_menuController->setTarget(this);
    registerCommands();
}

void VLPullRequestsListViewController::registerCommands()
{
    // The row menu's items carry their pull request.
    const auto pullRequestOf = [](QObject* sender) {
        return VLMenuItem::valueForClass<VLServicePullRequest>(qobject_cast<QAction*>(sender));
    };
    // The registered name must equal the action's objectName, since validation and performAction
    // both go by that text. Each command checks its record and repository again, because either
    // can be gone by the time it runs.
    registerAction(QStringLiteral("editPullRequest:"), [this, pullRequestOf](QObject* sender) {
        if (const auto pullRequest = pullRequestOf(sender); pullRequest && repository())
            VLServicePullRequestController::sharedController().editPullRequest(pullRequest, repository(), std::nullopt,
                                                                              m_tableView);
    });
    registerAction(QStringLiteral("checkoutPullRequest:"), [this, pullRequestOf](QObject* sender) {
        const auto pullRequest = pullRequestOf(sender);
        const auto linked = pullRequest ? pullRequest->repository() : nullptr;
        if (linked && repository())
            VLPullRequestsRepositoryCommands::forRepository(repository())
                .checkoutPullRequest(pullRequest, linked->configuredAccount());
    });
    registerAction(QStringLiteral("viewPullRequestInBrowser:"), [pullRequestOf](QObject* sender) {
        // The address is data from the service, so it is handed to the desktop only if
        // isOpenableLinkURL accepts it.
        if (const auto pullRequest = pullRequestOf(sender); pullRequest && KDMarkdown::isOpenableLinkURL(pullRequest->webURL()))
            QDesktopServices::openUrl(pullRequest->webURL());
    });
}

// Answers in stages: without a repository nothing is enabled, an item the validator does not know
// goes to the base class, and a refusal by the validator is final. Checkout has one more
// condition, a configured account on the pull request's service repository, the same account that
// the command passes on.
bool VLPullRequestsListViewController::validateUserInterfaceItem(QAction* item)
{
    if (!repository())
        return false;
    const auto validator = VLPullRequestActionSenderValidator::validatorWithRepository(repository());
    validator->setSelectedRemote(m_selectedRemote);
    if (!validator->canValidateUserInterfaceItem(item))
        return VLBaseRepositoryViewController::validateUserInterfaceItem(item);
    if (!validator->validateUserInterfaceItem(item))
        return false;
    if (item->objectName() != QLatin1String("checkoutPullRequest:"))
        return true;
    // A fork's head is fetched on behalf of the repository's account.
    const auto pullRequest = VLMenuItem::valueForClass<VLServicePullRequest>(item);
    const auto linked = pullRequest ? pullRequest->repository() : nullptr;
    return linked && linked->configuredAccount();
}

VLPullRequestsListViewController::~VLPullRequestsListViewController()
{
    // Needed when the list is destroyed while still visible; otherwise viewWillDisappear has
    // already stopped the observer.
    m_servicesObserver->stopObserving();
}

VLPullRequestsListHeaderViewController& VLPullRequestsListViewController::headerViewController()
{
    // Made on first use, because loadView, an update and showRemoteSelector can each be the first
    // to need it. The delegate is set at once, so even the remote the header chooses by itself is
    // reported here.
    if (!m_headerViewController) {
        m_headerViewController = std::make_unique<VLPullRequestsListHeaderViewController>();
        m_headerViewController->setDelegate(this);
    }
    return *m_headerViewController;
}

VLPullRequestsItemController& VLPullRequestsListViewController::itemController()
{
    // Also made on first use, since step 3 of an update can need it before the view is loaded. The
    // callbacks it then sends find no list model and return.
    if (!m_itemController)
        m_itemController = std::make_unique<VLPullRequestsItemController>(this);
    return *m_itemController;
}

std::shared_ptr<VLServiceRepository> VLPullRequestsListViewController::serviceRepository() const
{
    return m_selectedRemote ? m_selectedRemote->serviceRepository() : nullptr;
}

std::shared_ptr<VLServiceAccount> VLPullRequestsListViewController::serviceAccount() const
{
    if (!m_selectedRemote)
        return nullptr;
    // A linked remote answers with its configured account even if that is null; the default
    // account for the remote's host is tried for an unlinked remote alone. This lets an account be
    // found, and the links be loaded with it, before any remote is linked.
    if (const auto linked = m_selectedRemote->serviceRepository())
        return linked->configuredAccount();
    const auto matcher = VLServiceHostURLMatcher::mainContextMatcher();
    return matcher ? VLServiceRemoteAccounts::defaultServiceAPIAccountForRemote(*m_selectedRemote, *matcher) : nullptr;
}

QWidget* VLPullRequestsListViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsListView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headerViewController().view());
    m_warningView = new VLWarningView(view);
    m_warningView->setObjectName(QStringLiteral("pullRequestsListWarning"));
    m_warningView->setDrawsTopBorder(false);
    m_warningView->setDrawsBottomBorder(true);
    layout->addWidget(m_warningView);
    m_listModel = new VLPullRequestsListModel(itemController(), this);
    auto* tableView = new KDItemViewActions<QListView>(view);
    m_tableView = tableView;
    m_tableView->setObjectName(QStringLiteral("pullRequests"));
    m_tableView->setModel(m_listModel);
    // The view does not take ownership of a delegate, so the table is given as its parent.
    m_tableView->setItemDelegate(new VLPullRequestsItemCellDelegate(m_tableView));
    // Lets the view measure one row and reuse the result, which requires rows of equal height, as
    // with the delegate's fixed 52 points.
    m_tableView->setUniformItemSizes(true);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setDragEnabled(false);
    // The rows' floor; the header's pop-up and button set their own, which a minimum of the whole
    // list would override, squeezing them into each other.
    m_tableView->setMinimumWidth(200);
    layout->addWidget(m_tableView, 1);
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would be lost.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionDidChange(); });
    m_tableView->installEventFilter(this);
    // A double click or Return edits the row's pull request, as its menu's Edit Pull Request does.
    const auto editPullRequest = [this](const QModelIndex& index) {
        const auto pullRequests = itemController().pullRequestsAtIndexes({qsizetype(index.row())});
        // The placeholder has no pull request, so a double click or Return on it does nothing,
        // without a beep.
        if (pullRequests.size() != 1)
            return;
        // A temporary action stands in for the menu item and passes through the same validation
        // and command. It lives on the stack, so a command must not keep the sender after it
        // returns.
        QAction item;
        item.setObjectName(QStringLiteral("editPullRequest:"));
        VLMenuItem::setRecord(&item, pullRequests.first());
        if (validateUserInterfaceItem(&item))
            performAction(item.objectName(), &item);
        else
            QApplication::beep();
    };
    tableView->setDoubleAction(editPullRequest);
    tableView->setReturnAction(editPullRequest);
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tableView, &QListView::customContextMenuRequested, this, [this](const QPoint& point) {
        // In the empty area below the rows indexAt gives row -1. The menu pointer lives until exec
        // returns, that is until the menu has closed, and is deleted then.
        if (const auto menu = menuForRow(m_tableView->indexAt(point).row()))
            menu->exec(m_tableView->viewport()->mapToGlobal(point));
    });
    return view;
}

bool VLPullRequestsListViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Focus in the list makes this list's search scope the active one, which matters when several
    // scopes share the window. The event is passed on, so the table still takes the focus as
    // usual.
    if (watched == m_tableView && event->type() == QEvent::FocusIn && m_searchController && m_searchScopeConfiguration)
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    return VLBaseRepositoryViewController::eventFilter(watched, event);
}

void VLPullRequestsListViewController::viewDidLoad()
{
    VLBaseRepositoryViewController::viewDidLoad();
    m_serviceAccountController = std::make_unique<VLServiceAccountController>();
    // At this point the view may not be in its window yet, and QWidget::window() then returns the
    // view itself; viewDidAppear sets the window again for that reason.
    m_serviceAccountController->setWindow(view()->window());
}

void VLPullRequestsListViewController::viewDidAppear()
{
    VLBaseRepositoryViewController::viewDidAppear();
    m_servicesObserver->startObserving();
    m_serviceAccountController->setWindow(view()->window());
    // The search controller belongs to a window, so it is looked up on each appearance: the view
    // may have moved to another one.
    m_searchController = VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window());
    if (m_searchController) {
        if (!m_searchScopeConfiguration)
            m_searchScopeConfiguration = std::make_shared<VLPullRequestsSearchScopeConfiguration>(this);
        // The configuration is shared with the search controller, so the provider watches the list
        // through a QPointer and gives null once the list is gone.
        m_searchScopeConfiguration->setServiceRepositoryProvider(
            [list = QPointer<VLPullRequestsListViewController>(this)] {
                return list ? list->serviceRepository() : nullptr;
            });
        // Registered before it is activated; viewWillDisappear takes the registration back.
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    }
    update();
    // Pull-request notifications were not observed while the list was hidden. The reload brings in
    // what changed meanwhile, even if no key changed and step 3 was skipped.
    itemController().reload();
}

void VLPullRequestsListViewController::viewWillDisappear()
{
    VLBaseRepositoryViewController::viewWillDisappear();
    m_servicesObserver->stopObserving();
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    // From here on a focus event or a late search callback finds no controller and changes
    // nothing, until viewDidAppear looks one up again.
    m_searchController = nullptr;
    update();
}

void VLPullRequestsListViewController::searchControllerDidUpdate()
{
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    // The first token alone filters the list. An empty search changes nothing here; the patterns
    // are cleared by searchControllerDidEndSearching.
    if (!search.isEmpty())
        setSearchPattern(search.first().filterName, search.first().searchText.trimmed());
}

void VLPullRequestsListViewController::searchControllerDidEndSearching()
{
    clearSearchPatterns();
}

QWidget* VLPullRequestsListViewController::searchControllerKeyView()
{
    return m_tableView;
}

void VLPullRequestsListViewController::viewDidDisappear()
{
    VLBaseRepositoryViewController::viewDidDisappear();
    // Records that the list is no longer on screen, so its next appearance counts as a change of
    // AppearedKey and steps 4 and 5 ask the service again.
    update();
}

void VLPullRequestsListViewController::pullRequestsListHeaderViewControllerDidSelectRemote(
    VLPullRequestsListHeaderViewController&, const std::shared_ptr<VLGitRemote>& remote)
{
    // Stored before update(), which derives the repository, account and availability from it. The
    // call can come from inside this list's own update: step 7 updates the header, the header
    // picks its first remote and reports it here.
    m_selectedRemote = remote;
    update();
    if (m_delegate)
        m_delegate->pullRequestsListViewControllerDidSelectRemote(*this, remote);
}

void VLPullRequestsListViewController::repositoryDidChange()
{
    VLBaseRepositoryViewController::repositoryDidChange();
    update();
}

void VLPullRequestsListViewController::prepareForUpdate()
{
    VLBaseRepositoryViewController::prepareForUpdate();
    // A deleted remote must go before anything reads it; the status then becomes None, which
    // clears the warning and stops fetching.
    if (m_selectedRemote && VLPullRequestKeys::isDestroyed(*m_selectedRemote))
        m_selectedRemote.reset();
    m_availabilityStatus = m_selectedRemote ? VLPullRequestAvailability::pullRequestAvailability(*m_selectedRemote)
                                            : VLPullRequestAvailabilityStatus::None;
}

void VLPullRequestsListViewController::updateViewState()
{
    VLBaseRepositoryViewController::updateViewState();
    const auto linked = serviceRepository();
    const auto account = serviceAccount();
    viewState().setObject(key(RepositoryKey), repository() ? repository()->uuid() : QString());
    // False until the view is loaded and on screen, so the first appearance is a change as well.
    viewState().setBool(key(AppearedKey), isViewLoaded() && isViewAppeared());
    viewState().setObject(key(ServiceRepositoryKey), linked ? linked->objectID().uriRepresentation().toString() : QString());
    viewState().setObject(key(ServiceAccountKey), account ? account->uuid() : QString());
    viewState().setBool(key(ServiceAccountInitializedKey), account && account->isInitialized());
    viewState().setObject(key(RemoteKey),
                          m_selectedRemote ? m_selectedRemote->objectID().uriRepresentation().toString() : QString());
    // Kept as a number so that a change of status alone, with the same remote and account, is
    // noticed: an account going from AccountOffline to Configured starts the fetch of step 5.
    viewState().setInteger(key(AvailabilityKey), qint64(m_availabilityStatus));
}

// Carries out the numbered steps whose keys changed. Their order follows the data: the account is
// loaded first, then the remotes' links that need it, then the rows and the fetch that need a
// link. For a fresh remote this takes several passes, each begun by a notification that the step
// before has caused. Steps 1 to 5 do not touch the widgets and run without a loaded view.
void VLPullRequestsListViewController::updateViewComponents()
{
    VLBaseRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    const auto linked = serviceRepository();
    const auto account = serviceAccount();
    // 1: an account not loaded yet is loaded once it becomes the list's.
    if (state.hasChangedValuesForKeys({key(ServiceAccountKey), key(ServiceAccountInitializedKey)}) && account &&
        !account->isInitialized())
        reloadServiceAccount(account);
    // 2: the remotes' links to service repositories, once the account can answer.
    if (state.hasChangedValuesForKeys({key(RepositoryKey), key(ServiceAccountKey), key(ServiceAccountInitializedKey)}) &&
        repository() && account && account->isInitialized())
        VLRemotesRepositoryCommands::forRepository(repository()).reloadRemoteToServiceRepositoryMappings();
    // 3: the rows.
    if (state.hasChangedValuesForKeys({key(ServiceRepositoryKey), key(RepositoryKey)})) {
        // The item controller must know the new repository before it reloads, or it would build
        // the rows of the former one.
        itemController().setServiceRepository(linked);
        itemController().reload();
    }
    // 4: an account marked offline when its service was last out of reach is asked again as the list
    // appears or turns to it: back online, the list loads without a Refresh; still offline, the
    // account stays marked, as quietly as before.
    if (state.hasChangedValuesForKeys({key(RemoteKey), key(AvailabilityKey), key(AppearedKey)}) &&
        isViewLoaded() && isViewAppeared() && account &&
        m_availabilityStatus == VLPullRequestAvailabilityStatus::AccountOffline)
        reloadServiceAccount(account);
    // 5: a fetch whenever the remote, its availability or the appearance changed; the rows follow
    // from the pull-request notification.
    if (state.hasChangedValuesForKeys({key(RemoteKey), key(AvailabilityKey), key(AppearedKey)}) && linked &&
        m_availabilityStatus == VLPullRequestAvailabilityStatus::Configured)
        fetchPullRequests();
    // What follows uses the list model, the warning view and the table, which are null until
    // loadView has run.
    if (!isViewLoaded())
        return;
    // Done on every pass, not on a changed key, because the loading activity is not part of the
    // view state.
    updateLoadingPlaceholder();
    // 6: the warning.
    if (state.hasChangedValuesForKeys({key(RepositoryKey), key(RemoteKey), key(AvailabilityKey)}))
        updateWarningView();
    // 7: the header.
    if (state.hasChangedValueForKey(key(RepositoryKey))) {
        // The header is updated explicitly and may choose a remote while doing so, which leads
        // back to this list through the delegate call.
        headerViewController().setRepository(repository());
        headerViewController().update();
    }
    // 8: a new remote's list starts at its top.
    if (state.hasChangedValueForKey(key(RemoteKey)) && m_listModel->rowCount() > 0)
        m_tableView->scrollToTop();
}

void VLPullRequestsListViewController::reloadPullRequests()
{
    const auto linked = serviceRepository();
    const auto account = linked ? linked->configuredAccount() : nullptr;
    // A token the service refused may be accepted again (fixed on the server's side): the account
    // is asked first, and once answered the list loads as its availability comes back.
    if (account && (m_availabilityStatus == VLPullRequestAvailabilityStatus::AccountInvalid ||
                    m_availabilityStatus == VLPullRequestAvailabilityStatus::AccountOffline)) {
        // No fetch is started here. When the account recovers, serviceAccountsDidUpdate leads to
        // update(), the status changes to Configured and step 5 fetches.
        reloadServiceAccount(account);
        return;
    }
    if (account && m_availabilityStatus == VLPullRequestAvailabilityStatus::Configured)
        VLServicePullRequestController::sharedController().reloadPullRequestsForServiceRepository(linked);
}

// Starts the fetch that an update asks for, while reloadPullRequests serves an explicit request
// and can first ask the account. Nothing is returned: the rows change when
// servicePullRequestsDidUpdate arrives.
void VLPullRequestsListViewController::fetchPullRequests()
{
    const auto linked = serviceRepository();
    const auto account = linked ? linked->configuredAccount() : nullptr;
    if (!linked || !account || m_availabilityStatus != VLPullRequestAvailabilityStatus::Configured)
        return;
    VLServicePullRequestManager().reloadWithServiceRepository(*linked, *account);
}

void VLPullRequestsListViewController::showRemoteSelector()
{
    headerViewController().showRemoteSelector();
}

void VLPullRequestsListViewController::reloadServiceAccount(const std::shared_ptr<VLServiceAccount>& account)
{
    // The controller exists from viewDidLoad on, and callers may pass a null account, as
    // refreshServiceAccount does when none is found. An account about to be deleted is not asked
    // any more.
    if (m_serviceAccountController && account && !account->isMarkedForDeletion())
        m_serviceAccountController->reloadServiceAccount(account, true);
}

void VLPullRequestsListViewController::showWarning(const QString& message, const QString& actionTitle,
                                                   std::function<void()> action)
{
    QList<std::shared_ptr<VLWarningAction>> actions;
    // An empty title means a warning without a button, as for a service that does not support pull
    // requests.
    if (!actionTitle.isEmpty())
        actions.append(VLWarningAction::actionWithTitle(actionTitle, std::move(action)));
    m_warningView->updateWithMessage(message, actions);
}

void VLPullRequestsListViewController::updateWarningView()
{
    // A delayed warning from an earlier status must not appear over the present one, so its timer
    // goes first, whatever the new status is.
    delete m_serviceRepositoryMissingDelayTimer;
    m_serviceRepositoryMissingDelayTimer = nullptr;
    QPointer<VLPullRequestsListViewController> self(this);
    // Turns a member function into a button handler that does nothing once the list is gone, as
    // the warning view's action may outlive it.
    auto perform = [self](void (VLPullRequestsListViewController::*command)()) {
        return [self, command] {
            if (self)
                (self->*command)();
        };
    };
    // Comes before the status: with no remote selected the status is None, whose case would clear
    // the strip instead of explaining the empty repository.
    if (repository() && repository()->allRemotes().isEmpty()) {
        showWarning(tr("No Supported Remotes Found."), QStringLiteral("Add Remote"), [self] {
            if (self && self->repository())
                VLRemotesRepositoryCommands::forRepository(self->repository()).addRemote();
        });
        return;
    }
    // Every case returns and nothing follows the switch, so a new status without a case would
    // leave the earlier warning standing.
    switch (m_availabilityStatus) {
    case VLPullRequestAvailabilityStatus::ServiceRepositoryMissing: {
        // The strip is emptied at once and the message waits, because a missing link is normal
        // while step 2 is still loading the links. If the link arrives within the delay, the
        // status changes, this method runs again and the timer is deleted before it fires.
        m_warningView->reset();
        m_warningView->update();
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, timer, perform] {
            // The pointer is cleared first, so a later call cannot delete the timer a second time.
            // deleteLater is used because the timer is still emitting its signal here.
            m_serviceRepositoryMissingDelayTimer = nullptr;
            timer->deleteLater();
            showWarning(tr("Remote has no associated service repository. Please check the remote URL."),
                        QStringLiteral("Edit Remote Connection"),
                        perform(&VLPullRequestsListViewController::editConnectionSettings));
        });
        m_serviceRepositoryMissingDelayTimer = timer;
        timer->start(ServiceRepositoryMissingDelay);
        return;
    }
    case VLPullRequestAvailabilityStatus::ServiceUnsupported: {
        const auto linked = serviceRepository();
        const auto matcher = VLServiceHostURLMatcher::mainContextMatcher();
        // The name comes from the linked repository's service or, without a link, from the service
        // that matches the remote's URL. If neither is found, the message does without a name.
        auto service = linked ? linked->service() : nullptr;
        if (!service && m_selectedRemote && matcher)
            service = matcher->serviceForGitRemoteURL(m_selectedRemote->url());
        showWarning(service ? tr("%1 Pull Requests are not supported.").arg(service->name())
                            : tr("Pull Requests are not supported for this remote."),
                    QString(), {});
        return;
    }
    case VLPullRequestAvailabilityStatus::AccountUnconfigured:
        showWarning(tr("Remote has no associated service account."), QStringLiteral("Edit Remote Connection"),
                    perform(&VLPullRequestsListViewController::editConnectionSettings));
        return;
    case VLPullRequestAvailabilityStatus::AccountInvalid:
        showWarning(tr("An Authentication Error Occurred."), QStringLiteral("Edit Account Credentials"),
                    perform(&VLPullRequestsListViewController::editServiceAccount));
        return;
    case VLPullRequestAvailabilityStatus::AccountOffline:
        showWarning(tr("This account is offline."), QStringLiteral("Refresh"),
                    perform(&VLPullRequestsListViewController::refreshServiceAccount));
        return;
    case VLPullRequestAvailabilityStatus::NoAccount:
        showWarning(tr("No Supported Service Account Found."), QStringLiteral("Add Account"),
                    perform(&VLPullRequestsListViewController::addServiceAccount));
        return;
    case VLPullRequestAvailabilityStatus::None:
    case VLPullRequestAvailabilityStatus::Configured:
        m_warningView->reset();
        m_warningView->update();
        return;
    }
}

void VLPullRequestsListViewController::editConnectionSettings()
{
    if (repository() && m_selectedRemote)
        VLRemotesRepositoryCommands::forRepository(repository()).editFetchURLForRemote(m_selectedRemote);
}

void VLPullRequestsListViewController::addServiceAccount()
{
    // The remote's URL decides which kind of account is offered; if no service matches it, the
    // button has no effect.
    const auto matcher = VLServiceHostURLMatcher::mainContextMatcher();
    const auto service = m_selectedRemote && matcher ? matcher->serviceForGitRemoteURL(m_selectedRemote->url()) : nullptr;
    if (service && m_serviceAccountController)
        m_serviceAccountController->addServiceAccount(service->type());
}

void VLPullRequestsListViewController::editServiceAccount()
{
    const auto linked = serviceRepository();
    auto account = linked ? linked->configuredAccount() : nullptr;
    // A linked repository's own account comes first. For an unlinked remote serviceAccount()
    // supplies the default account of its host.
    if (!account)
        account = serviceAccount();
    if (account && m_serviceAccountController)
        m_serviceAccountController->editServiceAccount(account);
}

void VLPullRequestsListViewController::refreshServiceAccount()
{
    reloadServiceAccount(serviceAccount());
}

// Applies one filter at a time. The author filter with "ada" sets the author pattern to "ada" and
// the text, branch and number patterns to empty ones, so switching filters does not combine the
// old with the new. A name not in the table leaves the patterns as they are.
void VLPullRequestsListViewController::setSearchPattern(const QString& filterName, const QString& text)
{
    VLPullRequestsItemController& items = itemController();
    const std::pair<const char*, void (VLPullRequestsItemController::*)(const QString&)> filters[] = {
        {VLPullRequestsSearchFilterText, &VLPullRequestsItemController::setTextSearchPattern},
        {VLPullRequestsSearchFilterAuthor, &VLPullRequestsItemController::setAuthorSearchPattern},
        {VLPullRequestsSearchFilterBranch, &VLPullRequestsItemController::setBranchSearchPattern},
        {VLPullRequestsSearchFilterPullRequestNumber, &VLPullRequestsItemController::setNumberSearchPattern},
    };
    // The name is checked in a pass of its own, since the second loop would otherwise wipe all
    // patterns for an unknown name.
    bool known = false;
    for (const auto& [name, setter] : filters)
        known = known || filterName == QLatin1String(name);
    if (known)
        for (const auto& [name, setter] : filters)
            (items.*setter)(filterName == QLatin1String(name) ? text : QString());
    // The setters are followed by a single refiltering, so the rows are worked out once for the
    // four patterns.
    items.reloadFiltering();
    // The selected pull request stays in sight as the rows around it come and go.
    if (const QModelIndexList rows =
            m_tableView ? m_tableView->selectionModel()->selectedRows() : QModelIndexList();
        !rows.isEmpty())
        m_tableView->scrollTo(rows.first());
}

void VLPullRequestsListViewController::clearSearchPatterns()
{
    // Setting the text filter to nothing empties the other three as well, so one call clears the
    // whole search.
    setSearchPattern(QString::fromLatin1(VLPullRequestsSearchFilterText), QString());
}

QList<std::shared_ptr<VLServicePullRequest>> VLPullRequestsListViewController::selectedObjects() const
{
    QList<qsizetype> rows;
    if (m_tableView)
        for (const QModelIndex& index : m_tableView->selectionModel()->selectedRows())
            rows.append(index.row());
    // Row numbers of the list model are used as indexes into the item controller, which holds
    // while both have the same rows, that is outside a running change. The member is read directly
    // because a const method cannot create the controller.
    return m_itemController ? m_itemController->pullRequestsAtIndexes(rows) : QList<std::shared_ptr<VLServicePullRequest>>();
}

// Notes the selected row by its identifier, since its number may shift and its item object may be
// replaced during the change. No selection or the placeholder gives an empty string, which
// restoreSelection takes as nothing to select.
void VLPullRequestsListViewController::storeSelection()
{
    const QModelIndexList rows = m_tableView ? m_tableView->selectionModel()->selectedRows() : QModelIndexList();
    const auto item = rows.isEmpty() ? nullptr : m_listModel->itemAtRow(rows.first().row());
    m_storedSelectionIdentifier =
        std::dynamic_pointer_cast<VLPullRequestsPullRequestItem>(item) ? item->identifier() : QString();
}

// Finds the stored identifier among the new rows. If the row moved from 2 to 5 and is still
// selected, nothing is done; after a reset the selection is gone, and the row is selected and made
// current again. An identifier no longer present clears both the selection and the current row.
void VLPullRequestsListViewController::restoreSelection()
{
    const int row = m_storedSelectionIdentifier.isEmpty() ? -1 : m_listModel->rowForIdentifier(m_storedSelectionIdentifier);
    QItemSelectionModel* selection = m_tableView->selectionModel();
    if (row < 0) {
        // Qt moves the current row onto a neighbour of a removed one; left there, its focus frame
        // would mark a row nobody chose, and the arrow keys would start from it.
        selection->clearSelection();
        selection->clearCurrentIndex();
    } else if (!selection->isRowSelected(row))
        selection->setCurrentIndex(m_listModel->index(row), QItemSelectionModel::ClearAndSelect);
}

void VLPullRequestsListViewController::pullRequestsItemControllerDidReloadItems(VLPullRequestsItemController&)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_listModel)
        return;
    // Taken before the model's reset, which drops the view's selection.
    storeSelection();
    // While set, selectionDidChange is silent: the reset and the restoring change the selection in
    // between, and the delegate should hear the final result alone.
    m_isChangingItems = true;
    m_listModel->reloadRows();
    restoreSelection();
    m_isChangingItems = false;
    reportSelection(true);
}

// Opens a stepwise change; the delete, insert, move and update calls follow, and
// pullRequestsItemControllerDidChangeItems closes it. The flag stays set from here to there, so a
// change without its closing call would leave the user's selections unreported.
void VLPullRequestsListViewController::pullRequestsItemControllerWillChangeItems(VLPullRequestsItemController&)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_listModel)
        return;
    storeSelection();
    m_isChangingItems = true;
}

void VLPullRequestsListViewController::pullRequestsItemControllerDidDeleteItemsAtIndexes(
    VLPullRequestsItemController&, const QList<qsizetype>& indexes)
{
    VL_ASSERT_MAIN_THREAD();
    if (m_listModel)
        m_listModel->deleteRows(indexes);
}

void VLPullRequestsListViewController::pullRequestsItemControllerDidInsertItemsAtIndexes(
    VLPullRequestsItemController&, const QList<qsizetype>& indexes)
{
    VL_ASSERT_MAIN_THREAD();
    if (m_listModel)
        m_listModel->insertRows(indexes);
}

void VLPullRequestsListViewController::pullRequestsItemControllerDidMoveItemAtIndex(VLPullRequestsItemController&,
                                                                                    qsizetype fromIndex,
                                                                                    qsizetype toIndex)
{
    VL_ASSERT_MAIN_THREAD();
    if (m_listModel)
        m_listModel->moveRow(fromIndex, toIndex);
}

void VLPullRequestsListViewController::pullRequestsItemControllerDidUpdateItemsAtIndexes(
    VLPullRequestsItemController&, const QList<qsizetype>& indexes)
{
    VL_ASSERT_MAIN_THREAD();
    if (m_listModel)
        m_listModel->refreshRows(indexes);
}

void VLPullRequestsListViewController::pullRequestsItemControllerDidChangeItems(VLPullRequestsItemController&)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_listModel)
        return;
    // Restored while the flag is still set, so this does not send a report of its own besides the
    // one below.
    restoreSelection();
    m_isChangingItems = false;
    // A change that left nothing selected is told at once, so the detail never shows a row gone.
    const bool nothingSelected = m_tableView->selectionModel()->selectedRows().isEmpty();
    // With nothing selected the argument is false and the delegate is called before this method
    // returns; with a row selected the report goes through the main queue.
    reportSelection(!nothingSelected);
}

void VLPullRequestsListViewController::selectionDidChange()
{
    if (!m_isChangingItems)
        reportSelection(true);
}

// Reports the first selected pull request, or null for none or the placeholder. The item is read
// now even when the report is deferred, so the delegate receives the selection as it was at this
// call; a later change queues a further report after it.
void VLPullRequestsListViewController::reportSelection(bool deferred)
{
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    const auto item = std::dynamic_pointer_cast<VLPullRequestsPullRequestItem>(
        rows.isEmpty() ? nullptr : m_listModel->itemAtRow(rows.first().row()));
    if (!m_delegate)
        return;
    if (!deferred) {
        m_delegate->pullRequestsListViewControllerDidSelectItem(*this, item);
        return;
    }
    // The list or its delegate may be gone when the queued block runs, so both are checked again
    // there. The item is held strongly and stays valid although its row may have left the model.
    QPointer<VLPullRequestsListViewController> self(this);
    MainQueue::async([self, item] {
        if (self && self->m_delegate)
            self->m_delegate->pullRequestsListViewControllerDidSelectItem(*self, item);
    });
}

void VLPullRequestsListViewController::servicePullRequestsDidUpdate(const Notification& notification)
{
    const auto linked = serviceRepository();
    // The notification may concern any service repository. It is compared by objectID, and the
    // rows of an unrelated one are not reloaded.
    if (linked && VLServiceNotificationManager::serviceRepositoryID(notification) == linked->objectID())
        itemController().reload();
}

void VLPullRequestsListViewController::serviceAccountsDidUpdate(const Notification&)
{
    // An invalid account is asked again once each time it turns invalid: its own reload posts
    // this notification too, and asking on each would never end.
    const auto account = serviceAccount();
    // For an account turning invalid, the first notification stores its UUID and asks again, and
    // the one posted by that reload finds the same UUID and stops. Once the account is valid the
    // UUID is cleared, so a later failure is asked about once more.
    if (account && !account->isValid() && account->uuid() != m_reloadedInvalidAccountUUID) {
        m_reloadedInvalidAccountUUID = account->uuid();
        reloadServiceAccount(account);
    } else if (account && account->isValid()) {
        m_reloadedInvalidAccountUUID.clear();
    }
    update();
}

void VLPullRequestsListViewController::serviceActivitiesDidUpdate(const Notification&)
{
    // Activities affect the placeholder's text alone here, so no full update is run.
    updateLoadingPlaceholder();
}

void VLPullRequestsListViewController::updateLoadingPlaceholder()
{
    const auto linked = serviceRepository();
    if (m_listModel)
        m_listModel->setLoading(linked && VLServiceActivityManager::sharedManager()
                                              .hasActiveUpdatePullRequestsActivityForServiceRepository(
                                                  linked->repositoryID()));
}

void VLPullRequestsListViewController::repositoryDidUpdateRemotes(const Notification&)
{
    update();
}

void VLPullRequestsListViewController::repositoryDidUpdateRemotesServiceRepository(const Notification&)
{
    update();
}

// Gives null when the row has no pull request or there is no repository, and the caller then shows
// no menu.
std::unique_ptr<QMenu> VLPullRequestsListViewController::menuForRow(int row)
{
    const auto pullRequests = itemController().pullRequestsAtIndexes({qsizetype(row)});
    if (pullRequests.isEmpty() || !repository())
        return nullptr;
    return menuForPullRequests(pullRequests);
}

std::unique_ptr<QMenu>
VLPullRequestsListViewController::menuForPullRequests(const QList<std::shared_ptr<VLServicePullRequest>>& pullRequests)
{
    // The table is the menu's parent for placement, but the returned pointer owns it; deleting the
    // menu also takes it out of the parent's children.
    auto menu = std::make_unique<QMenu>(m_tableView);
    m_menuController->setMenu(menu.get());
    m_menuController->setRepository(repository());
    m_menuController->setPullRequests(pullRequests);
    // The controller fills the menu from the repository and pull requests set just before, so
    // reload comes last.
    m_menuController->reload();
    if (pullRequests.size() != 1 || !repository())
        return menu;
    const auto& pullRequest = pullRequests.first();
    menu->addSeparator();
    // Counts the actions so far, the separator included, so that the loop below looks at the
    // coordinator's additions alone. With 6 actions before the call, the additions start at index
    // 6.
    const qsizetype first = menu->actions().size();
    VLServicePullRequestController::sharedController().addPullRequestCommandsToMenu(*menu, pullRequest, repository(),
                                                                                    m_tableView);
    // The coordinator's Edit… is the Edit Pull Request above; Merge… follows the detail's Merge….
    for (QAction* action : menu->actions().mid(first)) {
        // mid() returned a copy of the list, so removing an action from the menu does not disturb
        // the loop. Items are recognised by their text in QObject's translation context; changing
        // that text where they are made requires the same change here.
        if (action->menu())
            continue;
        if (action->text() == QObject::tr("Merge…") && m_delegate &&
            !m_delegate->pullRequestsListViewControllerCanMerge(*this, pullRequest))
            action->setEnabled(false);
        if (action->text() == QObject::tr("Edit…")) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    addForkDataItemToMenu(*menu, pullRequest);
    return menu;
}

void VLPullRequestsListViewController::addForkDataItemToMenu(QMenu& menu,
                                                             const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    if (!pullRequest->isForkedRepository())
        return;
    const auto serviceRepository = pullRequest->repository();
    const auto account = serviceRepository ? serviceRepository->configuredAccount() : nullptr;
    const std::weak_ptr<VLGitRepository> weakRepository = repository();
    menu.addSeparator();
    QAction* fetch = menu.addAction(tr("Fetch Fork Data"));
    // Fetching needs an account to act for, a repository to store the data in and a name for the
    // ref that holds it; lacking one of them, the item is shown but disabled.
    fetch->setEnabled(account && repository() && !pullRequest->forkDataRefName().isEmpty());
    QPointer<QWidget> source(m_tableView);
    // The action keeps the pull request alive but not the repository or the table. If the
    // repository has been closed the click does nothing, and a destroyed table arrives as null.
    connect(fetch, &QAction::triggered, this, [weakRepository, pullRequest, source] {
        if (const auto repository = weakRepository.lock())
            VLServicePullRequestController::sharedController().fetchForkDataForPullRequest(pullRequest, repository,
                                                                                           source);
    });
}
