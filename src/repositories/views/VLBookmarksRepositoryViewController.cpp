#include "VLBookmarksRepositoryViewController.h"

#include "Assert.h"
#include "VLBookmark.h"
#include "VLBookmarksController.h"
#include "VLBookmarksRepositoryItemController.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryObserver.h"
#include "VLSettingsTableView.h"
#include "VLWindowObserver.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr char BookmarkIDKey[] = "bookmarkID";
// Repository information, branches, remotes and working tree.
constexpr qint64 RepositoryReloadOptions = 1 | 2 | 8 | 64;
} // namespace

VLBookmarksRepositoryViewController::VLBookmarksRepositoryViewController(
    VLBookmarksController& bookmarksController, QObject* parent)
    : VLViewController(parent)
    , m_bookmarksController(bookmarksController)
    , m_itemController(std::make_unique<VLBookmarksRepositoryItemController>())
    , m_observingSelf(this, [](VLGitRepositoryObserving*) {})
    , m_folderWatcher(new QFileSystemWatcher(this))
{
    connect(m_folderWatcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { repositoryFolderDidChange(); });
    m_itemController->setTarget(this);
    m_itemController->setDelegate(this);
    registerCommands();
}

VLBookmarksRepositoryViewController::~VLBookmarksRepositoryViewController()
{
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
    if (m_repositoryObserver)
        m_repositoryObserver->startObserving();
    reloadRepository();
}

void VLBookmarksRepositoryViewController::viewWillDisappear()
{
    if (m_repositoryObserver)
        m_repositoryObserver->stopObserving();
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    VLViewController::viewWillDisappear();
}

void VLBookmarksRepositoryViewController::updateViewState()
{
    VLViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(BookmarkIDKey),
                          m_bookmark ? m_bookmark->objectID().uriRepresentation().toString() : QString());
}

void VLBookmarksRepositoryViewController::prepareForUpdate()
{
    VLViewController::prepareForUpdate();
    // The rows follow the records at every update, whether the view state changed or not.
    m_itemController->reload();
}

void VLBookmarksRepositoryViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    if (viewState().hasChangedValueForKey(QString::fromLatin1(BookmarkIDKey)))
        updateRepository();
}

void VLBookmarksRepositoryViewController::updateRepository()
{
    if (m_repositoryObserver)
        m_repositoryObserver->stopObserving();
    const auto repository = m_bookmark ? m_bookmark->repository() : nullptr;
    watchRepositoryFolders(repository);
    if (!repository) {
        m_itemController->setBookmark(m_bookmark);
        m_itemController->reload();
        m_repositoryObserver.reset();
        m_repositoryController.reset();
        return;
    }
    m_repositoryObserver = VLGitRepositoryObserver::observerWithRepository(repository, m_observingSelf);
    m_repositoryController = VLGitRepositoryController::sharedControllerForRepository(repository);
    m_itemController->setBookmark(m_bookmark);
    // The new bookmark's rows show at once; the reload below refreshes them.
    m_itemController->reload();
    m_repositoryObserver->startObserving();
    reloadRepository();
}

void VLBookmarksRepositoryViewController::reloadRepository()
{
    if (!m_repositoryController)
        return;
    QPointer<VLBookmarksRepositoryViewController> self = this;
    m_repositoryController->reloadWithOptions(RepositoryReloadOptions, [self](const ErrorPtr&) {
        if (self)
            self->m_itemController->reload();
    });
}

void VLBookmarksRepositoryViewController::watchRepositoryFolders(
    const std::shared_ptr<VLGitRepository>& repository)
{
    if (const QStringList watched = m_folderWatcher->directories(); !watched.isEmpty())
        m_folderWatcher->removePaths(watched);
    if (!repository)
        return;
    m_repositoryFoldersExist = repositoryFoldersExist(*repository);
    // A folder's own watch tells of its deletion but not of its move: the folder above tells of both.
    const QString folder = repository->fileURL().toLocalFile();
    QStringList candidates{repository->gitDirectoryURL().toLocalFile()};
    if (!folder.isEmpty())
        candidates << folder << QFileInfo(folder).absolutePath();
    QStringList folders;
    for (const QString& path : candidates)
        if (!path.isEmpty() && !folders.contains(path) && QFileInfo(path).isDir())
            folders.append(path);
    if (!folders.isEmpty())
        m_folderWatcher->addPaths(folders);
}

void VLBookmarksRepositoryViewController::repositoryFolderDidChange()
{
    // Files come and go at the folder's top level all the time; only a folder that went or came
    // back makes the record's validity worth a reload. While one is missing, every change watches
    // anew: a watch does not follow a folder moved back, and a folder made again is new.
    const auto repository = m_bookmark ? m_bookmark->repository() : nullptr;
    if (!repository)
        return;
    const bool existed = m_repositoryFoldersExist;
    if (existed)
        m_repositoryFoldersExist = repositoryFoldersExist(*repository);
    else
        watchRepositoryFolders(repository);
    if (m_repositoryFoldersExist != existed)
        reloadRepository();
}

bool VLBookmarksRepositoryViewController::repositoryFoldersExist(const VLGitRepository& repository)
{
    for (const QUrl& url : {repository.fileURL(), repository.gitDirectoryURL()})
        if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir())
            return false;
    return true;
}

void VLBookmarksRepositoryViewController::registerCommands()
{
    registerAction(QStringLiteral("openRepository:"), [this](QObject*) {
        VL_ASSERT_MAIN_THREAD();
        if (m_bookmark && m_bookmark->repository())
            m_bookmarksController.openBookmark(m_bookmark);
    });
    registerAction(QStringLiteral("reloadRepository:"), [this](QObject*) {
        VL_ASSERT_MAIN_THREAD();
        if (m_repositoryController)
            m_repositoryController->reloadWithOptions(1);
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
    registerAction(QStringLiteral("revealRemoteInBrowser:"), [](QObject* sender) {
        if (sender)
            revealRemoteURLInBrowser(sender->property("representedObject").toUrl());
    });
}

bool VLBookmarksRepositoryViewController::revealRemoteURLInBrowser(const QUrl& url)
{
    // A remote's configuration may name any scheme; only web pages go to the browser.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

void VLBookmarksRepositoryViewController::bookmarksRepositoryItemControllerDidUpdate()
{
    if (m_tableView)
        m_tableView->reloadWithItems(m_itemController->items());
}

void VLBookmarksRepositoryViewController::repositoryDidUpdate(const Notification&)
{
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
    reloadRepository();
}
