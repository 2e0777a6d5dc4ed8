#pragma once

#include "VLRepositorySidebarItemsControllerDelegate.h"

#include <QAbstractItemModel>
#include <QHash>

class KDTreeNode;
class VLRepositorySidebarItemsController;

// The sidebar's rows as Qt's outline view reads them: the items controller's tree, followed row by
// row as it changes (the whole model is reset only on a full reload). Main thread only.
class VLRepositorySidebarOutlineModel : public QAbstractItemModel,
                                        private VLRepositorySidebarItemsControllerDelegate {
    Q_OBJECT
public:
    enum Role {
        ItemTypeRole = Qt::UserRole + 1,
        IdentifierRole,
        // The badge segments' texts ("HEAD", "2"), as drawn.
        BadgeTextsRole,
        // The accessory symbol's image name, none without one.
        AccessoryImageRole,
        // An unusable record (an invalid submodule) is drawn greyed.
        EnabledRole,
    };

    explicit VLRepositorySidebarOutlineModel(QObject* parent = nullptr);
    ~VLRepositorySidebarOutlineModel() override;

    VLRepositorySidebarItemsController* itemsController() const { return m_itemsController; }
    // Resets the rows; the controller reports to this model from now on.
    void setItemsController(VLRepositorySidebarItemsController* controller);

    VLRepositorySidebarItem* itemForIndex(const QModelIndex& index) const;
    QModelIndex indexForItem(const KDTreeNode* item) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    // The first dragged ref row, with the number of rows dragged.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

Q_SIGNALS:
    void itemsDidReload();
    void itemsWillChange();
    void itemsDidChange();
    // Rows just inserted, for the view to open those with children.
    void itemsInserted(const QList<QModelIndex>& indexes);

private:
    const QList<std::shared_ptr<KDTreeNode>>& childNodes(const KDTreeNode* parent) const;
    int rowOfNode(const KDTreeNode* node) const;

    void repositorySidebarItemsControllerDidReloadItems(VLRepositorySidebarItemsController&) override;
    void repositorySidebarItemsControllerWillChangeItems(VLRepositorySidebarItemsController&) override;
    void
    repositorySidebarItemsControllerWillDeleteItemsAtIndexPaths(VLRepositorySidebarItemsController&,
                                                                const QList<int>& indexes,
                                                                VLRepositorySidebarItem* parent) override;
    void repositorySidebarItemsControllerDidDeleteItemsAtIndexPaths(VLRepositorySidebarItemsController&,
                                                                    const QList<int>& indexes,
                                                                    VLRepositorySidebarItem* parent) override;
    void
    repositorySidebarItemsControllerWillInsertItemsAtIndexPaths(VLRepositorySidebarItemsController&,
                                                                const QList<int>& indexes,
                                                                VLRepositorySidebarItem* parent) override;
    void repositorySidebarItemsControllerDidInsertItemsAtIndexPaths(VLRepositorySidebarItemsController&,
                                                                    const QList<int>& indexes,
                                                                    VLRepositorySidebarItem* parent) override;
    void repositorySidebarItemsControllerWillMoveItemAtIndex(VLRepositorySidebarItemsController&,
                                                             int fromIndex,
                                                             VLRepositorySidebarItem* fromParent, int toIndex,
                                                             VLRepositorySidebarItem* toParent) override;
    void repositorySidebarItemsControllerDidMoveItemAtIndex(VLRepositorySidebarItemsController&,
                                                            int fromIndex,
                                                            VLRepositorySidebarItem* fromParent, int toIndex,
                                                            VLRepositorySidebarItem* toParent) override;
    void repositorySidebarItemsControllerWillReorderItems(VLRepositorySidebarItemsController&,
                                                          VLRepositorySidebarItem* parent) override;
    void repositorySidebarItemsControllerDidReorderItems(VLRepositorySidebarItemsController&,
                                                         VLRepositorySidebarItem* parent) override;
    void repositorySidebarItemsControllerDidUpdateItems(VLRepositorySidebarItemsController&,
                                                        const QList<VLRepositorySidebarItem*>& items,
                                                        VLRepositorySidebarItem* parent) override;
    void repositorySidebarItemsControllerDidChangeItems(VLRepositorySidebarItemsController&) override;

    VLRepositorySidebarItemsController* m_itemsController = nullptr;
    // Rows of nodes, filled a sibling list at a time and dropped whenever rows change.
    mutable QHash<const KDTreeNode*, int> m_rowsByNode;
};
