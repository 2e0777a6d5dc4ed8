#include "VLServicesRepositoriesViewController.h"

#include "KDStringAdditions.h"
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
#include "VLServicesObserver.h"
#include "VLServicesRepositoryItem.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsTableView.h"
#include "VLSettingsTextValueItem.h"
#include "VLSettingsWarningItem.h"

#include <QVBoxLayout>

namespace {

constexpr char ServiceAccountIDKey[] = "serviceAccountID";
constexpr char ParentServiceAccountIDKey[] = "parentServiceAccountID";
constexpr char ContentGenerationKey[] = "contentGeneration";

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
    m_tableView = new VLSettingsTableView(view);
    m_tableView->setObjectName(QStringLiteral("servicesRepositoriesTableView"));
    layout->addWidget(m_tableView);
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
    ++m_contentGeneration;
    update();
}

void VLServicesRepositoriesViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    m_servicesObserver->startObserving();
    keyEventObserver().startObserving();
    m_serviceAccountController->setWindow(view()->window());
    if (auto* cloning = VLServiceRepositoryCloning::sharedCloning())
        m_cloneDirectoryFolderNames = cloning->cloneDirectoryFolderNames();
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
    reloadServiceRepositories();
    update();
}

void VLServicesRepositoriesViewController::viewWillDisappear()
{
    m_servicesObserver->stopObserving();
    keyEventObserver().stopObserving();
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = nullptr;
    m_searchPattern.clear();
    VLViewController::viewWillDisappear();
}

VLServiceRepositoryController* VLServicesRepositoriesViewController::serviceRepositoryController()
{
    if (!m_serviceRepositoryController && m_serviceAccount) {
        // An organisation's own; an inviter's are those of the user it invited.
        const bool viaParent = m_parentServiceAccount && !m_serviceAccount->isOrganizationAccountType();
        m_serviceRepositoryController = std::make_unique<VLServiceRepositoryController>(
            viaParent ? m_parentServiceAccount : m_serviceAccount);
    }
    return m_serviceRepositoryController.get();
}

void VLServicesRepositoriesViewController::reloadServiceRepositories()
{
    if (!isViewAppeared())
        return;
    if (auto* controller = serviceRepositoryController()) {
        controller->setWindow(view()->window());
        controller->reload([this](const ErrorPtr&) {
            ++m_contentGeneration;
            update();
        });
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
    m_alternateKeyDown = true;
    ++m_contentGeneration;
    update();
}

void VLServicesRepositoriesViewController::alternateKeyUp(QKeyEvent*)
{
    m_alternateKeyDown = false;
    ++m_contentGeneration;
    update();
}

void VLServicesRepositoriesViewController::updateViewState()
{
    VLViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(ServiceAccountIDKey), uriString(m_serviceAccount));
    viewState().setObject(QString::fromLatin1(ParentServiceAccountIDKey), uriString(m_parentServiceAccount));
    viewState().setInteger(QString::fromLatin1(ContentGenerationKey), m_contentGeneration);
}

void VLServicesRepositoriesViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    const bool accountChanged =
        viewState().hasChangedValueForKey(QString::fromLatin1(ServiceAccountIDKey)) ||
        viewState().hasChangedValueForKey(QString::fromLatin1(ParentServiceAccountIDKey));
    if (accountChanged) {
        m_serviceRepositoryController.reset();
        reloadServiceRepositories();
    }
    if (m_tableView)
        m_tableView->reloadWithItems(makeSettingsItems());
}

QList<std::shared_ptr<VLServiceRepository>>
VLServicesRepositoriesViewController::listedServiceRepositories() const
{
    QList<std::shared_ptr<VLServiceRepository>> repositories;
    if (!m_serviceAccount)
        return repositories;
    if (m_parentServiceAccount) {
        if (m_serviceAccount->isOrganizationAccountType())
            repositories =
                m_parentServiceAccount->allRepositoriesForOrganizationWithName(m_serviceAccount->username());
        if (repositories.isEmpty()) {
            for (const auto& repository : m_parentServiceAccount->allCollaboratorRepositories())
                if (const auto owner = repository->account();
                    owner &&
                    owner->username().compare(m_serviceAccount->username(), Qt::CaseInsensitive) == 0)
                    repositories.append(repository);
        }
    } else {
        repositories = m_serviceAccount->allRepositories();
    }
    std::stable_sort(repositories.begin(), repositories.end(), [](const auto& a, const auto& b) {
        return a->name().compare(b->name(), Qt::CaseInsensitive) < 0;
    });
    if (m_searchPattern.isEmpty())
        return repositories;
    QList<std::shared_ptr<VLServiceRepository>> matching;
    for (const auto& repository : std::as_const(repositories))
        if (KDFuzzyMatches(m_searchPattern, repository->name()) ||
            KDFuzzyMatches(m_searchPattern, repository->cloneURL().fileName()))
            matching.append(repository);
    return matching;
}

QList<std::shared_ptr<VLSettingsItem>> VLServicesRepositoriesViewController::makeSettingsItems() const
{
    QList<std::shared_ptr<VLSettingsItem>> items;
    if (!m_serviceAccount)
        return items;
    const auto shownAccount = m_parentServiceAccount && !m_serviceAccount->isOrganizationAccountType()
                                  ? m_parentServiceAccount
                                  : m_serviceAccount;
    const ErrorPtr reloadError =
        m_serviceRepositoryController ? m_serviceRepositoryController->lastReloadError() : nullptr;
    if (!shownAccount->isValid()) {
        auto warning = std::make_shared<VLSettingsWarningItem>(tr("An authentication error occurred."));
        warning->setAutomaticallyHidesActions(false);
        if (m_serviceAccountController->canEditServiceAccount(shownAccount))
            warning->addActionWithTitle(tr("Edit Account Credentials"),
                                        QStringLiteral("editServiceAccount:"));
        items.append(warning);
    } else if (shownAccount->isOffline()) {
        items.append(std::make_shared<VLSettingsWarningItem>(tr("This account is offline.")));
    } else if (reloadError && !isAuthenticationOrOfflineError(reloadError)) {
        // Until the next reload succeeds: the rows below are what was stored before.
        const QString reason = reloadError->localizedFailureReason().isEmpty()
                                   ? reloadError->localizedDescription()
                                   : reloadError->localizedFailureReason();
        items.append(std::make_shared<VLSettingsWarningItem>(
            tr("The repositories could not be reloaded: %1").arg(reason)));
    }
    auto group = std::make_shared<VLSettingsGroupItem>(tr("Repositories"));
    group->setAutomaticallyHidesActions(false);
    if (VLServiceCreateRepositoryActionValidator(shownAccount).validateBefore(nullptr))
        group->addActionWithTitle(tr("Create Repository…"), QStringLiteral("createServiceRepository:"));
    items.append(group);
    const auto repositories = listedServiceRepositories();
    if (repositories.isEmpty()) {
        auto none = std::make_shared<VLSettingsTextValueItem>(QString());
        none->setStringValue(tr("No repositories"));
        none->setEnabled(false);
        items.append(none);
        return items;
    }
    const bool canClone = VLServiceRepositoryCloning::sharedCloning() != nullptr;
    for (const auto& repository : repositories) {
        auto item = std::make_shared<VLServicesRepositoryItem>(repository);
        item->setRepresentedObject(QVariant::fromValue(repository->objectID().uriRepresentation()));
        if (canClone) {
            if (m_cloneDirectoryFolderNames.contains(repository->name())) {
                item->addActionWithTitle(tr("Open"), QStringLiteral("openClonedRepository:"));
                item->addActionWithTitle(tr("Clone…"), QStringLiteral("cloneRepository:"));
            } else if (m_alternateKeyDown) {
                item->addActionWithTitle(tr("Quick Clone"), QStringLiteral("quickCloneRepository:"));
            } else {
                item->addActionWithTitle(tr("Clone"), QStringLiteral("cloneRepository:"));
            }
        }
        items.append(item);
    }
    return items;
}

std::shared_ptr<VLServiceRepository>
VLServicesRepositoriesViewController::serviceRepositoryFromSender(QObject* sender) const
{
    const auto* view = qobject_cast<const QWidget*>(sender);
    if (!view || !m_tableView)
        return nullptr;
    const auto item = std::dynamic_pointer_cast<VLServicesRepositoryItem>(m_tableView->itemForView(view));
    return item ? item->serviceRepository() : nullptr;
}

void VLServicesRepositoriesViewController::registerCommands()
{
    registerAction(QStringLiteral("cloneRepository:"), [this](QObject* sender) {
        auto* cloning = VLServiceRepositoryCloning::sharedCloning();
        if (const auto repository = serviceRepositoryFromSender(sender); repository && cloning)
            cloning->cloneServiceRepository(repository, view()->window());
    });
    registerAction(QStringLiteral("quickCloneRepository:"), [this](QObject* sender) {
        auto* cloning = VLServiceRepositoryCloning::sharedCloning();
        if (const auto repository = serviceRepositoryFromSender(sender); repository && cloning)
            cloning->quickCloneServiceRepository(repository, view()->window());
    });
    registerAction(QStringLiteral("openClonedRepository:"), [this](QObject* sender) {
        auto* cloning = VLServiceRepositoryCloning::sharedCloning();
        if (const auto repository = serviceRepositoryFromSender(sender); repository && cloning)
            cloning->openClonedServiceRepository(repository);
    });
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
        m_serviceAccountController->editServiceAccount(account);
    });
}
