/*
 * Keeps two path lists in user defaults and has no copy of its own, so each read gives the stored
 * state. Adding and removing both read the whole list, change it and hand it to storeList, which
 * writes it back and announces the change. The announcement does not say which list changed.
 */
#include "VLGitRepositoryFinderPathsManager.h"

#include "NotificationCenter.h"
#include "UserDefaults.h"

VLGitRepositoryFinderPathsManager& VLGitRepositoryFinderPathsManager::sharedManager()
{
    static VLGitRepositoryFinderPathsManager manager;
    return manager;
}

QStringList VLGitRepositoryFinderPathsManager::searchPaths() const
{
    return UserDefaults::standardUserDefaults().stringListForKey(QString::fromLatin1(VLUserDefaultsQuickOpenSearchPaths));
}

QStringList VLGitRepositoryFinderPathsManager::ignoredFilePaths() const
{
    return UserDefaults::standardUserDefaults().stringListForKey(
        QString::fromLatin1(VLUserDefaultsQuickOpenIgnoredFilePaths));
}

void VLGitRepositoryFinderPathsManager::addSearchPaths(const QStringList& searchPaths)
{
    // The parameter hides the method of the same name, hence this->. New paths go to the end, and
    // one already listed is stored again.
    storeList(VLUserDefaultsQuickOpenSearchPaths, this->searchPaths() + searchPaths);
}

void VLGitRepositoryFinderPathsManager::removeSearchPaths(const QStringList& searchPaths)
{
    QStringList paths = this->searchPaths();
    // Matches whole strings: removing "/a" drops every "/a" but keeps "/a/b" and "/a/". The list
    // is stored and announced even if nothing matched.
    paths.removeIf([&](const QString& path) { return searchPaths.contains(path); });
    storeList(VLUserDefaultsQuickOpenSearchPaths, paths);
}

void VLGitRepositoryFinderPathsManager::addIgnoredFilePaths(const QStringList& filePaths)
{
    storeList(VLUserDefaultsQuickOpenIgnoredFilePaths, ignoredFilePaths() + filePaths);
}

void VLGitRepositoryFinderPathsManager::removeIgnoredFilePaths(const QStringList& filePaths)
{
    QStringList paths = ignoredFilePaths();
    paths.removeIf([&](const QString& path) { return filePaths.contains(path); });
    storeList(VLUserDefaultsQuickOpenIgnoredFilePaths, paths);
}

void VLGitRepositoryFinderPathsManager::postUpdateNotification() const
{
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLGitRepositoryFinderPathsDidUpdateNotification));
}

void VLGitRepositoryFinderPathsManager::storeList(const char* key, const QStringList& paths) const
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // Written before the announcement, because observers read the list back when told of the
    // change.
    defaults.setValue(QString::fromLatin1(key), paths);
    postUpdateNotification();
}
