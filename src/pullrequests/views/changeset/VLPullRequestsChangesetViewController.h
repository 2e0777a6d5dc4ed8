#pragma once

#include "NotificationCenter.h"
#include "VLDiffChunkContentRowHeightCache.h"
#include "VLPullRequestsChangesetItemControllerDelegate.h"
#include "VLPullRequestsTabViewController.h"

class QLabel;
class QMenu;
class QPushButton;
class VLPullRequestsChangesetCellDelegate;
class VLPullRequestsChangesetItem;
class VLPullRequestsChangesetItemController;
class VLPullRequestsChangesetMenuGenerator;
class VLPullRequestsChangesetModel;
class VLPullRequestsChangesetSearchScopeConfiguration;

// The Changeset tab of a pull request: the files it changes since its base (base...head), each
// expandable to its diff in the repository's diff cells, under the number of changed files and of
// added and deleted lines, with Expand All and Collapse All. Per pull request (the last ten) it
// keeps which files were expanded and which were selected; a change of the context lines forgets
// every expansion and loads the changes again.
class VLPullRequestsChangesetViewController : public VLPullRequestsTabViewController,
                                              public VLPullRequestsChangesetItemControllerDelegate {
    Q_OBJECT
public:
    explicit VLPullRequestsChangesetViewController(QObject* parent = nullptr);
    ~VLPullRequestsChangesetViewController() override;

    VLPullRequestsChangesetItemController& itemController() { return *m_itemController; }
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
    QMenu* contextMenu() override;
    // All files (no paths) or those given, base...head, in the diff tool.
    void showDiffForFilePaths(const QStringList& filePaths);

    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;

    VLPullRequestsChangesetSearchScopeConfiguration* searchScopeConfiguration() const
    {
        return m_searchScopeConfiguration.get();
    }
    // Narrows the files to those whose path holds the text.
    void setSearchFilePattern(const QString& pattern);

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reloadItems() override;
    void searchDidChange(const QString&, const QString& searchText) override { setSearchFilePattern(searchText); }

private:
    void registerCommands();
    void itemDidExpand(const QModelIndex& index);
    void itemDidCollapse(const QModelIndex& index);
    void makeCellsOfChildren(const QModelIndex& parent, int first, int last);
    void makeCell(const QModelIndex& index);
    void reloadOutlineView();
    void updateSummaryTexts();
    void updateExpansionButton();
    QSet<QString>& expandedIdentifiers() { return identifiersOfCurrentPullRequest(m_expandedIdentifiers); }

    void pullRequestsChangesetItemControllerDidReloadItems(VLPullRequestsChangesetItemController&) override;
    void pullRequestsChangesetItemControllerWillReplaceItems(VLPullRequestsChangesetItemController&) override;
    void pullRequestsChangesetItemControllerDidReplaceItems(VLPullRequestsChangesetItemController&) override;
    void pullRequestsChangesetItemControllerDidChangeItems(VLPullRequestsChangesetItemController&) override;
    std::unique_ptr<VLPullRequestsChangesetItemController> m_itemController;
    std::shared_ptr<VLPullRequestsChangesetSearchScopeConfiguration> m_searchScopeConfiguration;
    std::unique_ptr<VLPullRequestsChangesetMenuGenerator> m_menuGenerator;
    VLDiffChunkContentRowHeightCache m_rowHeightCache;
    QCache<QString, QSet<QString>> m_expandedIdentifiers{PullRequestMemoryLimit};
    int m_laidOutWidth = -1;
    ObserverToken m_viewStylesObserver;

    QLabel* m_numberOfChangedFilesLabel = nullptr;
    QLabel* m_additionsDeletionsLabel = nullptr;
    QPushButton* m_expansionButton = nullptr;
    VLPullRequestsChangesetModel* m_model = nullptr;
    VLPullRequestsChangesetCellDelegate* m_cellDelegate = nullptr;
};
