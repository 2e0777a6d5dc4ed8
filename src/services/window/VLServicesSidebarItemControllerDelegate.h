#pragma once

#include <QList>
#include <memory>

class VLServicesSidebarItem;
class VLServicesSidebarItemController;

// What the services outline hears of its item tree. A later reload arrives per parent, the
// children of an item before the item's own level: will-change, the deletions (indexes of the
// list before), the moves (each in the list as it stands), the insertions (indexes of the list
// after), did-change, then the kept items of that level. A null parent is the top level.
class VLServicesSidebarItemControllerDelegate {
public:
    using Items = QList<std::shared_ptr<VLServicesSidebarItem>>;

    virtual ~VLServicesSidebarItemControllerDelegate() = default;
    virtual void servicesSidebarItemControllerDidReloadItems(VLServicesSidebarItemController&) {}
    virtual void servicesSidebarItemControllerWillChangeItems(VLServicesSidebarItemController&) {}
    virtual void
    servicesSidebarItemControllerDidDeleteItems(VLServicesSidebarItemController&,
                                                const QList<qsizetype>& /*indexes*/,
                                                const std::shared_ptr<VLServicesSidebarItem>& /*parent*/)
    {
    }
    virtual void
    servicesSidebarItemControllerDidInsertItems(VLServicesSidebarItemController&,
                                                const QList<qsizetype>& /*indexes*/,
                                                const std::shared_ptr<VLServicesSidebarItem>& /*parent*/)
    {
    }
    virtual void
    servicesSidebarItemControllerDidMoveItem(VLServicesSidebarItemController&, qsizetype /*from*/,
                                             qsizetype /*to*/,
                                             const std::shared_ptr<VLServicesSidebarItem>& /*parent*/)
    {
    }
    virtual void servicesSidebarItemControllerDidUpdateItems(VLServicesSidebarItemController&, const Items&)
    {
    }
    virtual void servicesSidebarItemControllerDidChangeItems(VLServicesSidebarItemController&) {}
};
