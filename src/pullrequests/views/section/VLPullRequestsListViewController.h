#pragma once

#include "VLBaseRepositoryViewController.h"
#include "VLPullRequestAvailability.h"
#include "VLPullRequestsItemControllerDelegate.h"
#include "VLPullRequestsListHeaderViewControllerDelegate.h"
#include "VLSearchControllerDelegate.h"
#include "VLServicesObserving.h"

#include <memory>

class QListView;
class QMenu;
class QTimer;
class VLGitRemote;
class VLPullRequestMenuController;
class VLPullRequestsItemController;
class VLPullRequestsListHeaderViewController;
class VLPullRequestsListModel;
class VLPullRequestsListViewControllerDelegate;
class VLPullRequestsPullRequestItem;
class VLPullRequestsSearchScopeConfiguration;
class VLSearchController;
class VLServiceAccount;
class VLServiceAccountController;
class VLServicePullRequest;
class VLServiceRepository;
class VLServicesObserver;
class VLWarningView;

// The left side of the Pull Requests section: the remote selector, a warning bar that says why no
// pull requests can be listed for the chosen remote (with its repair), and the open pull requests
// of the remote's service repository. It keeps the account and the remote links fresh, fetches from
// the service whenever the remote, its availability or the view's appearance change, mirrors the
// item controller's steps into the table, and keeps the selected pull request selected by
// identifier across them.
class VLPullRequestsListViewController : public VLBaseRepositoryViewController,
                                         public VLServicesObserving,
                                         public VLPullRequestsItemControllerDelegate,
                                         public VLPullRequestsListHeaderViewControllerDelegate,
                                         public VLSearchControllerDelegate {
    Q_OBJECT
public:
    // The status-1 warning waits this long, so a remote whose link is still being made shows none.
    static constexpr int ServiceRepositoryMissingDelay = 500;

    explicit VLPullRequestsListViewController(QObject* parent = nullptr);
    ~VLPullRequestsListViewController() override;

    void setDelegate(VLPullRequestsListViewControllerDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<VLGitRemote>& selectedRemote() const { return m_selectedRemote; }
    std::shared_ptr<VLServiceRepository> serviceRepository() const;
    std::shared_ptr<VLServiceAccount> serviceAccount() const;
    VLPullRequestAvailabilityStatus pullRequestAvailabilityStatus() const { return m_availabilityStatus; }

    VLPullRequestsListHeaderViewController& headerViewController();
    VLPullRequestsItemController& itemController();
    QListView* tableView() const { return m_tableView; }
    VLWarningView* warningView() const { return m_warningView; }
    VLPullRequestsListModel* listModel() const { return m_listModel; }
    // The pull requests of the selected rows; none while the placeholder shows.
    QList<std::shared_ptr<VLServicePullRequest>> selectedObjects() const;

    // Sets the item controller's patterns: only the one named is set, the others cleared.
    void setSearchPattern(const QString& filterName, const QString& text);
    void clearSearchPatterns();

    // Asked for by the user: a failure is told, as the row menu's Reload All tells it.
    void reloadPullRequests();
    void showRemoteSelector();
    // The row's commands, as its context menu shows them; none for the placeholder.
    std::unique_ptr<QMenu> menuForRow(int row);
    // The menu of the pull requests a click affects: Edit, Check Out and View in Browser, then the
    // coordinator's other commands and, for a fork, "Fetch Fork Data", which fetches its head into
    // its fork ref. Empty for none or several.
    std::unique_ptr<QMenu> menuForPullRequests(const QList<std::shared_ptr<VLServicePullRequest>>& pullRequests);
    // The pull-request commands by the sender validator; checking out also wants the account.
    bool validateUserInterfaceItem(QAction* item) override;

    void pullRequestsListHeaderViewControllerDidSelectRemote(VLPullRequestsListHeaderViewController& header,
                                                            const std::shared_ptr<VLGitRemote>& remote) override;

    void pullRequestsItemControllerDidReloadItems(VLPullRequestsItemController& controller) override;
    void pullRequestsItemControllerWillChangeItems(VLPullRequestsItemController& controller) override;
    void pullRequestsItemControllerDidDeleteItemsAtIndexes(VLPullRequestsItemController& controller,
                                                           const QList<qsizetype>& indexes) override;
    void pullRequestsItemControllerDidInsertItemsAtIndexes(VLPullRequestsItemController& controller,
                                                           const QList<qsizetype>& indexes) override;
    void pullRequestsItemControllerDidMoveItemAtIndex(VLPullRequestsItemController& controller, qsizetype fromIndex,
                                                      qsizetype toIndex) override;
    void pullRequestsItemControllerDidUpdateItemsAtIndexes(VLPullRequestsItemController& controller,
                                                           const QList<qsizetype>& indexes) override;
    void pullRequestsItemControllerDidChangeItems(VLPullRequestsItemController& controller) override;

    // The window's search field, while the list is shown: the first token's filter and text.
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    // Registered with the window's search controller while the list is shown.
    VLPullRequestsSearchScopeConfiguration* searchScopeConfiguration() const { return m_searchScopeConfiguration.get(); }

    void servicePullRequestsDidUpdate(const Notification& notification) override;
    void serviceAccountsDidUpdate(const Notification& notification) override;
    void serviceActivitiesDidUpdate(const Notification& notification) override;
    void repositoryDidUpdateRemotes(const Notification& notification) override;
    void repositoryDidUpdateRemotesServiceRepository(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    // The search field searches the list again once the list has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;
    void repositoryDidChange() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void updateWarningView();
    void updateLoadingPlaceholder();
    void showWarning(const QString& message, const QString& actionTitle, std::function<void()> action);
    void storeSelection();
    void restoreSelection();
    void selectionDidChange();
    void reportSelection(bool deferred);
    // The fetch of the update cycle, which the warning bar and the account's state explain.
    void fetchPullRequests();
    void reloadServiceAccount(const std::shared_ptr<VLServiceAccount>& account);
    void editConnectionSettings();
    void addServiceAccount();
    void editServiceAccount();
    void refreshServiceAccount();
    void registerCommands();
    void addForkDataItemToMenu(QMenu& menu, const std::shared_ptr<VLServicePullRequest>& pullRequest);

    VLPullRequestsListViewControllerDelegate* m_delegate = nullptr;
    std::unique_ptr<VLPullRequestsListHeaderViewController> m_headerViewController;
    std::unique_ptr<VLPullRequestsItemController> m_itemController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    std::unique_ptr<VLServiceAccountController> m_serviceAccountController;
    std::unique_ptr<VLPullRequestMenuController> m_menuController;
    std::shared_ptr<VLPullRequestsSearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
    std::shared_ptr<VLGitRemote> m_selectedRemote;
    VLPullRequestAvailabilityStatus m_availabilityStatus = VLPullRequestAvailabilityStatus::None;
    QString m_storedSelectionIdentifier;
    QString m_reloadedInvalidAccountUUID;
    // The selection reports are held while the table follows the item controller's steps.
    bool m_isChangingItems = false;

    QListView* m_tableView = nullptr;
    VLWarningView* m_warningView = nullptr;
    VLPullRequestsListModel* m_listModel = nullptr;
    QTimer* m_serviceRepositoryMissingDelayTimer = nullptr;
};
