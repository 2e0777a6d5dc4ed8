#pragma once

#include "ObjectID.h"
#include "VLGitEnumerations.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

class VLGitRepository;

// Keeps the working-tree model of watched repositories current: inotify watches on the Git
// directory, its ref folders and on every folder git does not ignore (symbolic links not followed),
// a status load 50 ms after the last change and at most 150 ms after the first, and a full load when
// the kernel's event queue overflowed. A burst that changed a ref (HEAD, packed-refs, a file below
// refs/ or a reflog) also reloads the repository info, branches, tags, remotes and stashes in one
// reload action, so that every view shows them from the one reload; one that changed a reflog also
// tells the views that read reflogs. A burst that changed the configuration reloads the remotes,
// branches and submodules the same way; one that changed a .gitattributes file tells the views
// that read attributes that the working tree changed. The Git directories of the submodules, nested ones too,
// are watched below the modules folder (each one, its logs folder and the folders naming it): a
// commit or checkout inside a submodule moves its HEAD, which the status shows, without touching the
// tree; such a change reloads the submodules too. All repositories together
// use at most a quarter of the user's inotify watches; a tree that needs more gets its Git directory,
// its ref folders and its folders breadth-first up to what is left, and is loaded every 30 s besides
// while the application is visible. Main thread only.
class VLGitWorkingTreeWatcher {
public:
    static VLGitWorkingTreeWatcher& sharedWatcher();
    ~VLGitWorkingTreeWatcher();

    // The reload action's working-tree part: loads the status with the options the function
    // answers at each reload (without one, those of the last load) and watches the repository
    // from its first load on.
    static void installWorkingTreeStatusReloader(std::function<VLGitStatusOptions()> statusOptions = {});

    // The folders are listed in the background; watching begins when they are.
    void startWatchingRepository(const std::shared_ptr<VLGitRepository>& repository);
    void stopWatchingRepository(const ObjectID& repositoryID);
    bool isWatchingRepository(const ObjectID& repositoryID) const;
    QList<std::shared_ptr<VLGitRepository>> watchedRepositories() const;
    // Zero until the folders are listed.
    qsizetype numberOfWatchesForRepository(const ObjectID& repositoryID) const;
    bool watchesWholeTreeOfRepository(const ObjectID& repositoryID) const;

    qint64 watchBudget() const { return m_watchBudget; }
    // For repositories watched from now on.
    void setWatchBudget(qint64 budget) { m_watchBudget = budget; }
    void setFallbackLoadInterval(int milliseconds) { m_fallbackLoadInterval = milliseconds; }

private:
    struct WatchedRepository;
    struct FolderListing;
    struct Watch;
    VLGitWorkingTreeWatcher();
    enum class WatchKind {
        GitDirectory,
        CommonGitDirectory,
        RefFolder,
        RefLogFolder,
        SubmoduleFolder,
        WorkingTreeFolder
    };
    void folderListingDidFinish(const ObjectID& repositoryID, const FolderListing& listing);
    // The folder: relative to the working tree for its folders, absolute for ref folders, none for
    // the Git directories.
    void addWatch(WatchedRepository& watched, WatchKind kind, const QByteArray& folder = {});
    // A ref or reflog folder git made, and the ones it made inside before the watch began.
    void watchNewRefFolder(WatchedRepository& watched, WatchKind kind, const QByteArray& folder);
    // A folder of the modules tree and what git made inside before the watch began.
    void watchNewSubmoduleFolder(WatchedRepository& watched, const QByteArray& folder);
    // New folders are checked against the ignores in the background, a burst at a time.
    void watchNewFolder(WatchedRepository& watched, const QByteArray& relativeFolder);
    void checkNewFolders(WatchedRepository& watched);
    void newFolderCheckDidFinish(const ObjectID& repositoryID, const FolderListing& listing);
    void removeWatches(WatchedRepository& watched);
    void handleEvent(int watch, unsigned mask, const QByteArray& name);
    void handleEvent(const Watch& source, unsigned mask, const QByteArray& name);
    void scheduleLoad(WatchedRepository& watched);
    void loadChanges(WatchedRepository& watched);

    std::map<QString, std::unique_ptr<WatchedRepository>> m_repositories;
    struct Watch {
        QString repositoryKey;
        WatchKind kind;
        QByteArray folder;
    };
    // The kernel gives one watch for a folder however often it is asked: a repository and its
    // linked worktrees share their Git directory's, each with a watch of its own kind here.
    std::unordered_map<int, QList<Watch>> m_watches;
    qint64 m_watchBudget;
    int m_fallbackLoadInterval = 30 * 1000;
};
