#pragma once

#include "VLBookmarksRepositoryItemControllerDelegate.h"
#include "VLGitRepositoryObserving.h"
#include "VLViewController.h"

#include <QPointer>
#include <memory>

class VLRepositoryFoldersWatcher;
class VLBookmark;
class VLBookmarksController;
class VLBookmarksRepositoryItemController;
class VLGitRepository;
class VLGitRepositoryController;
class VLGitRepositoryObserver;
class VLSettingsTableView;

// The settings table of a bookmarked repository in the repositories manager, with the commands
// of its rows: open, refresh, remove, edit the description and the committer identity, show a
// remote in the browser. The repository's information, branches, remotes and working tree are
// reloaded when the view shows, when its window becomes main, when another bookmark is shown and
// when the repository's folder or Git directory goes away (deleted or moved) or comes back, so
// that the page says so at once.
class VLBookmarksRepositoryViewController : public VLViewController,
                                            public VLGitRepositoryObserving,
                                            public VLBookmarksRepositoryItemControllerDelegate {
    Q_OBJECT
public:
    explicit VLBookmarksRepositoryViewController(VLBookmarksController& bookmarksController,
                                                 QObject* parent = nullptr);
    ~VLBookmarksRepositoryViewController() override;

    const std::shared_ptr<VLBookmark>& bookmark() const { return m_bookmark; }
    void setBookmark(const std::shared_ptr<VLBookmark>& bookmark) { m_bookmark = bookmark; }
    VLBookmarksRepositoryItemController& itemController() const { return *m_itemController; }
    VLSettingsTableView* tableView() const;
    // Reloads the shown repository's information, branches, remotes and working tree.
    void reloadRepository();

    void bookmarksRepositoryItemControllerDidUpdate() override;
    void repositoryDidUpdate(const Notification& notification) override;
    void repositoryDidChange(const Notification& notification) override;
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidUpdateRemotes(const Notification& notification) override;
    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void windowDidBecomeMain(const Notification& notification) override;

    // Opens the URL when it is a web page (http or https), nothing else.
    static bool revealRemoteURLInBrowser(const QUrl& url);

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void registerCommands();
    void updateRepository();

    VLBookmarksController& m_bookmarksController;
    std::shared_ptr<VLBookmark> m_bookmark;
    std::unique_ptr<VLBookmarksRepositoryItemController> m_itemController;
    std::shared_ptr<VLGitRepositoryObserving> m_observingSelf;
    std::unique_ptr<VLGitRepositoryObserver> m_repositoryObserver;
    std::shared_ptr<VLGitRepositoryController> m_repositoryController;
    // The failure of the shown repository's reloads already alerted (its description), so that the
    // reloads the pane makes by itself alert a failure once; empty once one succeeds.
    QString m_alertedReloadFailure;
    // The view may go before its controller; completions that arrive then find no table.
    QPointer<VLSettingsTableView> m_tableView;
    VLRepositoryFoldersWatcher* m_folderWatcher = nullptr;
};
