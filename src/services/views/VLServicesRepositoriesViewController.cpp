#include "VLServicesRepositoriesViewController.h"

#include "KDStringAdditions.h"
#include "VLGitCloneNotificationManager.h"
#include "VLKeyEventObserver.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountController.h"
#include "VLServiceCreateRepositoryActionValidator.h"
#include "VLServiceErrors.h"
#include "VLServiceRepositoriesSearchScopeConfiguration.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryCloning.h"
#include "VLServiceRepositoryController.h"
#include "VLServicesLabelViewHelper.h"
#include "VLServicesObserver.h"
#include "VLServicesRepositoryCellView.h"
#include "VLServicesRepositoryListModel.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsTableView.h"
#include "VLSettingsTextValueItem.h"
#include "VLSettingsWarningItem.h"
#include "VLWindowObserver.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QVBoxLayout>

namespace {

constexpr char ServiceAccountIDKey[] = "serviceAccountID";
constexpr char ParentServiceAccountIDKey[] = "parentServiceAccountID";
constexpr char ServiceAPIURLKey[] = "serviceAPIURL";
constexpr char ContentGenerationKey[] = "contentGeneration";
constexpr char AccountIsValidKey[] = "accountIsValid";
// The settings rows' key ends with it while the "No repositories" row is the last row.
constexpr char NoRepositoriesKey[] = "|none";
// Likewise while that row says the list is still loading.
constexpr char LoadingRepositoriesKey[] = "|loading";

QString uriString(const std::shared_ptr<VLServiceAccount>& account)
{
    return account ? account->objectID().uriRepresentation().toString() : QString();
}

bool isAuthenticationOrOfflineError(const ErrorPtr& error)
{
    return VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceAuthenticationError) ||
           VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceURLConnectionError);
}

} // namespace

VLServicesRepositoriesViewController::VLServicesRepositoriesViewController(QObject* parent)
    : VLViewController(parent)
    , m_serviceAccountController(std::make_unique<VLServiceAccountController>())
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
{
    registerCommands();
}

VLServicesRepositoriesViewController::~VLServicesRepositoriesViewController()
{
    m_servicesObserver->stopObserving();
}

QWidget* VLServicesRepositoriesViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLServicesRepositoriesView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tableView = new VLSettingsTableView(view);
    m_tableView->setObjectName(QStringLiteral("servicesRepositoriesTableView"));
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_tableRows = m_tableView->widget();
    m_tableRows->installEventFilter(this);
    layout->addWidget(m_tableView);

    m_repositoriesListModel = new VLServicesRepositoryListModel(this);
    connect(m_repositoriesListModel, &QAbstractItemModel::modelReset, this, [this] { m_rowsChanged = true; });
    m_repositoryCellView = new VLServicesRepositoryCellView(this);
    connect(m_repositoryCellView, &VLServicesRepositoryCellView::actionTriggered, this,
            &VLServicesRepositoriesViewController::performRepositoryCommand);
    auto* listRow = new QHBoxLayout;
    // In line with the table's rows above: it starts where the heading starts and is as wide.
    const QMargins rows = m_tableView->rowsMargins();
    listRow->setContentsMargins(rows.left(), 0, rows.right(), 0);
    m_repositoriesListView = new QListView(view);
    m_repositoriesListView->setObjectName(QStringLiteral("servicesRepositoriesListView"));
    m_repositoriesListView->setFrameShape(QFrame::NoFrame);
    m_repositoriesListView->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab reaches the rows; the arrows go from row to row and Return presses the row's button.
    m_repositoriesListView->setFocusPolicy(Qt::StrongFocus);
    m_repositoriesListView->installEventFilter(this);
    m_repositoriesListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_repositoriesListView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Every row is as high as the others: the view lays out thousands without asking each.
    m_repositoriesListView->setUniformItemSizes(true);
    m_repositoriesListView->setMaximumWidth(m_tableView->rowsMaximumWidth());
    m_repositoriesListView->setModel(m_repositoriesListModel);
    m_repositoriesListView->setItemDelegate(m_repositoryCellView);
    connect(m_repositoriesListView->selectionModel(), &QItemSelectionModel::currentChanged,
            m_repositoryCellView, &VLServicesRepositoryCellView::resetKeyboardFocus);
    listRow->addWidget(m_repositoriesListView, 1);
    listRow->addStretch(0);
    layout->addLayout(listRow, 1);
    layout->addStretch(0);
    return view;
}

void VLServicesRepositoriesViewController::setServiceAccount(std::shared_ptr<VLServiceAccount> account)
{
    m_serviceAccount = std::move(account);
}

void VLServicesRepositoriesViewController::setParentServiceAccount(std::shared_ptr<VLServiceAccount> account)
{
    m_parentServiceAccount = std::move(account);
}

void VLServicesRepositoriesViewController::setSearchPattern(const QString& pattern)
{
    if (pattern == m_searchPattern)
        return;
    m_searchPattern = pattern;
    if (!isViewLoaded())
        return;
    m_repositoriesListModel->setSearchPattern(pattern);
    reloadSettingsItems();
}

void VLServicesRepositoriesViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    // Asked first: its requests go out while the page lists the clone folder, which may hold many.
    reloadServiceRepositories();
    m_servicesObserver->startObserving();
    keyEventObserver().startObserving();
    m_serviceAccountController->setWindow(view()->window());
    m_repositoriesListModel->setCanClone(VLServiceRepositoryCloning::sharedCloning() != nullptr);
    reloadCloneDirectoryFolderNames();
    m_cloneDidFinishObserver = NotificationCenter::defaultCenter().addObserver(
        QLatin1String(VLGitCloneDidFinishNotification), nullptr,
        [this](const Notification&) { reloadCloneDirectoryFolderNames(); });
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    m_searchController =
        VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window());
    if (m_searchController) {
        if (!m_searchScopeConfiguration)
            m_searchScopeConfiguration =
                std::make_shared<VLServiceRepositoriesSearchScopeConfiguration>(this);
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    }
    ++m_contentGeneration;
    update();
    // While the list loads: its first rows then draw without making their fonts and images.
    if (const auto service = m_serviceAccount ? m_serviceAccount->service() : nullptr;
        service && m_repositoriesListModel->rowCount() == 0)
        m_repositoryCellView->prepareFirstPaint(*m_repositoriesListView, service->type());
}

void VLServicesRepositoriesViewController::reloadCloneDirectoryFolderNames()
{
    if (auto* cloning = VLServiceRepositoryCloning::sharedCloning())
        m_repositoriesListModel->setCloneDirectoryFolderNames(cloning->cloneDirectoryFolderNames());
}

void VLServicesRepositoriesViewController::windowDidBecomeMain(const Notification&)
{
    // A clone made or removed elsewhere meanwhile, in a terminal or the file manager.
    reloadCloneDirectoryFolderNames();
}

void VLServicesRepositoriesViewController::viewWillDisappear()
{
    m_cloneDidFinishObserver = {};
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    m_servicesObserver->stopObserving();
    keyEventObserver().stopObserving();
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = nullptr;
    setSearchPattern({});
    VLViewController::viewWillDisappear();
}

std::shared_ptr<VLServiceAccount> VLServicesRepositoriesViewController::repositoriesServiceAccount() const
{
    // An organisation's own; an inviter's are those of the user it invited.
    const bool viaParent =
        m_serviceAccount && m_parentServiceAccount && !m_serviceAccount->isOrganizationAccountType();
    return viaParent ? m_parentServiceAccount : m_serviceAccount;
}

VLServiceRepositoryController* VLServicesRepositoriesViewController::serviceRepositoryController()
{
    if (!m_serviceRepositoryController && m_serviceAccount)
        m_serviceRepositoryController =
            std::make_unique<VLServiceRepositoryController>(repositoriesServiceAccount());
    return m_serviceRepositoryController.get();
}

void VLServicesRepositoriesViewController::reloadServiceRepositories()
{
    if (!isViewAppeared())
        return;
    if (auto* controller = serviceRepositoryController()) {
        controller->setWindow(view()->window());
        // The rows follow the list's notification; the reload's end changes only its warning.
        controller->reload([this](const ErrorPtr&) {
            if (isViewLoaded())
                reloadSettingsItems();
        });
        reloadSettingsItems();
    }
}

void VLServicesRepositoriesViewController::serviceAccountsDidUpdate(const Notification&)
{
    ++m_contentGeneration;
    update();
}

void VLServicesRepositoriesViewController::serviceRepositoriesDidUpdate(const Notification&)
{
    if (m_serviceAccount && m_serviceAccount->isMarkedForDeletion())
        return;
    ++m_contentGeneration;
    update();
}

void VLServicesRepositoriesViewController::searchControllerDidUpdate()
{
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    setSearchPattern(search.isEmpty() ? QString() : search.first().searchText.trimmed());
}

void VLServicesRepositoriesViewController::searchControllerDidEndSearching()
{
    setSearchPattern({});
}

void VLServicesRepositoriesViewController::alternateKeyDown(QKeyEvent*)
{
    if (isViewLoaded())
        m_repositoriesListModel->setAlternateKeyDown(true);
}

void VLServicesRepositoriesViewController::alternateKeyUp(QKeyEvent*)
{
    if (isViewLoaded())
        m_repositoriesListModel->setAlternateKeyDown(false);
}

void VLServicesRepositoriesViewController::updateViewState()
{
    VLViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(ServiceAccountIDKey), uriString(m_serviceAccount));
    viewState().setObject(QString::fromLatin1(ParentServiceAccountIDKey), uriString(m_parentServiceAccount));
    // An account edited onto another host is the same record with another list to ask for.
    const auto listed = repositoriesServiceAccount();
    viewState().setObject(QString::fromLatin1(ServiceAPIURLKey),
                          listed && listed->service() ? listed->service()->apiURL().toString() : QString());
    viewState().setInteger(QString::fromLatin1(ContentGenerationKey), m_contentGeneration);
    viewState().setInteger(QString::fromLatin1(AccountIsValidKey), listed && listed->isValid() ? 1 : 0);
}

void VLServicesRepositoriesViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    m_rowsChanged = false;
    const bool accountChanged =
        viewState().hasChangedValueForKey(QString::fromLatin1(ServiceAccountIDKey)) ||
        viewState().hasChangedValueForKey(QString::fromLatin1(ParentServiceAccountIDKey));
    // The same account on another host: a reload still running asks the old one.
    const bool hostChanged =
        !accountChanged && viewState().hasChangedValueForKey(QString::fromLatin1(ServiceAPIURLKey));
    // Credentials the service takes again: the list refused under the old ones is asked for anew.
    const auto listed = repositoriesServiceAccount();
    const bool becameValid = !accountChanged && listed && listed->isValid() &&
                             viewState().hasChangedValueForKey(QString::fromLatin1(AccountIsValidKey));
    // The page that appeared for this account is reloading it already: asking again would fetch
    // and merge the whole list twice (and drop the first reload's answer with its controller).
    const bool reloadingAccount =
        m_serviceRepositoryController && m_serviceRepositoryController->isReloading() &&
        m_serviceRepositoryController->serviceAccount() == repositoriesServiceAccount();
    if ((accountChanged && !reloadingAccount) || hostChanged || becameValid) {
        m_serviceRepositoryController.reset();
        reloadServiceRepositories();
    }
    if (accountChanged)
        m_repositoriesListView->scrollToTop();
    m_repositoriesListModel->setSearchPattern(m_searchPattern);
    m_repositoriesListModel->setServiceRepositories(fetchServiceRepositories());
    reloadSettingsItems();
    if (m_rowsChanged && m_repositoriesListView->isVisible()) {
        // Laid out now, the list's next paint is its only one; laid out on a later turn, it was
        // first painted with a horizontal scroll bar it did not need, then laid out and painted again.
        m_repositoriesListView->doItemsLayout();
    }
}

QList<std::shared_ptr<VLServiceRepository>>
VLServicesRepositoriesViewController::fetchServiceRepositories() const
{
    QList<std::shared_ptr<VLServiceRepository>> repositories;
    if (!m_serviceAccount)
        return repositories;
    // Unsorted: the list sorts them itself.
    if (!m_parentServiceAccount)
        return m_serviceAccount->ownedRepositories();
    if (m_serviceAccount->isOrganizationAccountType())
        repositories =
            m_parentServiceAccount->allRepositoriesForOrganizationWithName(m_serviceAccount->username());
    if (repositories.isEmpty()) {
        for (const auto& repository : m_parentServiceAccount->allCollaboratorRepositories())
            if (const auto owner = repository->account();
                owner && owner->username().compare(m_serviceAccount->username(), Qt::CaseInsensitive) == 0)
                repositories.append(repository);
    }
    return repositories;
}

void VLServicesRepositoriesViewController::reloadSettingsItems()
{
    QString key;
    auto items = makeSettingsItems(&key);
    const bool listed = m_repositoriesListModel->rowCount() > 0;
    m_repositoriesListView->setVisible(listed);
    if (key == m_settingsItemsKey)
        return;
    // The list's first rows take away only the "No repositories" row: the rows above it stay as
    // they are, rather than being made, laid out and painted again as the list first paints.
    const bool dropsOnlyNoRepositories = m_settingsItemsKey == key + QLatin1String(NoRepositoriesKey) ||
                                         m_settingsItemsKey == key + QLatin1String(LoadingRepositoriesKey);
    m_settingsItemsKey = key;
    if (dropsOnlyNoRepositories) {
        m_tableView->removeRowsFrom(int(items.size()));
    } else {
        m_tableView->reloadWithItems(items);
        // The new cells would show only on the next turn of the event loop, and the layout leaves
        // hidden ones out of its size: shown now, the table is as high as its rows.
        for (QWidget* cell : m_tableView->rowViews())
            cell->show();
    }
    fitTableToItsRows();
}

// As high as its rows, also when they grow after they were made: in a window restored before it
// showed, a row grew once laid out, and a height kept from before left it, Create Repository… with
// it, under the list. A wrapped text (a failed reload's reason) is as high as the width it has: its
// size hint breaks it at a guessed width into more lines than it takes, a blank band under it.
void VLServicesRepositoriesViewController::fitTableToItsRows()
{
    QWidget* rows = m_tableView->widget();
    rows->layout()->activate();
    m_tableView->setFixedHeight(rows->hasHeightForWidth()
                                    ? rows->heightForWidth(rows->width())
                                    : rows->sizeHint().height());
}

bool VLServicesRepositoriesViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Compared with the rows kept at the start: while the view is being destroyed the rows' events
    // still arrive, and the table asked for its widget then is half gone.
    if (watched == m_tableRows &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        fitTableToItsRows();
    if (watched == m_repositoriesListView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_repositoriesListView->currentIndex();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && current.isValid()) {
            if (const QString selector = m_repositoryCellView->keyboardSelector(current); !selector.isEmpty())
                performRepositoryCommand(current.row(), selector);
            return true;
        }
        if ((key == Qt::Key_Left || key == Qt::Key_Right) && current.isValid()) {
            m_repositoryCellView->moveKeyboardFocus(current, key == Qt::Key_Left ? -1 : 1);
            m_repositoriesListView->update(current);
            return true;
        }
    }
    return VLViewController::eventFilter(watched, event);
}

QList<std::shared_ptr<VLSettingsItem>>
VLServicesRepositoriesViewController::makeSettingsItems(QString* key) const
{
    QList<std::shared_ptr<VLSettingsItem>> items;
    if (!m_serviceAccount)
        return items;
    const auto shownAccount = m_parentServiceAccount && !m_serviceAccount->isOrganizationAccountType()
                                  ? m_parentServiceAccount
                                  : m_serviceAccount;
    const ErrorPtr reloadError =
        m_serviceRepositoryController ? m_serviceRepositoryController->lastReloadError() : nullptr;
    // An organisation is asked for with its user's credentials, and a refusal or an unreachable
    // host marks that user: the organisation's own record never says so.
    const auto parentUser =
        shownAccount->isOrganizationAccountType() ? shownAccount->parentUserAccount() : nullptr;
    const auto credentialsAccount = parentUser ? parentUser : shownAccount;
    const bool canEdit = m_serviceAccountController->canEditServiceAccount(credentialsAccount);
    if (!credentialsAccount->isValid()) {
        const QString text = VLServicesLabelViewHelper::authenticationErrorText(*credentialsAccount);
        auto warning = std::make_shared<VLSettingsWarningItem>(text);
        warning->setAutomaticallyHidesActions(false);
        if (canEdit)
            warning->addActionWithTitle(tr("Edit Account Credentials"),
                                        QStringLiteral("editServiceAccount:"));
        items.append(warning);
        key->append(text + (canEdit ? QStringLiteral(", editable|") : QStringLiteral("|")));
    } else if (credentialsAccount->isOffline()) {
        items.append(std::make_shared<VLSettingsWarningItem>(tr("This account is offline.")));
        key->append(QStringLiteral("offline|"));
    } else if (reloadError && !isAuthenticationOrOfflineError(reloadError)) {
        // Until the next reload succeeds: the rows below are what was stored before.
        const QString reason = reloadError->localizedFailureReason().isEmpty()
                                   ? reloadError->localizedDescription()
                                   : reloadError->localizedFailureReason();
        const QString text = tr("The repositories could not be reloaded: %1").arg(reason);
        items.append(std::make_shared<VLSettingsWarningItem>(text));
        key->append(text + QLatin1Char('|'));
    }
    auto group = std::make_shared<VLSettingsGroupItem>(tr("Repositories"));
    group->setAutomaticallyHidesActions(false);
    if (VLServiceCreateRepositoryActionValidator(shownAccount).validateBefore(nullptr)) {
        group->addActionWithTitle(tr("Create Repository…"), QStringLiteral("createServiceRepository:"));
        key->append(QStringLiteral("create|"));
    }
    items.append(group);
    // An account with hundreds of repositories read "No repositories" while its first list loaded.
    const bool loading = m_serviceRepositoryController && m_serviceRepositoryController->isReloading();
    if (m_repositoriesListModel->rowCount() == 0) {
        auto none = std::make_shared<VLSettingsTextValueItem>(QString());
        none->setStringValue(loading ? tr("Loading repositories…") : tr("No repositories"));
        none->setEnabled(false);
        items.append(none);
    }
    key->append(uriString(shownAccount));
    if (m_repositoriesListModel->rowCount() == 0)
        key->append(QLatin1String(loading ? LoadingRepositoriesKey : NoRepositoriesKey));
    return items;
}

void VLServicesRepositoriesViewController::performRepositoryCommand(int row, const QString& selector)
{
    auto* cloning = VLServiceRepositoryCloning::sharedCloning();
    const auto repository = m_repositoriesListModel->serviceRepositoryAtRow(row);
    if (!repository || !cloning)
        return;
    if (selector == QLatin1String("cloneRepository:"))
        cloning->cloneServiceRepository(repository, view()->window());
    else if (selector == QLatin1String("quickCloneRepository:"))
        cloning->quickCloneServiceRepository(repository, view()->window());
    else if (selector == QLatin1String("openClonedRepository:"))
        cloning->openClonedServiceRepository(repository);
}

void VLServicesRepositoriesViewController::registerCommands()
{
    registerAction(QStringLiteral("createServiceRepository:"), [this](QObject*) {
        if (auto* controller = serviceRepositoryController()) {
            controller->setWindow(view()->window());
            controller->createRepository();
        }
    });
    registerAction(QStringLiteral("editServiceAccount:"), [this](QObject*) {
        const auto account = m_parentServiceAccount && !m_serviceAccount->isOrganizationAccountType()
                                 ? m_parentServiceAccount
                                 : m_serviceAccount;
        const auto parentUser = account->isOrganizationAccountType() ? account->parentUserAccount() : nullptr;
        m_serviceAccountController->editServiceAccount(parentUser ? parentUser : account);
    });
}
