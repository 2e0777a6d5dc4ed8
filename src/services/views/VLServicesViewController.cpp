/*
 * Joins the sidebar, three alternative content panes, the navigation route, the window title and
 * the touch bar of the services view. A selection change in the sidebar runs update();
 * updateViewState records the selection, and updateViewComponents compares it with what was
 * recorded before, refreshes the detail pane if the account changed and picks the pane by the
 * number of accounts selected. A page change inside the detail pane takes a shorter path that
 * refreshes only the route, title and touch bar. Reloads of the accounts and rebuilds of the bar
 * are queued to a later pass of the event loop.
 */
#include "VLServicesViewController.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLContentViewControllerFactory.h"
#include "VLEmptyViewController.h"
#include "VLImages.h"
#include "VLNavigationComponentHelper.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountController.h"
#include "VLServiceNotificationManager.h"
#include "VLServicesDashboardViewController.h"
#include "VLServicesDetailViewController.h"
#include "VLServicesLabelViewHelper.h"
#include "VLServicesSidebarViewController.h"
#include "VLServicesTouchBarController.h"
#include "VLWindowObserver.h"
#include "VLWindowTitleManager.h"

#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Keys under which updateViewState records the selection and updateViewComponents asks what
// changed. The count is needed beside the identifiers: going from two selected accounts to three
// leaves the selected identifier null both times, and only the count shows the change.
constexpr char SelectedObjectsCountKey[] = "selectedObjectsCount";
constexpr char SelectedServiceAccountIDKey[] = "selectedServiceAccountID";
constexpr char ParentSelectedServiceAccountIDKey[] = "parentSelectedServiceAccountID";

QString uriString(const std::shared_ptr<VLServiceAccount>& account)
{
    return account ? account->objectID().uriRepresentation().toString() : QString();
}

} // namespace

VLServicesViewController::VLServicesViewController(QObject* parent)
    : VLNavigableViewController(QStringLiteral("mainView.Services"), parent)
    , m_sidebarViewController(std::make_unique<VLServicesSidebarViewController>())
    , m_detailViewController(std::make_unique<VLServicesDetailViewController>())
    , m_dashboardViewController(std::make_unique<VLServicesDashboardViewController>())
    , m_multipleSelectionViewController(std::make_unique<VLEmptyViewController>())
    , m_serviceAccountController(std::make_unique<VLServiceAccountController>())
{
    m_multipleSelectionViewController->setIconImage(
        VLImages::imageNamed(QStringLiteral("empty_view_icon_multiple_files_selected")));
    // Filled by push_back because an initialiser list copies its elements and a unique_ptr cannot
    // be copied.
    std::vector<std::unique_ptr<VLEmptyViewButton>> removeButton;
    removeButton.push_back(VLEmptyViewButton::buttonWithTitle(tr("Remove Accounts"), [this] {
        // The selection is read when the button is pressed, so it is the current one that is
        // removed, not the one at construction.
        m_serviceAccountController->removeServiceAccounts(m_sidebarViewController->selectedObjects());
    }));
    m_multipleSelectionViewController->setButtons(std::move(removeButton));
    registerCommands();
    // A pass later, once the page has read the list it counts.
    const auto countsChanged = [this](const Notification&) {
        // With this object as the context, Qt drops the queued call if the view controller is
        // destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { invalidateWindowTitle(); }, Qt::QueuedConnection);
    };
    m_repositoriesDidUpdate = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLServiceRepositoriesDidUpdateNotification), nullptr, countsChanged);
    m_publicKeysDidUpdate = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLServicePublicKeysDidUpdateNotification), nullptr, countsChanged);
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
VLServicesViewController::~VLServicesViewController() = default;

void VLServicesViewController::registerContentViewControllerFactory()
{
    // The lambda makes a new controller on every call, each with its own sidebar, selection and
    // panes. The key is the same string the constructor gives its base.
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QStringLiteral("mainView.Services"), [] { return std::make_unique<VLServicesViewController>(); });
}

QWidget* VLServicesViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLServicesView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, view);
    m_splitter->setObjectName(QStringLiteral("VLServicesViewController"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_sidebarViewController->view());
    // The pages can be added in any order, since updateViewComponents chooses them by widget and
    // not by index.
    m_contentStack = new QStackedWidget(m_splitter);
    m_contentStack->addWidget(m_dashboardViewController->view());
    m_contentStack->addWidget(m_detailViewController->view());
    m_contentStack->addWidget(m_multipleSelectionViewController->view());
    m_splitter->addWidget(m_contentStack);
    // Index 0 is the sidebar and 1 the content stack. Extra width goes to the content alone, so
    // the sidebar keeps its width when the window grows.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({260, 640});
    layout->addWidget(m_splitter);
    return view;
}

void VLServicesViewController::viewDidLoad()
{
    VLNavigableViewController::viewDidLoad();
    connect(m_sidebarViewController.get(), &VLServicesSidebarViewController::selectionDidChange, this,
            [this] { update(); });
    // The account stays the same when only its page changes, so the full update() is not needed;
    // the route, the title and the bar's selected segment are what depend on the page.
    connect(m_detailViewController.get(), &VLServicesDetailViewController::serviceSectionDidChange, this,
            [this] {
                updateNavigation();
                updateTouchBar();
            });
    update();
}

VLServicesTouchBarController& VLServicesViewController::touchBarController()
{
    // Made on first request; until then updateTouchBar has nothing to do. It keeps a plain pointer
    // to the detail controller, which is declared earlier in the class and therefore destroyed
    // later.
    if (!m_touchBarController)
        m_touchBarController = std::make_unique<VLServicesTouchBarController>(m_detailViewController.get());
    return *m_touchBarController;
}

VLTouchBarController* VLServicesViewController::contentTouchBarController()
{
    return &touchBarController();
}

void VLServicesViewController::updateTouchBar()
{
    if (!m_touchBarController)
        return;
    const auto accounts = m_sidebarViewController->selectedObjects();
    const auto type = qint64(m_detailViewController->selectedContentViewType());
    // Accounts are compared by pointer and in order. An unchanged selection and page only
    // revalidates the existing items; a different account or page goes on to a rebuild.
    if (accounts == m_touchBarController->serviceAccounts() &&
        type == m_touchBarController->selectedContentViewType()) {
        // The pages' commands follow what the page shows.
        m_touchBarController->update();
        return;
    }
    // Stored at once, although the rebuild waits: a second call in the same pass then finds
    // nothing changed and does not queue another rebuild.
    m_touchBarController->setServiceAccounts(accounts);
    m_touchBarController->setSelectedContentViewType(type);
    // After the event that changed them: a tap on the bar must not delete the button it came from.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_touchBarController->invalidateTouchBar();
            m_touchBarController->update();
        },
        Qt::QueuedConnection);
}

void VLServicesViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    // The view has to be in its window for window() to return the real one, which is why this
    // waits until the view has appeared.
    m_serviceAccountController->setWindow(view()->window());
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    update();
    scheduleReloadOfServiceAccounts();
}

void VLServicesViewController::viewWillDisappear()
{
    // Pairs with startObserving in viewDidAppear, so the window is observed only while the view is
    // shown. Both ends allow for there being no observer.
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    VLNavigableViewController::viewWillDisappear();
}

void VLServicesViewController::windowDidBecomeMain(const Notification&)
{
    scheduleReloadOfServiceAccounts();
}

void VLServicesViewController::scheduleReloadOfServiceAccounts()
{
    // Once the events at hand are handled: a window opening with the view both shows it and
    // becomes main, and the view paints first rather than after enqueueing every account's reloads.
    if (m_reloadScheduled)
        return;
    m_reloadScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the reload, so a request that arrives while it runs queues another
            // pass instead of being dropped.
            m_reloadScheduled = false;
            reloadServiceAccounts();
        },
        Qt::QueuedConnection);
}

void VLServicesViewController::registerCommands()
{
    // Refreshes the sidebar's list and the page shown; unlike reloadServiceAccounts, it does not
    // go through the account controller.
    registerAction(QStringLiteral("reload:"), [this](QObject*) {
        m_sidebarViewController->reloadAccounts();
        m_detailViewController->reloadContentView();
    });
    // The action name must match the one the touch bar's Remove Accounts item carries, as that
    // item has no target of its own.
    registerAction(QStringLiteral("removeServiceAccounts:"), [this](QObject*) {
        m_serviceAccountController->removeServiceAccounts(m_sidebarViewController->selectedObjects());
    });
}

void VLServicesViewController::reloadServiceAccounts()
{
    m_serviceAccountController->reloadAllServiceAccounts();
    m_serviceAccountController->reloadAllServiceAccountOrganizations();
}

std::shared_ptr<VLServiceAccount> VLServicesViewController::selectedServiceAccount() const
{
    const auto selected = m_sidebarViewController->selectedObjects();
    // Null for no selection and for several alike. The route, URL, title and subtitle rely on this
    // to fall back to the base class in both cases.
    return selected.size() == 1 ? selected.first() : nullptr;
}

std::shared_ptr<VLServiceAccount> VLServicesViewController::parentSelectedServiceAccount() const
{
    return m_sidebarViewController->parentSelectedObject();
}

QWidget* VLServicesViewController::contentPane() const
{
    // Null until loadView has made the stack.
    return m_contentStack ? m_contentStack->currentWidget() : nullptr;
}

void VLServicesViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    // These three values must cover everything updateViewComponents reacts to, since it learns of
    // a change only through them.
    viewState().setInteger(QString::fromLatin1(SelectedObjectsCountKey),
                           m_sidebarViewController->selectedObjects().size());
    viewState().setObject(QString::fromLatin1(SelectedServiceAccountIDKey),
                          uriString(selectedServiceAccount()));
    viewState().setObject(QString::fromLatin1(ParentSelectedServiceAccountIDKey),
                          uriString(parentSelectedServiceAccount()));
}

void VLServicesViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    const qsizetype count = m_sidebarViewController->selectedObjects().size();
    // The title is needed only for the placeholder, so it is left alone at 0 or 1; with three
    // accounts selected it reads "3 service accounts selected".
    if (viewState().hasChangedValueForKey(QString::fromLatin1(SelectedObjectsCountKey)) && count > 1)
        m_multipleSelectionViewController->setTitleText(tr("%1 service accounts selected").arg(count));
    // Going from one account to several also counts as a change, because the selected identifier
    // becomes null; the detail controller is then given a null account. The update comes before
    // the pane is switched, so a newly selected account is in place when its pane appears.
    if (viewState().hasChangedValueForKey(QString::fromLatin1(SelectedServiceAccountIDKey)) ||
        viewState().hasChangedValueForKey(QString::fromLatin1(ParentSelectedServiceAccountIDKey)))
        updateDetail();
    if (m_contentStack) {
        QWidget* pane = m_dashboardViewController->view();
        if (count == 1)
            pane = m_detailViewController->view();
        else if (count > 1)
            pane = m_multipleSelectionViewController->view();
        // Skipped when the pane is already the current one, as when the selection moves from one
        // single account to another.
        if (m_contentStack->currentWidget() != pane)
            m_contentStack->setCurrentWidget(pane);
    }
    updateNavigation();
    updateTouchBar();
}

void VLServicesViewController::updateNavigation()
{
    // Registering again, since the page shown changes the view's kind of route, not only its URL.
    registerWithNavigationController();
    invalidateWindowTitle();
}

void VLServicesViewController::updateDetail()
{
    // Both accounts are set before update(), so the detail controller never refreshes with the new
    // account beside the old parent.
    m_detailViewController->setParentServiceAccount(parentSelectedServiceAccount());
    m_detailViewController->setServiceAccount(selectedServiceAccount());
    m_detailViewController->update();
}

bool VLServicesViewController::selectAccountWithID(const QString& uuid)
{
    // Silenced so that the connection made in viewDidLoad does not run update() for this
    // selection; the caller has to do that, as showServicesPage does. Notifications are switched
    // on again whether or not the account was found.
    m_sidebarViewController->setPostsSelectionDidChangeNotifications(false);
    const bool found = m_sidebarViewController->selectAccountWithID(uuid);
    m_sidebarViewController->setPostsSelectionDidChangeNotifications(true);
    return found;
}

bool VLServicesViewController::showServicesPage(const QString& navigationIdentifier,
                                                const QString& accountUUID)
{
    VL_PARAMETER_ASSERT(!accountUUID.isEmpty(), "identifier");
    // The reverse of navigationIdentifier(): a route added to one must be added to the other with
    // the same spelling, or a page would report a route that cannot be opened again.
    static const QHash<QString, VLServicesDetailContentViewType> pages{
        {QStringLiteral("mainView.Services.Account.Repositories"),
         VLServicesDetailContentViewType::Repositories},
        {QStringLiteral("mainView.Services.Account.PublicKeys"), VLServicesDetailContentViewType::PublicKeys},
        {QStringLiteral("mainView.Services.Account.Info"), VLServicesDetailContentViewType::Account},
    };
    const auto page = pages.constFind(navigationIdentifier);
    const auto context = ManagedObjectContext::mainContext();
    // Everything that can be checked without touching the selection is checked first, so an
    // unknown route or an empty identifier returns false with the view as it was.
    if (page == pages.cend() || accountUUID.isEmpty() || !context)
        return false;
    // A deleted account, or one the sidebar does not list, changes nothing.
    if (!VLServiceAccount::fetchServiceAccountWithUUID(accountUUID, *context, nullptr) ||
        !selectAccountWithID(accountUUID))
        return false;
    // Needed before the page is chosen: selecting was silent, and it is this update that hands the
    // account to the detail controller. For "mainView.Services.Account.Info" the Account page is
    // then shown, and the result is whatever showContentView reports.
    update();
    return m_detailViewController->showContentView(*page);
}

QString VLServicesViewController::navigationIdentifier() const
{
    // Without exactly one selected account the view has its general route, the base class's.
    if (!selectedServiceAccount())
        return VLNavigableViewController::navigationIdentifier();
    // There is no default case, so a compiler that checks enum switches can point out a page added
    // later; a value matching no case reaches the base class's answer below.
    switch (m_detailViewController->selectedContentViewType()) {
    case VLServicesDetailContentViewType::Repositories:
        return QStringLiteral("mainView.Services.Account.Repositories");
    case VLServicesDetailContentViewType::PublicKeys:
        return QStringLiteral("mainView.Services.Account.PublicKeys");
    case VLServicesDetailContentViewType::Account:
        return QStringLiteral("mainView.Services.Account.Info");
    }
    return VLNavigableViewController::navigationIdentifier();
}

QUrl VLServicesViewController::navigationURL() const
{
    using Helper = VLNavigationComponentHelper;
    // Follows the same choices as navigationIdentifier(), so that the route and its URL name the
    // same page; the account's uuid is what showServicesPage takes back to find it.
    const auto account = selectedServiceAccount();
    if (!account)
        return VLNavigableViewController::navigationURL();
    switch (m_detailViewController->selectedContentViewType()) {
    case VLServicesDetailContentViewType::Repositories:
        return Helper::serviceRepositoriesViewNavigationURLForServiceAccount(account->uuid());
    case VLServicesDetailContentViewType::PublicKeys:
        return Helper::servicePublicKeysViewNavigationURLForServiceAccount(account->uuid());
    case VLServicesDetailContentViewType::Account:
        return Helper::serviceAccountInfoViewNavigationURLForServiceAccount(account->uuid());
    }
    return VLNavigableViewController::navigationURL();
}

QString VLServicesViewController::windowTitle() const
{
    const auto account = selectedServiceAccount();
    // Stays null when there is no account, so the one check below covers both cases and the
    // account can be used after it.
    const auto service = account ? account->service() : nullptr;
    if (!service)
        return VLNavigableViewController::windowTitle();
    return VLWindowTitleManager::defaultServicesWindowTitleForServiceAccount(
        account->username(), VLServicesLabelViewHelper::displayNameForService(*service));
}

QString VLServicesViewController::windowSubtitle() const
{
    using Titles = VLWindowTitleManager;
    const auto account = selectedServiceAccount();
    if (!account || !account->service())
        return VLNavigableViewController::windowSubtitle();
    switch (m_detailViewController->selectedContentViewType()) {
    case VLServicesDetailContentViewType::Repositories:
        // The size is read at each call, so the subtitle is right only if the title is invalidated
        // when the list changes; the observers set up in the constructor do that for repositories
        // and public keys. With 12 owned repositories, 12 is passed on.
        return Titles::serviceRepositoriesWindowSubtitleForServiceAccount(
            quint64(account->ownedRepositories().size()));
    case VLServicesDetailContentViewType::PublicKeys:
        return Titles::servicePublicKeysWindowSubtitleForServiceAccount(
            quint64(account->allPublicKeys().size()));
    case VLServicesDetailContentViewType::Account:
        // The account page lists nothing to count, so its subtitle takes no number.
        return Titles::defaultServicesWindowSubtitleForServiceAccount();
    }
    return VLNavigableViewController::windowSubtitle();
}
