/*
 * Watches the folders of a set of repositories and signals when one of them goes missing or comes
 * back. setRepositories() records each repository with its folders and whether they exist, then
 * watchFolders() hands the paths to the file system watcher. Each change it reports runs
 * folderDidChange(), which checks every live repository again and compares the result with the
 * recorded one. Repositories are held weakly, so watching does not keep them alive.
 */
#include "VLRepositoryFoldersWatcher.h"

#include "VLGitRepository.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

VLRepositoryFoldersWatcher::VLRepositoryFoldersWatcher(QObject* parent)
    : QObject(parent)
    , m_watcher(new QFileSystemWatcher(this))
{
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { folderDidChange(); });
}

void VLRepositoryFoldersWatcher::setRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories)
{
    const auto foldersOf = [](const VLGitRepository& repository) {
        return QStringList{repository.fileURLString(), repository.gitDirectoryURL().toString()};
    };
    // Same means equal length, the same objects in the same order, and unchanged folder addresses.
    // An object whose folder has moved therefore counts as new and is watched at its new place.
    const bool isSame = std::equal(repositories.begin(), repositories.end(), m_repositories.begin(),
                                   m_repositories.end(), [&](const auto& repository, const auto& watched) {
                                       return repository == watched.repository.lock() &&
                                              (!repository || foldersOf(*repository) == watched.folders);
                                   });
    if (isSame)
        return;
    m_repositories.clear();
    for (const auto& repository : repositories)
        if (repository)
            m_repositories.append({repository, foldersOf(*repository), repositoryFoldersExist(*repository)});
    watchFolders();
}

bool VLRepositoryFoldersWatcher::repositoryFoldersExist(const VLGitRepository& repository)
{
    // An address that is not a local file cannot be checked here and counts as existing.
    for (const QUrl& url : {repository.fileURL(), repository.gitDirectoryURL()})
        if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir())
            return false;
    return true;
}

void VLRepositoryFoldersWatcher::watchFolders()
{
    // The list is rebuilt from nothing because the system watcher drops a folder once it is
    // deleted; after its return it must be added again.
    if (const QStringList watched = m_watcher->directories(); !watched.isEmpty())
        m_watcher->removePaths(watched);
    QStringList folders;
    for (const WatchedRepository& watched : std::as_const(m_repositories)) {
        const auto repository = watched.repository.lock();
        if (!repository)
            continue;
        const QString folder = repository->fileURL().toLocalFile();
        QStringList candidates{repository->gitDirectoryURL().toLocalFile()};
        // The parent is watched as well, since a deleted folder's return shows only there. For
        // /work/app the paths are its Git directory, /work/app and /work; a second repository in
        // /work does not add /work again.
        if (!folder.isEmpty())
            candidates << folder << QFileInfo(folder).absolutePath();
        for (const QString& path : candidates)
            if (!path.isEmpty() && !folders.contains(path) && QFileInfo(path).isDir())
                folders.append(path);
    }
    if (!folders.isEmpty())
        m_watcher->addPaths(folders);
}

void VLRepositoryFoldersWatcher::folderDidChange()
{
    // Files come and go in these folders all the time; only a folder that went or came back counts.
    bool hasChanged = false;
    bool isMissing = false;
    for (WatchedRepository& watched : m_repositories) {
        const auto repository = watched.repository.lock();
        if (!repository)
            continue;
        const bool exist = repositoryFoldersExist(*repository);
        hasChanged = hasChanged || exist != watched.foldersExist;
        isMissing = isMissing || !exist;
        watched.foldersExist = exist;
    }
    // Watching is renewed while anything is missing, even without a change. If a working folder
    // returns before its Git directory, the repository still counts as missing, but the folder is
    // now watched and the directory's later arrival is noticed.
    if (isMissing || hasChanged)
        watchFolders();
    if (hasChanged)
        Q_EMIT repositoryFoldersDidChange();
}
