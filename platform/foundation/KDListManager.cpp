#include "KDListManager.h"

#include "KDListManagerDelegate.h"

#include <QHash>
#include <algorithm>
#include <vector>

KDListManager::List KDListManager::updateList(const List& oldList, const List& newList,
                                              const UpdateHandler& updateHandler)
{
    // Pairs of kept items: an old item and the first new one with its identifier. The same object
    // in both lists is the same item without reading identifiers, which is what typing gives (rows
    // filtered from one kept set): identifiers are read only of new objects.
    const qsizetype oldCount = oldList.size();
    const qsizetype newCount = newList.size();
    std::vector<qsizetype> newIndexOfOld(size_t(oldCount), -1);
    std::vector<qsizetype> oldIndexOfNew(size_t(newCount), -1);
    qsizetype pairedCount = 0;
    {
        QHash<const KDListItem*, qsizetype> oldIndexOfObject;
        oldIndexOfObject.reserve(oldCount);
        for (qsizetype index = oldCount; index-- > 0;)
            oldIndexOfObject.insert(oldList[index].get(), index);
        for (qsizetype index = 0; index < newCount; ++index) {
            const auto found = oldIndexOfObject.constFind(newList[index].get());
            if (found != oldIndexOfObject.cend() && newIndexOfOld[size_t(*found)] < 0) {
                newIndexOfOld[size_t(*found)] = index;
                oldIndexOfNew[size_t(index)] = *found;
                ++pairedCount;
            }
        }
    }
    if (pairedCount < oldCount && pairedCount < newCount) {
        QHash<QString, qsizetype> oldIndexOfIdentifier;
        oldIndexOfIdentifier.reserve(oldCount - pairedCount);
        for (qsizetype index = oldCount; index-- > 0;)
            if (newIndexOfOld[size_t(index)] < 0)
                oldIndexOfIdentifier.insert(oldList[index]->identifier(), index);
        for (qsizetype index = 0; index < newCount; ++index) {
            if (oldIndexOfNew[size_t(index)] >= 0)
                continue;
            const auto found = oldIndexOfIdentifier.constFind(newList[index]->identifier());
            if (found != oldIndexOfIdentifier.cend() && newIndexOfOld[size_t(*found)] < 0) {
                newIndexOfOld[size_t(*found)] = index;
                oldIndexOfNew[size_t(index)] = *found;
            }
        }
    }

    // Deletions, in one step.
    List current;
    current.reserve(oldCount);
    std::vector<qsizetype> currentNewIndexes;
    currentNewIndexes.reserve(size_t(oldCount));
    QList<qsizetype> deleted;
    for (qsizetype index = 0; index < oldCount; ++index) {
        if (newIndexOfOld[size_t(index)] < 0) {
            deleted.append(index);
            continue;
        }
        current.append(oldList[index]);
        currentNewIndexes.push_back(newIndexOfOld[size_t(index)]);
    }
    if (!deleted.isEmpty() && m_delegate)
        m_delegate->listManagerDidDeleteItemsAtIndexes(deleted, current);

    // Moves: the kept items into the order they have in the new list. Typing only removes and
    // adds items, so this usually finds every item in place.
    std::vector<qsizetype> targetNewIndexes = currentNewIndexes;
    std::sort(targetNewIndexes.begin(), targetNewIndexes.end());
    for (size_t index = 0; index < targetNewIndexes.size(); ++index) {
        if (currentNewIndexes[index] == targetNewIndexes[index])
            continue;
        size_t from = index + 1;
        while (currentNewIndexes[from] != targetNewIndexes[index])
            ++from;
        current.move(qsizetype(from), qsizetype(index));
        std::rotate(currentNewIndexes.begin() + qsizetype(index), currentNewIndexes.begin() + qsizetype(from),
                    currentNewIndexes.begin() + qsizetype(from) + 1);
        if (m_delegate)
            m_delegate->listManagerDidMoveItemAtIndex(qsizetype(from), qsizetype(index), current);
    }

    // Insertions, in one step; kept objects take their new values.
    List result;
    result.reserve(newCount);
    QList<qsizetype> inserted;
    qsizetype keptIndex = 0;
    for (qsizetype index = 0; index < newCount; ++index) {
        const Item& item = newList[index];
        if (oldIndexOfNew[size_t(index)] >= 0) {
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
