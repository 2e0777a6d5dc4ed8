#include "VLGitWorkingTreeWatcher.h"

#include "Assert.h"
#include "InotifyWatcher.h"
#include "MainQueue.h"
#include "VLActionManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "ZODivRepository.h"
#include "ZODivWorkingTreeManager.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <deque>
#include <filesystem>
#include <sys/inotify.h>
#include <utility>

namespace {

constexpr int quietMilliseconds = 50;
constexpr int longestDelayMilliseconds = 150;
constexpr unsigned folderEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE |
                                  IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// What a change of refs shows in: the header's HEAD, the sidebar's groups, History and the stashes.
constexpr qint64 RefsReloadOptions =
    qint64(VLGitReloadRepositoryOption::RepositoryInfo) | qint64(VLGitReloadRepositoryOption::Branches) |
    qint64(VLGitReloadRepositoryOption::Tags) | qint64(VLGitReloadRepositoryOption::Remotes) |
    qint64(VLGitReloadRepositoryOption::Stashes);

// What a change of the configuration shows in: the remotes (a `git remote add`, `set-url` or
// `remove` in a terminal) with their links to hosting services, the branches' upstreams, the
// submodules' local settings, and the repository's identity, signing and Git LFS set-up, which the
// next commit takes.
constexpr qint64 ConfigReloadOptions = qint64(VLGitReloadRepositoryOption::RepositoryInfo) |
                                       qint64(VLGitReloadRepositoryOption::Remotes) |
                                       qint64(VLGitReloadRepositoryOption::Branches) |
                                       qint64(VLGitReloadRepositoryOption::Submodules);

QString keyForRepositoryID(const ObjectID& repositoryID)
{
    return repositoryID.uriRepresentation().toString();
}

std::filesystem::path pathFromBytes(const QByteArray& bytes)
{
    return std::filesystem::path(bytes.toStdString());
}

// Whether `folder` (relative to the working tree) is a submodule's folder or lies below one.
bool isInsideSubmodule(const VLGitRepository& repository, const QByteArray& folder)
{
    if (folder.isEmpty())
        return false;
    const QString path = QString::fromUtf8(folder);
    for (const std::shared_ptr<VLGitSubmodule>& submodule : repository.allSubmodules()) {
        const QString submodulePath = submodule->path();
        if (!submodulePath.isEmpty() && (path == submodulePath || path.startsWith(submodulePath + u'/')))
            return true;
    }
    return false;
}

// Folders below `start` (relative to the working tree, "" for its top), breadth-first, without
// the Git directories, symbolic links and ignored folders; at most `limit` of them.
QList<QByteArray> foldersBreadthFirst(const QByteArray& workingTree, const QByteArray& start,
                                      const QSet<QByteArray>& ignoredFolders, qint64 limit, bool* isComplete)
{
    QList<QByteArray> folders;
    std::deque<QByteArray> pending{start};
    *isComplete = true;
    while (!pending.empty()) {
        const QByteArray folder = pending.front();
        pending.pop_front();
        if (qint64(folders.size()) >= limit) {
            *isComplete = false;
            return folders;
        }
        folders.append(folder);
        std::error_code code;
        const std::filesystem::path base =
            pathFromBytes(folder.isEmpty() ? workingTree : workingTree + '/' + folder);
        QList<QByteArray> children;
        for (std::filesystem::directory_iterator it(base, code), end; !code && it != end;
             it.increment(code)) {
            std::error_code typeCode;
            if (it->is_symlink(typeCode) || !it->is_directory(typeCode))
                continue;
            const QByteArray name = QByteArray::fromStdString(it->path().filename().string());
            const QByteArray relative = folder.isEmpty() ? name : folder + '/' + name;
            if (name != ".git" && !ignoredFolders.contains(relative))
                children.append(relative);
        }
        // In name order, so that a tree beyond the budget always gets the same folders.
        std::sort(children.begin(), children.end());
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return folders;
}

bool isGitDirectory(const QByteArray& folder)
{
    std::error_code code;
    return std::filesystem::is_regular_file(pathFromBytes(folder + "/HEAD"), code);
}

// Whether a folder of that name inside one of the modules tree belongs to the tree: inside a
// submodule's Git directory only its logs and its own modules folder; elsewhere any but the folders
// `git init` makes in a Git directory before its HEAD, which are a new submodule's own.
bool isSubmoduleFolderName(const QByteArray& name, bool isInGitDirectory)
{
    if (isInGitDirectory)
        return name == "logs" || name == "modules";
    return name != "hooks" && name != "info" && name != "refs" && name != "objects" && name != "branches";
}

// The folders of a modules tree from `start` (absolute), breadth-first: the folders naming a
// submodule ("vendor/lib" is two), its Git directory, its logs folder (HEAD's log) and its own
// modules folder, where its submodules are; nothing else of a Git directory. At most `limit`.
QList<QByteArray> submoduleFoldersBreadthFirst(const QByteArray& start, qint64 limit)
{
    QList<QByteArray> folders;
    std::deque<QByteArray> pending{start};
    while (!pending.empty() && qint64(folders.size()) < limit) {
        const QByteArray folder = pending.front();
        pending.pop_front();
        folders.append(folder);
        if (folder.endsWith("/logs") && isGitDirectory(folder.chopped(5)))
            continue;
        const bool isSubmodule = isGitDirectory(folder);
        QList<QByteArray> children;
        std::error_code code;
        for (std::filesystem::directory_iterator it(pathFromBytes(folder), code), end; !code && it != end;
             it.increment(code)) {
            std::error_code typeCode;
            if (it->is_symlink(typeCode) || !it->is_directory(typeCode))
                continue;
            const QByteArray name = QByteArray::fromStdString(it->path().filename().string());
            if (isSubmoduleFolderName(name, isSubmodule))
                children.append(folder + '/' + name);
        }
        std::sort(children.begin(), children.end());
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return folders;
}

} // namespace

struct VLGitWorkingTreeWatcher::FolderListing {
    QList<QByteArray> folders;
    bool isComplete = true;
    // Absolute; the common Git directory itself only for a linked worktree, whose own has no refs.
    QList<QByteArray> refFolders;
    // Absolute: the Git directory's logs (HEAD's) and the common one's logs/refs, folders and all.
    QList<QByteArray> refLogFolders;
    // Absolute: the modules folder of the Git directory and what the submodules need of it.
    QList<QByteArray> submoduleFolders;
    std::optional<QByteArray> commonGitDirectory;
};

struct VLGitWorkingTreeWatcher::WatchedRepository {
    std::shared_ptr<VLGitRepository> repository;
    std::shared_ptr<VLGitWorkingTreeManager> manager;
    ZODivRepository gitRepository;
    QByteArray workingTreePath;
    QByteArray gitDirectoryPath;
    QSet<int> watches;
    // Folders that appeared while the previous ones were checked, checked together next.
    QList<QByteArray> newFolders;
    bool isCheckingNewFolders = false;
    bool isListed = false;
    bool watchesWholeTree = false;
    QTimer loadTimer;
    QElapsedTimer firstChange;
    // Of the burst waiting for its load.
    bool hasRefChanges = false;
    bool hasRefLogChanges = false;
    bool hasConfigChanges = false;
    bool hasSubmoduleChanges = false;
    bool hasWorkingFileChanges = false;
    // A shallow fetch or an unshallow cuts or extends the history without moving a ref.
    bool hasShallowChanges = false;
    std::chrono::steady_clock::time_point lastRefChange;
    std::chrono::steady_clock::time_point lastConfigChange;
    std::chrono::steady_clock::time_point lastSubmoduleChange;
    QTimer fallbackTimer;
};

VLGitWorkingTreeWatcher::VLGitWorkingTreeWatcher()
    : m_watchBudget(InotifyWatcher::maximumUserWatches() / 4)
{
    InotifyWatcher::sharedWatcher().setEventHandler(
        [this](const InotifyWatcher::Event& event) { handleEvent(event.watch, event.mask, event.name); });
}

VLGitWorkingTreeWatcher::~VLGitWorkingTreeWatcher() = default;

VLGitWorkingTreeWatcher& VLGitWorkingTreeWatcher::sharedWatcher()
{
    VL_ASSERT_MAIN_THREAD();
    static VLGitWorkingTreeWatcher watcher;
    return watcher;
}

void VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader(
    std::function<VLGitStatusOptions()> statusOptions)
{
    VLGitReloadRepositoryAction::setPartReloader(
        VLGitReloadRepositoryOption::WorkingTreeStatus,
        [statusOptions = std::move(statusOptions)](const std::shared_ptr<VLGitRepository>& repository,
                                                   std::function<void(const ErrorPtr&)> completion) {
            VLGitWorkingTreeWatcher& watcher = sharedWatcher();
            if (!watcher.isWatchingRepository(repository->objectID()))
                watcher.startWatchingRepository(repository);
            const auto manager = VLGitWorkingTreeManager::managerWithRepository(repository);
            manager->reloadStatusWithOptions(
                statusOptions ? statusOptions() : repository->workingTree().options(),
                [manager, completion = std::move(completion)](const ErrorPtr& error) { completion(error); });
        });
}

void VLGitWorkingTreeWatcher::startWatchingRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    VL_ASSERT_MAIN_THREAD();
    const QString key = keyForRepositoryID(repository->objectID());
    if (m_repositories.count(key) || repository->isBare() || !InotifyWatcher::sharedWatcher().isAvailable())
        return;
    auto watched = std::make_unique<WatchedRepository>();
    watched->repository = repository;
    watched->manager = VLGitWorkingTreeManager::managerWithRepository(repository);
    watched->gitRepository = repository->gitRepository();
    watched->workingTreePath = QFile::encodeName(repository->workingTreeDirectoryURL().toLocalFile());
    watched->gitDirectoryPath = QFile::encodeName(repository->gitDirectoryURL().toLocalFile());
    watched->loadTimer.setSingleShot(true);
    WatchedRepository* raw = watched.get();
    QObject::connect(&watched->loadTimer, &QTimer::timeout, [this, raw] { loadChanges(*raw); });
    QObject::connect(&watched->fallbackTimer, &QTimer::timeout, [raw] {
        if (QGuiApplication::applicationState() >= Qt::ApplicationInactive)
            raw->manager->reloadStatusForFileSystemChange();
    });
    m_repositories[key] = std::move(watched);

    // The Git directory first: it tells of commits, checkouts and merges.
    addWatch(*raw, WatchKind::GitDirectory);
    const ObjectID repositoryID = repository->objectID();
    const ZODivRepository gitRepository = raw->gitRepository;
    const QByteArray workingTree = raw->workingTreePath;
    const QByteArray gitDirectory = raw->gitDirectoryPath;
    // What the other repositories left, less the Git directory's watch.
    const qint64 limit = std::max<qint64>(0, m_watchBudget - qint64(m_watches.size()));
    QThreadPool::globalInstance()->start([repositoryID, gitRepository, workingTree, gitDirectory, limit] {
        const ZODivWorkingTreeManager manager =
            ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository);
        FolderListing listing;
        // The ref folders before the tree's: they tell of branches, tags and stashes made outside.
        if (const std::optional<QByteArray> common = manager.commonGitDirectoryPath(nullptr)) {
            bool isComplete = true;
            for (const QByteArray& folder :
                 foldersBreadthFirst(*common + "/refs", QByteArray(), {}, limit, &isComplete))
                listing.refFolders.append(folder.isEmpty() ? *common + "/refs" : *common + "/refs/" + folder);
            // HEAD's log is the worktree's own; the refs' logs are shared. Dropping a stash other
            // than the newest changes its log alone, and a reset to the same commit the logs alone.
            if (std::filesystem::is_directory(pathFromBytes(gitDirectory + "/logs")))
                listing.refLogFolders.append(gitDirectory + "/logs");
            for (const QByteArray& folder :
                 foldersBreadthFirst(*common + "/logs/refs", QByteArray(), {}, limit, &isComplete))
                listing.refLogFolders.append(folder.isEmpty() ? *common + "/logs/refs"
                                                              : *common + "/logs/refs/" + folder);
            std::error_code code;
            if (!std::filesystem::equivalent(pathFromBytes(*common), pathFromBytes(gitDirectory), code) &&
                !code)
                listing.commonGitDirectory = *common;
        }
        if (std::filesystem::is_directory(pathFromBytes(gitDirectory + "/modules")))
            listing.submoduleFolders = submoduleFoldersBreadthFirst(
                gitDirectory + "/modules", limit - qint64(listing.refFolders.size()));
        const std::optional<QList<QByteArray>> ignored = manager.ignoredFolderPaths(nullptr);
        const QList<QByteArray> ignoredList = ignored.value_or(QList<QByteArray>());
        listing.folders = foldersBreadthFirst(
            workingTree, QByteArray(), QSet<QByteArray>(ignoredList.begin(), ignoredList.end()),
            limit - qint64(listing.refFolders.size() + listing.submoduleFolders.size()), &listing.isComplete);
        MainQueue::async(
            [repositoryID, listing] { sharedWatcher().folderListingDidFinish(repositoryID, listing); });
    });
}

void VLGitWorkingTreeWatcher::folderListingDidFinish(const ObjectID& repositoryID,
                                                     const FolderListing& listing)
{
    const auto found = m_repositories.find(keyForRepositoryID(repositoryID));
    if (found == m_repositories.end())
        return;
    WatchedRepository& watched = *found->second;
    watched.watchesWholeTree = listing.isComplete;
    if (listing.commonGitDirectory)
        addWatch(watched, WatchKind::CommonGitDirectory, *listing.commonGitDirectory);
    for (const QByteArray& folder : listing.refFolders)
        addWatch(watched, WatchKind::RefFolder, folder);
    for (const QByteArray& folder : listing.refLogFolders)
        addWatch(watched, WatchKind::RefLogFolder, folder);
    for (const QByteArray& folder : listing.submoduleFolders)
        addWatch(watched, WatchKind::SubmoduleFolder, folder);
    for (const QByteArray& folder : listing.folders)
        addWatch(watched, WatchKind::WorkingTreeFolder, folder);
    watched.isListed = true;
    if (!watched.watchesWholeTree)
        watched.fallbackTimer.start(m_fallbackLoadInterval);
    // Changes made while the folders were listed were not seen, a ref made in a terminal as the
    // window opened among them.
    watched.hasRefChanges = true;
    watched.hasRefLogChanges = true;
    watched.lastRefChange = std::chrono::steady_clock::now();
    scheduleLoad(watched);
}

void VLGitWorkingTreeWatcher::addWatch(WatchedRepository& watched, WatchKind kind, const QByteArray& folder)
{
    if (qint64(m_watches.size()) >= m_watchBudget) {
        watched.watchesWholeTree = false;
        return;
    }
    QByteArray path = folder;
    if (kind == WatchKind::GitDirectory)
        path = watched.gitDirectoryPath;
    else if (kind == WatchKind::WorkingTreeFolder)
        path = folder.isEmpty() ? watched.workingTreePath : watched.workingTreePath + '/' + folder;
    const int watch = InotifyWatcher::sharedWatcher().addWatch(path, folderEvents);
    if (watch < 0)
        return;
    const QString key = keyForRepositoryID(watched.repository->objectID());
    QList<Watch>& watches = m_watches[watch];
    // A folder listed again (made while its parent was listed) keeps one watch of the repository.
    watches.removeIf([&](const Watch& other) { return other.repositoryKey == key; });
    watches.append(Watch{key, kind, folder});
    watched.watches.insert(watch);
}

void VLGitWorkingTreeWatcher::watchNewRefFolder(WatchedRepository& watched, WatchKind kind,
                                                const QByteArray& folder)
{
    // Ref folders hold a handful of entries each; git makes them one ref at a time.
    bool isComplete = true;
    for (const QByteArray& below : foldersBreadthFirst(folder, QByteArray(), {}, m_watchBudget, &isComplete))
        addWatch(watched, kind, below.isEmpty() ? folder : folder + '/' + below);
}

void VLGitWorkingTreeWatcher::watchNewSubmoduleFolder(WatchedRepository& watched, const QByteArray& folder)
{
    // A submodule is a handful of folders; git makes them one submodule at a time.
    for (const QByteArray& below : submoduleFoldersBreadthFirst(folder, m_watchBudget))
        addWatch(watched, WatchKind::SubmoduleFolder, below);
}

void VLGitWorkingTreeWatcher::watchNewFolder(WatchedRepository& watched, const QByteArray& relativeFolder)
{
    watched.newFolders.append(relativeFolder);
    if (!watched.isCheckingNewFolders)
        checkNewFolders(watched);
}

void VLGitWorkingTreeWatcher::checkNewFolders(WatchedRepository& watched)
{
    watched.isCheckingNewFolders = true;
    const ObjectID repositoryID = watched.repository->objectID();
    const ZODivRepository gitRepository = watched.gitRepository;
    const QByteArray workingTree = watched.workingTreePath;
    const QList<QByteArray> newFolders = std::exchange(watched.newFolders, {});
    const qint64 limit = m_watchBudget - qint64(m_watches.size());
    // One git run for the whole burst, away from the main thread: unpacking an archive makes
    // folders by the thousand.
    QThreadPool::globalInstance()->start([repositoryID, gitRepository, workingTree, newFolders, limit] {
        const std::optional<QList<QByteArray>> ignored =
            ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository)
                .ignoredFolderPathsAmongFolderPaths(newFolders, nullptr);
        FolderListing listing;
        if (ignored) {
            const QSet<QByteArray> ignoredSet(ignored->begin(), ignored->end());
            for (const QByteArray& folder : newFolders) {
                if (ignoredSet.contains(folder))
                    continue;
                bool isComplete = true;
                listing.folders += foldersBreadthFirst(workingTree, folder, {},
                                                       limit - qint64(listing.folders.size()), &isComplete);
                listing.isComplete = listing.isComplete && isComplete;
            }
        }
        MainQueue::async(
            [repositoryID, listing] { sharedWatcher().newFolderCheckDidFinish(repositoryID, listing); });
    });
}

void VLGitWorkingTreeWatcher::newFolderCheckDidFinish(const ObjectID& repositoryID,
                                                      const FolderListing& listing)
{
    const auto found = m_repositories.find(keyForRepositoryID(repositoryID));
    if (found == m_repositories.end())
        return;
    WatchedRepository& watched = *found->second;
    watched.isCheckingNewFolders = false;
    for (const QByteArray& folder : listing.folders)
        addWatch(watched, WatchKind::WorkingTreeFolder, folder);
    if (!listing.isComplete && watched.watchesWholeTree) {
        watched.watchesWholeTree = false;
        watched.fallbackTimer.start(m_fallbackLoadInterval);
    }
    // Changes inside the new folders before their watches were not seen.
    scheduleLoad(watched);
    if (!watched.newFolders.isEmpty())
        checkNewFolders(watched);
}

void VLGitWorkingTreeWatcher::removeWatches(WatchedRepository& watched)
{
    const QString key = keyForRepositoryID(watched.repository->objectID());
    for (const int watch : std::as_const(watched.watches)) {
        const auto found = m_watches.find(watch);
        if (found == m_watches.end())
            continue;
        found->second.removeIf([&](const Watch& other) { return other.repositoryKey == key; });
        if (found->second.isEmpty()) {
            InotifyWatcher::sharedWatcher().removeWatch(watch);
            m_watches.erase(found);
        }
    }
    watched.watches.clear();
}

void VLGitWorkingTreeWatcher::stopWatchingRepository(const ObjectID& repositoryID)
{
    VL_ASSERT_MAIN_THREAD();
    const auto found = m_repositories.find(keyForRepositoryID(repositoryID));
    if (found == m_repositories.end())
        return;
    removeWatches(*found->second);
    m_repositories.erase(found);
}

bool VLGitWorkingTreeWatcher::isWatchingRepository(const ObjectID& repositoryID) const
{
    return m_repositories.count(keyForRepositoryID(repositoryID)) != 0;
}

QList<std::shared_ptr<VLGitRepository>> VLGitWorkingTreeWatcher::watchedRepositories() const
{
    QList<std::shared_ptr<VLGitRepository>> repositories;
    for (const auto& [key, watched] : m_repositories)
        repositories.append(watched->repository);
    return repositories;
}

qsizetype VLGitWorkingTreeWatcher::numberOfWatchesForRepository(const ObjectID& repositoryID) const
{
    const auto found = m_repositories.find(keyForRepositoryID(repositoryID));
    return found == m_repositories.end() || !found->second->isListed ? 0 : found->second->watches.size();
}

bool VLGitWorkingTreeWatcher::watchesWholeTreeOfRepository(const ObjectID& repositoryID) const
{
    const auto found = m_repositories.find(keyForRepositoryID(repositoryID));
    return found != m_repositories.end() && found->second->isListed && found->second->watchesWholeTree;
}

void VLGitWorkingTreeWatcher::handleEvent(int watch, unsigned mask, const QByteArray& name)
{
    if (watch < 0) {
        // Events were lost: every repository loads once.
        for (const auto& [key, watched] : m_repositories)
            scheduleLoad(*watched);
        return;
    }
    const auto found = m_watches.find(watch);
    if (found == m_watches.end())
        return;
    // A copy: handling an event may watch new folders, which changes the lists.
    const QList<Watch> sources = found->second;
    if (mask & IN_IGNORED) {
        // The folder went away, and its watch with it.
        m_watches.erase(found);
        for (const Watch& source : sources) {
            const auto repository = m_repositories.find(source.repositoryKey);
            if (repository != m_repositories.end())
                repository->second->watches.remove(watch);
        }
        return;
    }
    for (const Watch& source : sources)
        handleEvent(source, mask, name);
}

void VLGitWorkingTreeWatcher::handleEvent(const Watch& source, unsigned mask, const QByteArray& name)
{
    const auto repository = m_repositories.find(source.repositoryKey);
    if (repository == m_repositories.end())
        return;
    WatchedRepository& watched = *repository->second;
    // Lock files come and go around every write git makes; the write itself follows.
    if (name.endsWith(".lock"))
        return;
    const bool isNewFolder = (mask & IN_ISDIR) && (mask & (IN_CREATE | IN_MOVED_TO));
    bool changesRefs = false;
    bool changesConfig = false;
    switch (source.kind) {
    case WatchKind::GitDirectory:
        // The first commit makes the logs.
        if (isNewFolder && name == "logs") {
            watchNewRefFolder(watched, WatchKind::RefLogFolder, watched.gitDirectoryPath + "/logs");
            watched.hasRefLogChanges = true;
        }
        // The first submodule makes the modules folder.
        if (isNewFolder && name == "modules")
            watchNewSubmoduleFolder(watched, watched.gitDirectoryPath + "/modules");
        changesRefs = name == "HEAD" || name == "packed-refs";
        changesConfig = name == "config";
        watched.hasShallowChanges |= name == "shallow";
        break;
    case WatchKind::CommonGitDirectory:
        // The main worktree's own files are not this one's; its refs and configuration are shared.
        if (name != "packed-refs" && name != "config" && name != "shallow")
            return;
        watched.hasShallowChanges |= name == "shallow";
        changesRefs = name == "packed-refs";
        changesConfig = name == "config";
        break;
    case WatchKind::RefFolder:
    case WatchKind::RefLogFolder:
        if (isNewFolder)
            watchNewRefFolder(watched, source.kind, source.folder + '/' + name);
        if (source.kind == WatchKind::RefLogFolder)
            watched.hasRefLogChanges = true;
        changesRefs = true;
        break;
    case WatchKind::SubmoduleFolder:
        if (isNewFolder) {
            if (isSubmoduleFolderName(name, isGitDirectory(source.folder)))
                watchNewSubmoduleFolder(watched, source.folder + '/' + name);
            return;
        }
        // HEAD (a commit, checkout or reset), its log, or the index (staged inside) moved: the
        // superproject's status and the submodules' records show it. Nothing else there does.
        if (name != "HEAD" && name != "index")
            return;
        watched.hasSubmoduleChanges = true;
        watched.lastSubmoduleChange = std::chrono::steady_clock::now();
        break;
    case WatchKind::WorkingTreeFolder:
        if (source.folder.isEmpty() && name == ".git")
            return;
        if (isNewFolder)
            watchNewFolder(watched, source.folder.isEmpty() ? name : source.folder + '/' + name);
        // An edit of a file that was changed already leaves the status as it was, yet its diff, its
        // conflict, or (an attributes file) what is tracked by Git LFS or diffed as text may differ.
        watched.hasWorkingFileChanges = true;
        // A checkout (or an edit) of the top's .gitmodules may add or take away submodules, also in
        // a repository that has none yet. An edit inside a submodule changes its count of changes,
        // which the status does not give (only that it has some) and the submodules' reload reads.
        if ((source.folder.isEmpty() && name == ".gitmodules") ||
            isInsideSubmodule(*watched.repository, source.folder)) {
            watched.hasSubmoduleChanges = true;
            watched.lastSubmoduleChange = std::chrono::steady_clock::now();
        }
        break;
    }
    if (changesRefs) {
        watched.hasRefChanges = true;
        watched.lastRefChange = std::chrono::steady_clock::now();
    }
    if (changesConfig) {
        watched.hasConfigChanges = true;
        watched.lastConfigChange = std::chrono::steady_clock::now();
    }
    scheduleLoad(watched);
}

void VLGitWorkingTreeWatcher::loadChanges(WatchedRepository& watched)
{
    watched.firstChange.invalidate();
    // A reload that began after the last change (the app's own after its command, a refresh) has
    // read it already.
    const auto hasReloadedSince = [&](VLGitReloadRepositoryOption part, std::chrono::steady_clock::time_point change) {
        const std::optional<std::chrono::steady_clock::time_point> reloaded =
            VLGitReloadRepositoryAction::lastPartReloadStart(watched.repository->objectID(), part);
        return reloaded && *reloaded > change;
    };
    qint64 options = 0;
    if (std::exchange(watched.hasRefChanges, false) &&
        !hasReloadedSince(VLGitReloadRepositoryOption::Branches, watched.lastRefChange))
        options |= RefsReloadOptions;
    // A commit, checkout or reset of the superproject moves the commits its submodules are
    // recorded at, which their rows compare theirs with.
    if ((options & RefsReloadOptions) && !watched.repository->allSubmodules().isEmpty())
        options |= qint64(VLGitReloadRepositoryOption::Submodules);
    if (std::exchange(watched.hasConfigChanges, false) &&
        !hasReloadedSince(VLGitReloadRepositoryOption::Remotes, watched.lastConfigChange))
        options |= ConfigReloadOptions;
    // A submodule's own changes (its count of changes, its commits ahead) are read by the
    // submodules' reload; the status alone brings it only for a moved submodule.
    if (std::exchange(watched.hasSubmoduleChanges, false) &&
        !hasReloadedSince(VLGitReloadRepositoryOption::Submodules, watched.lastSubmoduleChange))
        options |= qint64(VLGitReloadRepositoryOption::Submodules);
    if (options) {
        auto reload = std::make_shared<VLGitReloadRepositoryAction>(watched.repository);
        reload->setOptions(options);
        VLActionManager::sharedManager().performAction(reload);
    }
    // Reflogs are read where they are shown, not kept in the model: whoever shows one reads it again.
    if (std::exchange(watched.hasRefLogChanges, false))
        VLGitNotificationManager::sharedManager().postRepositoryDidUpdateRefLogNotificationWithRepositoryID(
            watched.repository->objectID());
    // No ref reload tells of it: nothing it reads changed.
    if (std::exchange(watched.hasShallowChanges, false))
        VLGitNotificationManager::sharedManager().postRepositoryDidChangeNotificationWithRepositoryID(
            watched.repository->objectID());
    if (std::exchange(watched.hasWorkingFileChanges, false))
        VLGitNotificationManager::sharedManager().postRepositoryDidChangeWorkingTreeNotificationWithRepositoryID(
            watched.repository->objectID());
    watched.manager->reloadStatusForFileSystemChange();
}

void VLGitWorkingTreeWatcher::scheduleLoad(WatchedRepository& watched)
{
    if (!watched.firstChange.isValid())
        watched.firstChange.start();
    const qint64 left = longestDelayMilliseconds - watched.firstChange.elapsed();
    watched.loadTimer.start(int(std::clamp<qint64>(left, 0, quietMilliseconds)));
}
