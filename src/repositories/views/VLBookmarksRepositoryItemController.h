#pragma once

#include "Error.h"
#include "VLBackgroundSession.h"
#include "VLStateManager.h"

#include <QList>
#include <QUrl>
#include <memory>

class KDResponder;
class VLBackgroundTask;
class VLBookmark;
class VLBookmarksRepositoryItemControllerDelegate;
class VLGitCommit;
class VLGitRepository;
class VLSettingsItem;

// The rows of a bookmarked repository's settings table: the repository's location and dates, its
// description and committer identity, the working copy's branch and status, and the remotes. The
// values are gathered into a state; the rows are rebuilt only when one changed. The date of the
// latest commit (or, before the first commit, the branch HEAD names) loads in the background, an
// answer that a later reload made stale is dropped.
// Main thread only.
class VLBookmarksRepositoryItemController {
public:
    VLBookmarksRepositoryItemController();
    ~VLBookmarksRepositoryItemController();

    const std::shared_ptr<VLBookmark>& bookmark() const { return m_bookmark; }
    void setBookmark(const std::shared_ptr<VLBookmark>& bookmark) { m_bookmark = bookmark; }
    const QList<std::shared_ptr<VLSettingsItem>>& items() const { return m_items; }
    // Receiver of the rows' buttons; it outlives the controller.
    void setTarget(KDResponder* target) { m_target = target; }
    void setDelegate(VLBookmarksRepositoryItemControllerDelegate* delegate) { m_delegate = delegate; }
    bool isLoading() const { return m_backgroundSession.hasActiveTasks(); }

    void reload();
    // Drops a latest-commit load still running.
    void cancel();
    QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems() const;

    // The page a browser shows for a remote's URL (https for scp-like and ssh remotes); empty when
    // there is none.
    static QUrl webURLForRemoteURL(const QString& remoteURL);

private:
    void updateStateForSynchronouslyLoadedItems();
    void updateStateForAsynchronouslyLoadedItems();
    void updateSettingsItemsIfNeeded();
    void readUnbornBranch(const std::shared_ptr<VLGitRepository>& repository);
    void lookUpRefusal(const std::shared_ptr<VLGitRepository>& repository);
    void controllerDidLoadCommit(const VLGitCommit& commit, const std::shared_ptr<VLBackgroundTask>& task);
    void controllerDidFailToLoadCommit(const ErrorPtr& error, const std::shared_ptr<VLBackgroundTask>& task);
    void addRemoteItems(QList<std::shared_ptr<VLSettingsItem>>& items, const VLGitRepository& repository) const;

    std::shared_ptr<VLBookmark> m_bookmark;
    QList<std::shared_ptr<VLSettingsItem>> m_items;
    KDResponder* m_target = nullptr;
    VLBookmarksRepositoryItemControllerDelegate* m_delegate = nullptr;
    VLStateManager m_stateManager;
    VLBackgroundSession m_backgroundSession;
    // Answers of loads reach the controller only while it lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
