/*
 * Shows the settings rows of one bookmark and keeps them in step with the repository behind it.
 * Validations and repository notifications end in update(), which refreshes the rows through the
 * item controller; folder changes and window activation end in reloadRepository(), which runs a
 * reload action on the shared repository controller. setBookmark() merely stores the pointer: a
 * new bookmark takes effect at the next update, when its ID in the view state differs and
 * updateRepository() swaps the observer, the controller and the watched folders. Rebuilt rows come
 * back through the delegate call and go to the table.
 */
#include "VLBookmarksRepositoryViewController.h"

#include "Assert.h"
#include "VLBookmark.h"
#include "VLBookmarksController.h"
#include "VLBookmarksRepositoryItemController.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryObserver.h"
#include "VLRepositoryFoldersWatcher.h"
#include "VLSettingsTableView.h"
#include "VLWindowObserver.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr char BookmarkIDKey[] = "bookmarkID";
// Repository information, branches, remotes and working tree.
constexpr qint64 RepositoryReloadOptions = 1 | 2 | 8 | 64;
} // namespace

// m_observingSelf is a shared pointer to this object with a deleter that does nothing: it
// satisfies the observer's interface but owns nothing and keeps nothing alive.
VLBookmarksRepositoryViewController::VLBookmarksRepositoryViewController(
    VLBookmarksController& bookmarksController, QObject* parent)
    : VLViewController(parent)
    , m_bookmarksController(bookmarksController)
    , m_itemController(std::make_unique<VLBookmarksRepositoryItemController>())
    , m_observingSelf(this, [](VLGitRepositoryObserving*) {})
    , m_folderWatcher(new VLRepositoryFoldersWatcher(this))
{
    // A window that never becomes main again (no window manager) would otherwise show the
    // repository as there, or as missing, until Refresh.
    connect(m_folderWatcher, &VLRepositoryFoldersWatcher::repositoryFoldersDidChange, this,
            [this] { reloadRepository(); });
    // A validation changes the records in place and posts nothing; a located repository ends with one.
    connect(&m_bookmarksController, &VLBookmarksController::repositoriesDidValidate, this,
            [this] { update(); });
    // The rows' buttons send their actions to this object, where registerCommands() binds the
    // names to handlers.
    m_itemController->setTarget(this);
    m_itemController->setDelegate(this);
    registerCommands();
}

VLBookmarksRepositoryViewController::~VLBookmarksRepositoryViewController()
{
    // The observer was given a pointer that does not keep this object alive, so it goes before
    // anything else is torn down.
    m_repositoryObserver.reset();
    m_itemController->cancel();
}

VLSettingsTableView* VLBookmarksRepositoryViewController::tableView() const
{
    return m_tableView;
}

QWidget* VLBookmarksRepositoryViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLBookmarksRepositoryView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new VLSettingsTableView(view);
    layout->addWidget(m_tableView);
    return view;
}

void VLBookmarksRepositoryViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    // A bookmark may have no repository, for which there is nothing to prefetch; update() still
    // runs and shows its rows.
    if (const auto repository = m_bookmark ? m_bookmark->repository() : nullptr)
        repository->prefetchData();
    update();
}

void VLBookmarksRepositoryViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    update();
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    // When the view returns with the same bookmark, updateRepository() does not run, so the
    // observer that viewWillDisappear() stopped has to be started again here.
    if (m_repositoryObserver)
        m_repositoryObserver->startObserving();
    // Catches up with what changed while the observers were stopped.
    reloadRepository();
}

void VLBookmarksRepositoryViewController::viewWillDisappear()
{
    // Both observers pause while the view is hidden; the folder watcher is left as it is.
    if (m_repositoryObserver)
        m_repositoryObserver->stopObserving();
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    VLViewController::viewWillDisappear();
}

void VLBookmarksRepositoryViewController::updateViewState()
{
    VLViewController::updateViewState();
    // The bookmark is represented by its ID's URI, or an empty string for none, so another object
    // for the same record does not count as a change in updateViewComponents().
    viewState().setObject(QString::fromLatin1(BookmarkIDKey),
                          m_bookmark ? m_bookmark->objectID().uriRepresentation().toString() : QString());
}

void VLBookmarksRepositoryViewController::prepareForUpdate()
{
    VLViewController::prepareForUpdate();
    // The rows follow the records at every update, whether the view state changed or not, and so
    // do the watched folders: a located repository's record names others.
    m_itemController->reload();
    // Without a repository the watched folders are left alone here; updateRepository() empties the
    // list when the bookmark changes.
    if (const auto repository = m_bookmark ? m_bookmark->repository() : nullptr)
        m_folderWatcher->setRepositories({repository});
}

void VLBookmarksRepositoryViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    // Notifications update often for the same bookmark; rebuilding the observer and starting a
    // reload each time would make every reload's notification cause the next one.
    if (viewState().hasChangedValueForKey(QString::fromLatin1(BookmarkIDKey)))
        updateRepository();
}

void VLBookmarksRepositoryViewController::updateRepository()
{
    // The old observer must stop before it is replaced, or its notifications could still update
    // the page for a repository no longer shown.
    if (m_repositoryObserver)
        m_repositoryObserver->stopObserving();
    const auto repository = m_bookmark ? m_bookmark->repository() : nullptr;
    m_folderWatcher->setRepositories(repository ? QList{repository}
                                                : QList<std::shared_ptr<VLGitRepository>>());
    // The item controller still gets the bookmark, which may be null, so that its rows follow.
    // With the repository controller gone, reloadRepository() and the refresh and edit commands do
    // nothing.
    if (!repository) {
        m_itemController->setBookmark(m_bookmark);
        m_itemController->reload();
        m_repositoryObserver.reset();
        m_repositoryController.reset();
        return;
    }
    m_repositoryObserver = VLGitRepositoryObserver::observerWithRepository(repository, m_observingSelf);
    m_repositoryController = VLGitRepositoryController::sharedControllerForRepository(repository);
    // The remembered failure belongs to the former repository; if kept, it would silence the same
    // failure in this one.
    m_alertedReloadFailure.clear();
    m_itemController->setBookmark(m_bookmark);
    // The new bookmark's rows show at once; the reload below refreshes them.
    m_itemController->reload();
    // Observing starts before the reload so that the notifications the reload causes are received.
    m_repositoryObserver->startObserving();
    reloadRepository();
}

// The pane reloads by itself on selection, as it shows, as its window becomes active and as the
// folders change, often several times at once: a failure that fails them all (a ~/.gitconfig git
// cannot parse) alerts once, and the Status row goes on saying it. Refresh alerts every time.
void VLBookmarksRepositoryViewController::reloadRepository()
{
    if (!m_repositoryController)
        return;
    auto reload = std::make_shared<VLGitReloadRepositoryAction>(m_repositoryController->repository());
    reload->setOptions(RepositoryReloadOptions);
    // The completion may arrive after this object is gone or after another repository is shown.
    // The QPointer detects the first, the weak controller the second, and neither prolongs a
    // lifetime.
    QPointer<VLBookmarksRepositoryViewController> self = this;
    const std::weak_ptr<VLGitRepositoryController> weakController = m_repositoryController;
    m_repositoryController->performAction(reload, [self, weakController](const ErrorPtr& error) {
        if (!self)
            return;
        // Runs before the checks below, so the rows of the bookmark shown now are refreshed even
        // after a failed or outdated reload.
        self->m_itemController->reload();
        const auto controller = weakController.lock();
        // A reload of a repository no longer shown tells nothing of the one shown.
        if (!controller || controller != self->m_repositoryController)
            return;
        if (!error) {
            self->m_alertedReloadFailure.clear();
            return;
        }
        // Failures are compared by description. If two reloads fail with the same text, the first
        // stores and presents it and the second returns here; after a success clears the text, the
        // same failure alerts again.
        const QString failure = error->debugDescription();
        if (failure == self->m_alertedReloadFailure)
            return;
        self->m_alertedReloadFailure = failure;
        controller->presentError(error);
    });
}

void VLBookmarksRepositoryViewController::registerCommands()
{
    registerAction(QStringLiteral("openRepository:"), [this](QObject*) {
        VL_ASSERT_MAIN_THREAD();
        if (m_bookmark && m_bookmark->repository())
            m_bookmarksController.openBookmark(m_bookmark);
    });
    // Goes straight to the repository controller, past reloadRepository(), so the remembered
    // failure does not silence it.
    registerAction(QStringLiteral("reloadRepository:"), [this](QObject*) {
        VL_ASSERT_MAIN_THREAD();
        if (m_repositoryController)
            m_repositoryController->reloadWithOptions(1);
    });
    // Needs a bookmark but no repository, unlike opening, so it also works when the repository
    // cannot be had.
    registerAction(QStringLiteral("locateRepository:"), [this](QObject*) {
        VL_ASSERT_MAIN_THREAD();
        if (m_bookmark)
            m_bookmarksController.locateBookmark(m_bookmark);
    });
    registerAction(QStringLiteral("deleteRepository:"), [this](QObject*) {
        VL_ASSERT_MAIN_THREAD();
        if (m_bookmark)
            m_bookmarksController.deleteBookmarks({m_bookmark});
    });
    registerAction(QStringLiteral("editDescription:"), [this](QObject*) {
        VL_ASSERT_MAIN_THREAD();
        if (m_repositoryController)
            m_repositoryController->editRepositoryDescriptionInWindow(view()->window());
    });
    registerAction(QStringLiteral("editUser:"), [this](QObject*) {
        VL_ASSERT_MAIN_THREAD();
        if (m_repositoryController)
            m_repositoryController->editRepositoryUserInWindow(view()->window());
    });
    // The URL travels in the sender's "representedObject" property. A missing or unconvertible
    // value becomes an empty QUrl, which revealRemoteURLInBrowser() refuses.
    registerAction(QStringLiteral("revealRemoteInBrowser:"), [](QObject* sender) {
        if (sender)
            revealRemoteURLInBrowser(sender->property("representedObject").toUrl());
    });
}

bool VLBookmarksRepositoryViewController::revealRemoteURLInBrowser(const QUrl& url)
{
    // A remote's configuration may name any scheme; only web pages go to the browser.
    const QString scheme = url.scheme().toLower();
    // The host is required as well as the scheme: an ssh URL with a host fails on its scheme, an
    // https URL without a host fails on the host. False is also returned when the desktop could
    // not open the page.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

void VLBookmarksRepositoryViewController::bookmarksRepositoryItemControllerDidUpdate()
{
    // Rows can be rebuilt before the view is loaded or after it is gone; the table pointer is null
    // then.
    if (m_tableView)
        m_tableView->reloadWithItems(m_itemController->items());
}

void VLBookmarksRepositoryViewController::repositoryDidUpdate(const Notification&)
{
    // This and the handlers below only read the records again. Reloading here would loop, as a
    // reload itself can post these notifications.
    update();
}

void VLBookmarksRepositoryViewController::repositoryDidChange(const Notification&)
{
    update();
}

void VLBookmarksRepositoryViewController::repositoryDidUpdateBranches(const Notification&)
{
    update();
}

void VLBookmarksRepositoryViewController::repositoryDidUpdateRemotes(const Notification&)
{
    update();
}

void VLBookmarksRepositoryViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    update();
}

void VLBookmarksRepositoryViewController::windowDidBecomeMain(const Notification&)
{
    // The repository may have been changed in another program while this window was inactive, so a
    // real reload is needed rather than an update.
    reloadRepository();
}
