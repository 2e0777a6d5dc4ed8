#pragma once

#include "KDListItem.h"

#include <QList>
#include <memory>

// Told each step of a list update, with the list as it stands after the step.
class KDListManagerDelegate {
public:
    using List = QList<std::shared_ptr<KDListItem>>;

    virtual ~KDListManagerDelegate() = default;
    // Indexes of the list before the step, ascending.
    virtual void listManagerDidDeleteItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) = 0;
    // Indexes of the list after the step, ascending.
    virtual void listManagerDidInsertItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) = 0;
    virtual void listManagerDidMoveItemAtIndex(qsizetype fromIndex, qsizetype toIndex, const List& list) = 0;
};
