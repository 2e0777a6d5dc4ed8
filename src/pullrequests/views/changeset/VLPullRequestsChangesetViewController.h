#pragma once

#include "NotificationCenter.h"
#include "VLAbstractRepositoryViewController.h"
#include "VLDiffChunkContentRowHeightCache.h"
#include "VLPullRequestsChangesetItemControllerDelegate.h"
#include "VLSearchControllerDelegate.h"
#include "VLServicesObserving.h"

#include <QCache>
#include <QSet>
#include <QStringList>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QTreeView;
class VLGitDiffOptions;
class VLPullRequestsChangesetCellDelegate;
class VLPullRequestsChangesetItem;
class VLPullRequestsChangesetItemController;
class VLPullRequestsChangesetMenuGenerator;
class VLPullRequestsChangesetModel;
class VLPullRequestsChangesetSearchScopeConfiguration;
class VLSearchController;
class VLServicePullRequest;
class VLServicesObserver;

// The Changeset tab of a pull request: the files it changes since its base (base...head), each
// expandable to its diff in the repository's diff cells, under the number of changed files and of
// added and deleted lines, with Expand All and Collapse All. Per pull request (the last ten) it
// keeps which files were expanded and which were selected; a change of the context lines forgets
// every expansion and loads the changes again.
class VLPullRequestsChangesetViewController : public VLAbstractRepositoryViewController,
                                              public VLServicesObserving,
                                              public VLSearchControllerDelegate,
                                              public VLPullRequestsChangesetItemControllerDelegate {
    Q_OBJECT
public:
    static constexpr int PullRequestMemoryLimit = 10;

    explicit VLPullRequestsChangesetViewController(QObject* parent = nullptr);
    ~VLPullRequestsChangesetViewController() override;

    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }
    void setPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }

    VLPullRequestsChangesetItemController& itemController() { return *m_itemController; }
    QTreeView* outlineView() const { return m_outlineView; }
    VLPullRequestsChangesetModel* model() const { return m_model; }
    QLabel* numberOfChangedFilesLabel() const { return m_numberOfChangedFilesLabel; }
    QLabel* additionsDeletionsLabel() const { return m_additionsDeletionsLabel; }
    QPushButton* expansionButton() const { return m_expansionButton; }
    VLDiffChunkContentRowHeightCache& rowHeightCache() { return m_rowHeightCache; }

    bool allItemsExpanded() const;
    bool hasChangesetItems() const;
    void expandAllItems();
    void collapseAllItems();
    void toggleItemExpansionState();
    // The rows a command applies to: the clicked row when it is not selected, else the selection.
    QList<VLPullRequestsChangesetItem*> affectedItems() const;
    QMenu* contextMenu();
    // All files (no paths) or those given, base...head, in the diff tool.
    void showDiffForFilePaths(const QStringList& filePaths);

    void servicePullRequestsDidUpdate(const Notification& notification) override;
    void repositoryDidFinishRemoteOperation(const Notification& notification) override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;
    // The focus moving into the tab makes its scope the search field's.
    void windowDidChangeFirstResponder() override;

    // The first token of the window's search narrows the files.
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    VLPullRequestsChangesetSearchScopeConfiguration* searchScopeConfiguration() const
    {
        return m_searchScopeConfiguration.get();
    }
    void setSearchFilePattern(const QString& pattern);

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString currentPullRequestKey() const;
    QString pullRequestIdentifier() const;
    std::shared_ptr<VLGitDiffOptions> diffOptions();
    void registerCommands();
    void itemDidExpand(const QModelIndex& index);
    void itemDidCollapse(const QModelIndex& index);
    void makeCellsOfChildren(const QModelIndex& parent, int first, int last);
    void makeCell(const QModelIndex& index);
    void reloadOutlineView();
    void storeSelection();
    void updateSummaryTexts();
    void updateExpansionButton();
    QSet<QString>& expandedIdentifiers();

    void pullRequestsChangesetItemControllerDidReloadItems(VLPullRequestsChangesetItemController&) override;
    void pullRequestsChangesetItemControllerWillReplaceItems(VLPullRequestsChangesetItemController&) override;
    void pullRequestsChangesetItemControllerDidReplaceItems(VLPullRequestsChangesetItemController&) override;
    void pullRequestsChangesetItemControllerDidChangeItems(VLPullRequestsChangesetItemController&) override;
    void treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerWillMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                        KDTreeNode* toParent) override;
    void treeManagerDidMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                       KDTreeNode* toParent) override;
    void treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& items) override;

    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::unique_ptr<VLPullRequestsChangesetItemController> m_itemController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    std::shared_ptr<VLPullRequestsChangesetSearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
    std::unique_ptr<VLPullRequestsChangesetMenuGenerator> m_menuGenerator;
    std::shared_ptr<VLGitDiffOptions> m_diffOptions;
    VLDiffChunkContentRowHeightCache m_rowHeightCache;
    QCache<QString, QSet<QString>> m_expandedIdentifiers{PullRequestMemoryLimit};
    QCache<QString, QStringList> m_selectedIdentifiers{PullRequestMemoryLimit};
    bool m_isRestoring = false;
    int m_laidOutWidth = -1;
    ObserverToken m_viewStylesObserver;

    QLabel* m_numberOfChangedFilesLabel = nullptr;
    QLabel* m_additionsDeletionsLabel = nullptr;
    QPushButton* m_expansionButton = nullptr;
    QTreeView* m_outlineView = nullptr;
    VLPullRequestsChangesetModel* m_model = nullptr;
    VLPullRequestsChangesetCellDelegate* m_cellDelegate = nullptr;
};
