#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class ManagedObjectContext;
class VLBookmark;
class VLBookmarksSidebarItem;
class VLBookmarksSidebarItemControllerDelegate;

// The stable item tree behind the repositories manager's outline. Each reload reads the tree
// afresh from the bookmarks, reuses the item of every bookmark shown before (matched by
// identifier through a cache that keeps every item), and reports per parent the deletions,
// insertions and updates that turn the shown children into the new ones, so that the outline
// keeps its rows, selection and expansion. With a filter the root holds only the repository
// bookmarks whose titles fuzzily match it; a new filter is applied to the tree read at the last
// reload, so typing reads nothing from the store. Main thread only.
class VLBookmarksSidebarItemController {
public:
    explicit VLBookmarksSidebarItemController(ManagedObjectContext& managedObjectContext);
    ~VLBookmarksSidebarItemController();

    void setDelegate(VLBookmarksSidebarItemControllerDelegate* delegate) { m_delegate = delegate; }
    const QList<std::shared_ptr<VLBookmarksSidebarItem>>& items() const { return m_items; }
    bool hasLoadedItems() const { return m_hasLoadedItems; }
    const QString& filter() const { return m_filter; }
    // Once items are loaded, shows them through the new filter at once.
    void setFilter(const QString& filter);

    // Reads the bookmarks from the store and shows them through the filter.
    void reload();
    std::shared_ptr<VLBookmarksSidebarItem> itemForIdentifier(const QString& identifier) const;
    std::shared_ptr<VLBookmarksSidebarItem> itemForBookmark(const std::shared_ptr<VLBookmark>& bookmark) const;
    std::shared_ptr<VLBookmarksSidebarItem> itemForBookmarkWithID(const QString& bookmarkIdentifier) const;

    // The index changes that turn one list of identifiers into another: positions to delete from
    // the old list, then positions to insert at in the new one; items that changed place are
    // deleted and inserted. Linear in the lists' lengths but for the moved items.
    struct Changes {
        QList<qsizetype> deleted;
        QList<qsizetype> inserted;
    };
    static Changes compareIdentifiers(const QStringList& oldIdentifiers, const QStringList& newIdentifiers);

private:
    void cacheItems(const QList<std::shared_ptr<VLBookmarksSidebarItem>>& items);
    // Updates are reported only when the bookmarks may have changed, not for a new filter.
    void showLoadedItems(bool reportsUpdates);
    void updateParentItem(const std::shared_ptr<VLBookmarksSidebarItem>& parent,
                          const QList<std::shared_ptr<VLBookmarksSidebarItem>>& freshItems, bool reportsUpdates);

    ManagedObjectContext& m_managedObjectContext;
    VLBookmarksSidebarItemControllerDelegate* m_delegate = nullptr;
    QList<std::shared_ptr<VLBookmarksSidebarItem>> m_items;
    // The whole tree as the store held it at the last reload; never shown, never changed.
    QList<std::shared_ptr<VLBookmarksSidebarItem>> m_loadedItems;
    QHash<QString, std::shared_ptr<VLBookmarksSidebarItem>> m_itemsCache;
    QString m_filter;
    bool m_hasLoadedItems = false;
};
