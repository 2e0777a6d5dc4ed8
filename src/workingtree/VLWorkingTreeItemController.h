#pragma once

#include "KDSortDescriptor.h"
#include "KDTreeManagerDelegate.h"
#include "VLWorkingTreeItem.h"

#include <QHash>
#include <QSet>
#include <optional>

class KDTreeManager;
class VLGitRepository;
class VLWorkingTreeItemControllerDelegate;
class VLWorkingTreeItemLoader;

// The rows of a repository's working-tree file list: a list, or a tree whose folders load their
// children when expanded, kept in one tree manager so that each reload reports only the rows that
// changed. It remembers the folders expanded and opens changed folders by itself unless the user
// closed them. Main thread only.
class VLWorkingTreeItemController : private KDTreeManagerDelegate {
public:
    explicit VLWorkingTreeItemController(std::shared_ptr<VLGitRepository> repository);
    ~VLWorkingTreeItemController() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    VLWorkingTreeItemControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(VLWorkingTreeItemControllerDelegate* delegate) { m_delegate = delegate; }

    // 0 list, 1 tree; a filter text always shows the list.
    int viewMode() const { return m_viewMode; }
    void setViewMode(int viewMode) { m_viewMode = viewMode; }
    const QList<KDSortDescriptor>& sortDescriptors() const;
    // Sorts the rows again and reports a reload.
    void setSortDescriptors(const QList<KDSortDescriptor>& sortDescriptors);
    const std::optional<QString>& filterString() const;
    // Reloads with the new filter.
    void setFilterString(const std::optional<QString>& filterString);
    bool autoExpandsItems() const { return m_autoExpandsItems; }
    void setAutoExpandsItems(bool autoExpandsItems) { m_autoExpandsItems = autoExpandsItems; }

    KDTreeManager& treeManager() { return *m_treeManager; }
    VLWorkingTreeItemLoader& itemLoader() { return *m_itemLoader; }
    const QSet<QByteArray>& expandedPaths() const { return m_expandedPaths; }
    const QList<QByteArray>& autoExpandablePaths() const { return m_autoExpandablePaths; }
    const QSet<QByteArray>& excludedAutoExpandPaths() const { return m_excludedAutoExpandPaths; }
    // The auto-expandable folders the user did not close.
    QSet<QByteArray> effectiveAutoExpandablePaths() const;
    const QList<KDTreeNode::Pointer>& rootItems();

    void reload();
    // The item and its folders keep the status order they have now through the reloads, so that
    // a change of its status leaves the rows in place, until released. Answers whether any place
    // was held; the next reload puts the rows in order.
    void holdPlaceOfItem(const VLWorkingTreeItem& item);
    bool releaseHeldPlaces();
    void loadChildItemsOfItem(VLWorkingTreeItem& item);
    void unloadChildItemsOfItem(VLWorkingTreeItem& item);
    bool hasLoadedChildItemsOfItem(const VLWorkingTreeItem& item) const;

    // The folder row for a folder entry, else the file row; none when not loaded.
    VLWorkingTreeItem* itemForWorkingTreeEntry(const VLGitWorkingTreeEntry& workingTreeEntry);
    // The file row of the path, else its folder row.
    VLWorkingTreeItem* itemForFilePath(const QByteArray& filePath);
    VLWorkingTreeItem* fileItemForFilePath(const QByteArray& filePath);
    VLWorkingTreeItem* directoryItemForFilePath(const QByteArray& filePath);
    // The loaded folder rows of the effective auto-expandable paths.
    QList<VLWorkingTreeItem*> autoExpandableItems();

private:
    VLWorkingTreeItem* itemForIdentifier(const QString& identifier);
    void holdPlacesOfItems(const QList<KDTreeNode::Pointer>& items) const;
    bool delegateIsReachable() const;

    bool treeManagerUpdateItem(KDTreeManager&, KDTreeNode& item, const KDTreeNode& withItem) override;
    void treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                                KDTreeNode* parent) override;
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                               KDTreeNode* parent) override;
    void treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                                KDTreeNode* parent) override;
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                               KDTreeNode* parent) override;
    void treeManagerWillMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                        KDTreeNode* toParent) override;
    void treeManagerDidMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                       KDTreeNode* toParent) override;
    void treeManagerWillReorderItems(KDTreeManager&, KDTreeNode* parent) override;
    void treeManagerDidReorderItems(KDTreeManager&, KDTreeNode* parent) override;
    void treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& items) override;

    std::shared_ptr<VLGitRepository> m_repository;
    VLWorkingTreeItemControllerDelegate* m_delegate = nullptr;
    int m_viewMode = 0;
    bool m_autoExpandsItems = false;
    std::unique_ptr<KDTreeManager> m_treeManager;
    std::unique_ptr<VLWorkingTreeItemLoader> m_itemLoader;
    QSet<QByteArray> m_expandedPaths;
    QList<QByteArray> m_autoExpandablePaths;
    QSet<QByteArray> m_excludedAutoExpandPaths;
    QHash<QString, int> m_heldFileStatusOrders;
};
