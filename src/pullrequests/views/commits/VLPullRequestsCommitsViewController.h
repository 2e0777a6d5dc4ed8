#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLPullRequestsCommitsContributionsControllerDelegate.h"
#include "VLPullRequestsCommitsItemControllerDelegate.h"
#include "VLGitContribution.h"
#include "VLSearchControllerDelegate.h"
#include "VLServicesObserving.h"

#include <QCache>
#include <QSet>
#include <QStringList>
#include <memory>

class QLabel;
class QMenu;
class QTreeView;
class VLContributorsView;
class VLGitDiffOptions;
class VLGPGSignaturePopoverViewController;
class VLPopover;
class VLPullRequestsCommitsCellDelegate;
class VLPullRequestsCommitsContributionsController;
class VLPullRequestsCommitsItem;
class VLPullRequestsCommitsItemController;
class VLPullRequestsCommitsMenuGenerator;
class VLPullRequestsCommitsModel;
class VLPullRequestsCommitsSearchScopeConfiguration;
class VLSearchController;
class VLServicePullRequest;
class VLServicesObserver;

// The Commits tab of a pull request: its commits by day, newest first, each expandable to its
// changed files, under the number of commits and the avatars of who wrote them. Per pull request
// (the last ten) it keeps which commits the user expanded or folded and which rows were selected.
// The list loads again when the pull request's commits, the merge diff mode, the date format or
// the repository change, after a remote operation and each time the tab is shown.
class VLPullRequestsCommitsViewController : public VLAbstractRepositoryViewController,
                                            public VLServicesObserving,
                                            public VLSearchControllerDelegate,
                                            public VLPullRequestsCommitsItemControllerDelegate,
                                            public VLPullRequestsCommitsContributionsControllerDelegate {
    Q_OBJECT
public:
    static constexpr int PullRequestMemoryLimit = 10;

    explicit VLPullRequestsCommitsViewController(QObject* parent = nullptr);
    ~VLPullRequestsCommitsViewController() override;

    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }
    void setPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }

    VLPullRequestsCommitsItemController& itemController() { return *m_itemController; }
    QTreeView* outlineView() const { return m_outlineView; }
    VLPullRequestsCommitsModel* model() const { return m_model; }
    QLabel* numberOfCommitsLabel() const { return m_numberOfCommitsLabel; }
    QLabel* contributorsInfoLabel() const { return m_contributorsInfoLabel; }
    const QString& numberOfCommitsString() const { return m_numberOfCommitsString; }
    const QString& contributorsInfoString() const { return m_contributorsInfoString; }

    // The rows a command applies to: the clicked row when it is not selected, else the selection.
    QList<VLPullRequestsCommitsItem*> affectedItems() const;
    // Fills the menu for the affected rows (what right-clicking shows).
    QMenu* contextMenu();
    // Reloads the list with the current search and signature setting.
    void reloadModel();

    void servicePullRequestsDidUpdate(const Notification& notification) override;
    void repositoryDidFinishRemoteOperation(const Notification& notification) override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;
    // The focus moving into the tab makes its scope the search field's.
    void windowDidChangeFirstResponder() override;

    // The first token of the window's search narrows the list (message, author, committer, hash or file).
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    VLPullRequestsCommitsSearchScopeConfiguration* searchScopeConfiguration() const
    {
        return m_searchScopeConfiguration.get();
    }
    void setSearchPattern(const QString& filterName, const QString& searchText);

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    QString currentPullRequestKey() const;
    QString pullRequestIdentifier() const;
    std::shared_ptr<VLGitDiffOptions> diffOptions();
    void registerCommands();
    void outlineViewDoubleClicked(const QModelIndex& index);
    void itemWillExpand(const QModelIndex& index);
    void itemDidCollapse(const QModelIndex& index);
    void expandItem(const QModelIndex& index);
    void restoreExpansionAndSelection();
    void storeSelection();
    void showSignature(const QModelIndex& index, const QRect& badgeRect);
    QSet<QString>& identifiers(QCache<QString, QSet<QString>>& cache);
    void updateHeaderTexts();

    void pullRequestsCommitsItemControllerDidReloadItems(VLPullRequestsCommitsItemController&) override;
    void pullRequestsCommitsItemControllerWillReplaceItems(VLPullRequestsCommitsItemController&) override;
    void pullRequestsCommitsItemControllerDidReplaceItems(VLPullRequestsCommitsItemController&) override;
    void treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerWillMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                        KDTreeNode* toParent) override;
    void treeManagerDidMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                       KDTreeNode* toParent) override;
    void treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& items) override;
    void pullRequestsCommitsContributionControllerDidReload(VLPullRequestsCommitsContributionsController&) override;

    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::unique_ptr<VLPullRequestsCommitsItemController> m_itemController;
    std::unique_ptr<VLPullRequestsCommitsContributionsController> m_contributionsController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    std::shared_ptr<VLPullRequestsCommitsSearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
    std::unique_ptr<VLPullRequestsCommitsMenuGenerator> m_menuGenerator;
    std::unique_ptr<VLGPGSignaturePopoverViewController> m_signatureViewController;
    std::unique_ptr<VLPopover> m_signaturePopover;
    std::shared_ptr<VLGitDiffOptions> m_diffOptions;
    QList<VLGitContribution> m_contributions;
    QString m_numberOfCommitsString;
    QString m_contributorsInfoString;
    QCache<QString, QSet<QString>> m_expandedIdentifiers{PullRequestMemoryLimit};
    QCache<QString, QSet<QString>> m_collapsedIdentifiers{PullRequestMemoryLimit};
    QCache<QString, QStringList> m_selectedIdentifiers{PullRequestMemoryLimit};
    bool m_isRestoring = false;

    QLabel* m_numberOfCommitsLabel = nullptr;
    QLabel* m_contributorsInfoLabel = nullptr;
    VLContributorsView* m_contributorsView = nullptr;
    QTreeView* m_outlineView = nullptr;
    VLPullRequestsCommitsModel* m_model = nullptr;
    VLPullRequestsCommitsCellDelegate* m_cellDelegate = nullptr;
};
