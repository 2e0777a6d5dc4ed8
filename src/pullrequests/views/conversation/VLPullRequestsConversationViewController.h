#pragma once

#include "VLBaseRepositoryViewController.h"
#include "VLSearchControllerDelegate.h"
#include "VLServicesObserving.h"

#include <QHash>
#include <QSet>
#include <memory>

class QMenu;
class QTimer;
class QTreeView;
class VLGPGSignaturePopoverViewController;
class VLPopover;
class VLPullRequestsConversationCellDelegate;
class VLPullRequestsConversationItemController;
class VLPullRequestsConversationModel;
class VLPullRequestsConversationSearchScopeConfiguration;
class VLSearchController;
class VLServicePullRequest;
class VLServicesObserver;

// The Conversation tab: the pull request's timeline as an outline. Every row is expanded but those
// the user folded shut for this pull request; the selection is kept by row identifier. The
// timeline is built again when the pull request's record, its comments, the repository's branches
// or a remote operation change what it shows; a column resize relays the rows out once, 0.1 s after
// the last change of width. While the outline has the focus, the window's search field searches
// the conversation: its text, or one comment or commit author, suggested from those it shows.
class VLPullRequestsConversationViewController : public VLBaseRepositoryViewController,
                                                 public VLServicesObserving,
                                                 public VLSearchControllerDelegate {
    Q_OBJECT
public:
    static constexpr int ResizeCoalescingInterval = 100;

    explicit VLPullRequestsConversationViewController(QObject* parent = nullptr);
    ~VLPullRequestsConversationViewController() override;

    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }
    void setPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }

    QTreeView* outlineView() const { return m_outlineView; }
    VLPullRequestsConversationModel* model() const { return m_model; }
    VLPullRequestsConversationItemController& itemController() { return *m_itemController; }
    void reload();
    // The row's commands: a comment's Edit, Delete and Reply, the description's Edit, a commit's
    // Copy Commit Hash and Show Commit; each enabled by the pull-request sender validator for the
    // row's record.
    std::unique_ptr<QMenu> menuForIndex(const QModelIndex& index);
    // A description's or comment's own button: the menu's command of that name, while enabled.
    void performRowAction(const QModelIndex& index, const QString& command);
    // The details of a commit's good signature, from its mark.
    void showSignaturePopover(const QModelIndex& index, const QRect& markRect);
    VLPopover* signaturePopover() const { return m_signaturePopover.get(); }
    VLGPGSignaturePopoverViewController* signatureViewController() const { return m_signatureViewController.get(); }

    void servicePullRequestsDidUpdate(const Notification& notification) override;
    void servicePullRequestCommentsDidUpdate(const Notification& notification) override;
    void serviceAccountsDidUpdate(const Notification& notification) override;
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidFinishRemoteOperation(const Notification& notification) override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;

    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    VLPullRequestsConversationSearchScopeConfiguration* searchScopeConfiguration() const
    {
        return m_searchScopeConfiguration.get();
    }

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void repositoryDidChange() override;
    void updateViewState() override;
    void updateViewComponents() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString pullRequestKey() const;
    void itemsDidReload();
    bool isShownPullRequest(const Notification& notification) const;
    // The authors of the timeline as built without a search, for the suggestions.
    void collectAuthors();
    void applySearch(const QString& filterName, const QString& searchText);
    // "Open Link “…”" for each web link in the row's text.
    void addLinkItemsToMenu(QMenu& menu, const QModelIndex& index) const;

    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::unique_ptr<VLPullRequestsConversationItemController> m_itemController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    // Rows folded shut and the selected row, by pull request.
    QHash<QString, QSet<QString>> m_collapsedIdentifiers;
    QHash<QString, QString> m_selectedIdentifiers;
    bool m_isReloading = false;
    bool m_isSearching = false;
    std::shared_ptr<VLPullRequestsConversationSearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
    std::unique_ptr<VLGPGSignaturePopoverViewController> m_signatureViewController;
    std::unique_ptr<VLPopover> m_signaturePopover;

    QTreeView* m_outlineView = nullptr;
    VLPullRequestsConversationModel* m_model = nullptr;
    VLPullRequestsConversationCellDelegate* m_cellDelegate = nullptr;
    QTimer* m_resizeTimer = nullptr;
};
