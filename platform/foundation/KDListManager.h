#pragma once

#include "KDListItem.h"

#include <QList>
#include <functional>
#include <memory>

class KDListManagerDelegate;

// Turns one list into another in steps a table can follow: the items gone are deleted, the kept
// ones moved into the new order, the new ones inserted. Items are matched by identifier; the
// result keeps the old object of every kept item and hands it with its new counterpart to the
// update handler. Main thread only.
class KDListManager {
public:
    using Item = std::shared_ptr<KDListItem>;
    using List = QList<Item>;
    using UpdateHandler = std::function<void(const Item& keptItem, const Item& newItem)>;

    explicit KDListManager(KDListManagerDelegate* delegate = nullptr)
        : m_delegate(delegate)
    {
    }

    // The new list's order, with the old objects of kept items.
    List updateList(const List& oldList, const List& newList, const UpdateHandler& updateHandler);

private:
    KDListManagerDelegate* m_delegate;
};
