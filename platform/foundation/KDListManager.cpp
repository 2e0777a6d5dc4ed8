#include "KDListManager.h"

#include "KDListManagerDelegate.h"

#include <QHash>
#include <QSet>

KDListManager::List KDListManager::updateList(const List& oldList, const List& newList,
                                              const UpdateHandler& updateHandler)
{
    QHash<QString, qsizetype> newIndexes;
    newIndexes.reserve(newList.size());
    for (qsizetype index = 0; index < newList.size(); ++index)
        newIndexes.insert(newList[index]->identifier(), index);

    // Deletions, in one step.
    List current;
    current.reserve(oldList.size());
    QList<qsizetype> deleted;
    QHash<QString, qsizetype> kept;
    for (qsizetype index = 0; index < oldList.size(); ++index) {
        const QString identifier = oldList[index]->identifier();
        if (!newIndexes.contains(identifier) || kept.contains(identifier)) {
            deleted.append(index);
            continue;
        }
        kept.insert(identifier, index);
        current.append(oldList[index]);
    }
    if (!deleted.isEmpty() && m_delegate)
        m_delegate->listManagerDidDeleteItemsAtIndexes(deleted, current);

    // Moves: the kept items into the order they have in the new list. Typing only removes and
    // adds items, so this usually finds every item in place.
    List target;
    target.reserve(current.size());
    QSet<QString> targeted;
    for (const Item& item : newList)
        if (kept.contains(item->identifier()) && !targeted.contains(item->identifier())) {
            targeted.insert(item->identifier());
            target.append(item);
        }
    for (qsizetype index = 0; index < target.size(); ++index) {
        const QString identifier = target[index]->identifier();
        if (current[index]->identifier() == identifier)
            continue;
        qsizetype from = index + 1;
        while (current[from]->identifier() != identifier)
            ++from;
        current.move(from, index);
        if (m_delegate)
            m_delegate->listManagerDidMoveItemAtIndex(from, index, current);
    }

    // Insertions, in one step; kept objects take their new values.
    List result;
    result.reserve(newList.size());
    QList<qsizetype> inserted;
    qsizetype keptIndex = 0;
    for (qsizetype index = 0; index < newList.size(); ++index) {
        const Item& item = newList[index];
        if (kept.contains(item->identifier()) && keptIndex < current.size() &&
            current[keptIndex]->identifier() == item->identifier()) {
            const Item& keptItem = current[keptIndex++];
            if (updateHandler)
                updateHandler(keptItem, item);
            result.append(keptItem);
        } else {
            inserted.append(index);
            result.append(item);
        }
    }
    if (!inserted.isEmpty() && m_delegate)
        m_delegate->listManagerDidInsertItemsAtIndexes(inserted, result);
    return result;
}
