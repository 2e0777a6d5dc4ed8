#pragma once

#include "VLGitWorkingTreeEntry.h"
#include "VLWorkingTreeItemControllerDelegate.h"
#include "VLWorkingTreeViewSettings.h"

#include <QAbstractItemModel>
#include <QHash>
#include <functional>
#include <memory>

class KDTreeNode;
class VLGitRepository;
class VLWorkingTreeItemController;

// The rows of the working-copy file list, kept by the working tree's item controller: a flat list
// of paths or a folder tree whose folders load their rows when expanded, conflicts first, then
// staged, unstaged, unchanged, untracked and ignored files, each group by path. A reload changes
// only the rows whose entries changed (inserted, removed, moved or updated in place), so the view
// keeps its selection and expansion. Column 0 is the staging check box with the status icons,
// column 1 the icon and title. Checking a box asks the staging handler; the box then shows the
// asked state, disabled, until the next reload. Main thread only.
class VLWorkingCopyFileListModel : public QAbstractItemModel, private VLWorkingTreeItemControllerDelegate {
    Q_OBJECT
public:
    enum Column { StatusColumn = 0, FileNameColumn = 1 };
    enum Role { LeftStatusRole = Qt::UserRole + 1, RightStatusRole, IdentifierRole };

    explicit VLWorkingCopyFileListModel(std::shared_ptr<VLGitRepository> repository,
                                        QObject* parent = nullptr);
    ~VLWorkingCopyFileListModel() override;

    VLWorkingTreeItemController& itemController() const { return *m_itemController; }
    using StagingHandler = std::function<void(const QModelIndex& index, bool stage)>;
    void setStagingHandler(StagingHandler handler) { m_stagingHandler = std::move(handler); }
    VLWorkingTreeViewMode viewMode() const;
    // Takes effect with the next reload.
    void setViewMode(VLWorkingTreeViewMode viewMode);
    void setAutoExpandsItems(bool autoExpandsItems);
    QString filterString() const;
    // Takes effect with the next reload.
    void setFilterString(const QString& filterString);
    // Brings the rows up to date with the working tree and clears the boxes asked for.
    void reload();
    // The rows show folders.
    bool isTree() const;

    // Loads the rows of a folder row; unloading them marks it closed for the next reloads.
    void loadChildrenOfIndex(const QModelIndex& index);
    void unloadChildrenOfIndex(const QModelIndex& index);
    bool hasLoadedChildrenOfIndex(const QModelIndex& index) const;

    std::optional<VLGitWorkingTreeEntry> entryForIndex(const QModelIndex& index) const;
    QModelIndex indexForIdentifier(const QString& identifier) const;
    QModelIndex indexForNode(const KDTreeNode* node, int column = StatusColumn) const;
    // Sets (or clears) the box of the row and disables it until the next reload.
    void markRow(const QModelIndex& index, bool staged);
    // The row stays where it stands through the reloads its staging brings, so that the next
    // click meets the row the user sees there; released, the rows go in order again.
    void holdPlaceOfRow(const QModelIndex& index);
    void releaseHeldPlaces();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // By the column's key first, then by the other column's in its usual order; the status
    // column's ascending order puts conflicts first, as the rows stand at the start.
    void sort(int column, Qt::SortOrder order) override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    const QList<std::shared_ptr<KDTreeNode>>& childNodes(const KDTreeNode* parent) const;
    int rowOfNode(const KDTreeNode* node) const;

    void workingTreeItemControllerWillDeleteItemsAtIndexPaths(VLWorkingTreeItemController&,
                                                              const QList<int>& indexes,
                                                              VLWorkingTreeItem* parent) override;
    void workingTreeItemControllerDidDeleteItemsAtIndexPaths(VLWorkingTreeItemController&, const QList<int>&,
                                                             VLWorkingTreeItem*) override;
    void workingTreeItemControllerWillInsertItemsAtIndexPaths(VLWorkingTreeItemController&,
                                                              const QList<int>& indexes,
                                                              VLWorkingTreeItem* parent) override;
    void workingTreeItemControllerDidInsertItemsAtIndexPaths(VLWorkingTreeItemController&, const QList<int>&,
                                                             VLWorkingTreeItem*) override;
    void workingTreeItemControllerWillMoveItemAtIndex(VLWorkingTreeItemController&, int fromIndex,
                                                      VLWorkingTreeItem* fromParent, int toIndex,
                                                      VLWorkingTreeItem* toParent) override;
    void workingTreeItemControllerDidMoveItemAtIndex(VLWorkingTreeItemController&, int, VLWorkingTreeItem*,
                                                     int, VLWorkingTreeItem*) override;
    void workingTreeItemControllerWillReorderItems(VLWorkingTreeItemController&,
                                                   VLWorkingTreeItem* parent) override;
    void workingTreeItemControllerDidReorderItems(VLWorkingTreeItemController&,
                                                  VLWorkingTreeItem* parent) override;
    void workingTreeItemControllerDidUpdateItems(VLWorkingTreeItemController&,
                                                 const QList<VLWorkingTreeItem*>& items) override;
    void workingTreeItemControllerWillReloadItems(VLWorkingTreeItemController&) override;
    void workingTreeItemControllerDidReloadItems(VLWorkingTreeItemController&) override;

    std::shared_ptr<VLGitRepository> m_repository;
    std::unique_ptr<VLWorkingTreeItemController> m_itemController;
    // Rows of nodes by the node, filled a sibling list at a time and dropped whenever rows move.
    mutable QHash<const KDTreeNode*, int> m_rowsByNode;
    // Rows whose box was clicked: the state asked for, shown until the reload.
    QHash<QString, bool> m_markedRows;
    StagingHandler m_stagingHandler;
};
