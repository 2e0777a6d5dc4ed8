/*
 * Swaps one content controller at a time into a container widget under the navigation bar. The
 * show methods find or make a controller, pass it to displayViewController, which exchanges the
 * widgets, and then to setContent, which records the state and tells the delegate. Controllers are
 * made on first use and kept. The repository containers are owned by a list ordered by last use,
 * while m_repositoryContainer and m_currentViewController are plain pointers to controllers owned
 * elsewhere in this class.
 */
#include "VLMainContentViewController.h"

#include "Assert.h"
#include "KDCoreDataStore.h"
#include "VLContentViewControllerFactory.h"
#include "VLGitRepository.h"
#include "VLMainContentViewControllerDelegate.h"
#include "VLMainTouchBarController.h"
#include "VLMainWindowNavigationBarViewController.h"
#include "VLNavigableViewController.h"
#include "VLRepositoryContainerViewController.h"
#include "VLRepositoryViewController.h"

#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The narrowest a window gets, whatever it shows.
constexpr int MinimumWidth = 700;

} // namespace

VLMainContentViewController::VLMainContentViewController(QObject* parent)
    : VLViewController(parent)
{
}

VLMainContentViewController::~VLMainContentViewController()
{
    // The containers stop observing while this object's members are all still alive, since these
    // are destroyed only after the destructor's body.
    for (auto& [uuid, container] : m_repositoryContainers)
        container->stopObserving();
}

VLRepositoryViewController* VLMainContentViewController::repositoryViewController() const
{
    // m_repositoryContainer is not cleared when bookmarks or services are shown, so this can be
    // the view of a repository that is no longer on screen. Check showsRepository() where that
    // matters.
    return m_repositoryContainer ? &m_repositoryContainer->repositoryViewController() : nullptr;
}

VLMainWindowNavigationBarViewController& VLMainContentViewController::navigationBarViewController()
{
    if (!m_navigationBarViewController) {
        m_navigationBarViewController = std::make_unique<VLMainWindowNavigationBarViewController>();
        // The identifier is read once, when the bar is made; a later change is not passed on by
        // this method.
        m_navigationBarViewController->setNavigationControllerIdentifier(navigationControllerIdentifier());
    }
    return *m_navigationBarViewController;
}

VLMainTouchBarController& VLMainContentViewController::touchBarController()
{
    if (!m_touchBarController)
        m_touchBarController = std::make_unique<VLMainTouchBarController>();
    return *m_touchBarController;
}

QList<VLRepositoryContainerViewController*> VLMainContentViewController::cachedRepositoryContainers() const
{
    QList<VLRepositoryContainerViewController*> containers;
    // The list still owns the containers, so a returned pointer is good only until showRepository
    // evicts its container.
    for (const auto& [uuid, container] : m_repositoryContainers)
        containers << container.get();
    return containers;
}

QWidget* VLMainContentViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar stands in the content's container, above the content.
    layout->addWidget(navigationBarViewController().view());
    m_mainContentContainerView = new QWidget(view);
    m_mainContentContainerView->setObjectName(QStringLiteral("mainContentContainer"));
    auto* contentLayout = new QVBoxLayout(m_mainContentContainerView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_mainContentContainerView, 1);
    // A floor under the width the shown content asks for, which decides the window's narrowest.
    layout->addSpacerItem(new QSpacerItem(MinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    return view;
}

void VLMainContentViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    // Content chosen before the first appearance is kept; the repositories manager is only the
    // starting page when nothing was chosen.
    if (m_currentContentType == VLMainContentType::None)
        showBookmarks();
}

void VLMainContentViewController::setContent(VLMainContentType type,
                                             const std::shared_ptr<VLGitRepository>& repository,
                                             bool tellDelegate)
{
    // The type and repository are stored before the delegate is called, so it reads the new values
    // from the controller it is given.
    m_currentContentType = type;
    m_repository = repository;
    if (tellDelegate && m_delegate)
        m_delegate->contentViewControllerDidChangeContent(*this);
}

VLNavigableViewController&
VLMainContentViewController::placeholderViewController(std::unique_ptr<VLNavigableViewController>& controller,
                                                       const QString& navigationIdentifier)
{
    // The caller's own member is filled, so each page is made once and keeps its state while other
    // content is shown.
    if (!controller) {
        controller = VLContentViewControllerFactory::sharedFactory().makeViewController(navigationIdentifier);
        controller->setNavigationControllerIdentifier(navigationControllerIdentifier());
    }
    return *controller;
}

void VLMainContentViewController::showServices()
{
    VL_ASSERT_MAIN_THREAD();
    auto& services = placeholderViewController(m_servicesViewController, QStringLiteral("mainView.Services"));
    displayViewController(&services);
    setContent(VLMainContentType::Services, nullptr, true);
    services.registerWithNavigationController();
}

void VLMainContentViewController::showServicesPageForAccount(const QString& navigationIdentifier,
                                                             const QString& accountUUID)
{
    // This has to come first: it makes m_servicesViewController, which the next line dereferences.
    showServices();
    m_servicesViewController->showServicesPage(navigationIdentifier, accountUUID);
}

void VLMainContentViewController::showBookmarks()
{
    VL_ASSERT_MAIN_THREAD();
    auto& bookmarks =
        placeholderViewController(m_bookmarksViewController, QStringLiteral("mainView.Bookmarks"));
    displayViewController(&bookmarks);
    setContent(VLMainContentType::Bookmarks, nullptr, true);
    bookmarks.registerWithNavigationController();
}

void VLMainContentViewController::showBookmarkWithID(const QString& bookmarkIdentifier)
{
    VL_PARAMETER_ASSERT(!bookmarkIdentifier.isEmpty(), "bookmarkID");
    showBookmarks();
    // If the assertion lets the call go on, an empty identifier still shows the manager but
    // selects no bookmark.
    if (!bookmarkIdentifier.isEmpty())
        m_bookmarksViewController->showBookmarkWithID(bookmarkIdentifier);
}

void VLMainContentViewController::showRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository, "repository");
    if (!repository)
        return;
    const QString uuid = repository->uuid();
    // Repositories are compared by UUID, so another object for the one on screen changes nothing
    // and the delegate is not told.
    if (showsRepository() && m_repository && m_repository->uuid() == uuid)
        return;
    auto cached = std::find_if(m_repositoryContainers.begin(), m_repositoryContainers.end(),
                               [&uuid](const auto& entry) { return entry.first == uuid; });
    std::pair<QString, std::unique_ptr<VLRepositoryContainerViewController>> entry;
    if (cached != m_repositoryContainers.end()) {
        // The entry is moved out before its slot is erased, or erasing would destroy the container
        // and its views.
        entry = std::move(*cached);
        m_repositoryContainers.erase(cached);
    } else {
        entry = {uuid, std::make_unique<VLRepositoryContainerViewController>(repository)};
        entry.second->setNavigationControllerIdentifier(navigationControllerIdentifier());
    }
    // The shown container goes to the front: with A, B, C kept, showing C gives C, A, B. Moving
    // entries about leaves the containers at their addresses, so raw pointers to them stay valid.
    m_repositoryContainers.insert(m_repositoryContainers.begin(), std::move(entry));
    m_repositoryContainer = m_repositoryContainers.front().second.get();
    displayViewController(m_repositoryContainer);
    // An evicted container is stopped and goes; it is never the one shown (the newest).
    while (qsizetype(m_repositoryContainers.size()) > RepositoryContainerCacheLimit) {
        // Showing a sixteenth repository makes 16 entries, one over the limit of 15, so the one
        // shown longest ago goes.
        m_repositoryContainers.back().second->stopObserving();
        m_repositoryContainers.pop_back();
    }
    setContent(VLMainContentType::Repository, repository, true);
}

void VLMainContentViewController::showRepositoryWithUUID(const QString& repositoryUUID)
{
    VL_PARAMETER_ASSERT(!repositoryUUID.isEmpty(), "repositoryUUID");
    const auto store = KDCoreDataStoreManager::sharedManager().defaultStore();
    const auto context =
        store ? store->managedObjectContext(QString::fromLatin1(KDCoreDataStoreContextMainContextName))
              : nullptr;
    // Without a store, a main context or a UUID the present content stays, as it does when no
    // record is found below.
    if (!context || repositoryUUID.isEmpty())
        return;
    if (auto repository = VLGitRepository::fetchRepositoryWithUUID(repositoryUUID, *context, nullptr))
        showRepository(repository);
}

void VLMainContentViewController::showInRepositoryWithUUID(
    const QString& repositoryUUID, const std::function<void(VLRepositoryViewController&)>& show)
{
    showRepositoryWithUUID(repositoryUUID);
    if (VLRepositoryViewController* repositoryView = repositoryViewController())
        show(*repositoryView);
}

void VLMainContentViewController::displayViewController(VLViewController* viewController)
{
    // Showing the current controller again must not take its view out and put it back.
    if (viewController == m_currentViewController)
        return;
    // The container widget exists only once loadView has run, and content can be requested before
    // the window shows this view.
    loadViewIfNeeded();
    QLayout* layout = m_mainContentContainerView->layout();
    if (m_currentViewController) {
        QWidget* shown = m_currentViewController->view();
        layout->removeWidget(shown);
        shown->hide();
        // Without a parent the old view is no longer destroyed along with the container widget,
        // and it can be added again later.
        shown->setParent(nullptr);
    }
    m_currentViewController = viewController;
    if (!viewController)
        return;
    layout->addWidget(viewController->view());
    // A view that was hidden explicitly above stays hidden when it returns to a layout, so it has
    // to be shown explicitly.
    viewController->view()->show();
}
