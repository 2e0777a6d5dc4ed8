#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class ManagedObjectContext;
class VLServicesSidebarItem;
class VLServicesSidebarItemControllerDelegate;

// Keeps the item tree of the services outline. The first reload installs the loaded tree; every
// later one merges the fresh tree into the shown one: an item whose identifier was ever shown is
// reused (with its record afresh), so rows keep their selection and expansion, and the delegate
// hears only what was deleted, inserted or moved, per parent. A reload whose fetch fails keeps the
// tree as shown and is logged. Main thread only.
class VLServicesSidebarItemController {
public:
    using Items = QList<std::shared_ptr<VLServicesSidebarItem>>;
    // The parent (null at the top), the item, its index; return true to stop.
    using Visitor = std::function<bool(const std::shared_ptr<VLServicesSidebarItem>& parent,
                                       const std::shared_ptr<VLServicesSidebarItem>& item, qsizetype index)>;

    explicit VLServicesSidebarItemController(ManagedObjectContext& context);
    ~VLServicesSidebarItemController();

    void setDelegate(VLServicesSidebarItemControllerDelegate* delegate) { m_delegate = delegate; }
    const Items& items() const { return m_items; }
    bool hasLoadedItems() const { return m_hasLoadedItems; }

    void reload();
    std::shared_ptr<VLServicesSidebarItem> itemForIdentifier(const QString& identifier) const;
    // Depth first, each item before its children, until the visitor stops it.
    void enumerateItems(const Visitor& visitor) const;

private:
    void cacheItems(const Items& items);
    void updateParentItem(const std::shared_ptr<VLServicesSidebarItem>& parent, const Items& freshItems);

    ManagedObjectContext& m_context;
    VLServicesSidebarItemControllerDelegate* m_delegate = nullptr;
    Items m_items;
    QHash<QString, std::shared_ptr<VLServicesSidebarItem>> m_itemsCache;
    bool m_hasLoadedItems = false;
};
