#include "KDListManager.h"

#include "KDListManagerDelegate.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

// Pairs every object of the shorter list with the same object of the longer one, both in order:
// what typing gives when a filter narrows or widens rows taken from one kept set. False, with
// nothing paired, when the shorter list is not such a part of the longer one.
bool pairAsOrderedPart(const KDListManager::List& shorter, const KDListManager::List& longer,
                       std::vector<qsizetype>& longerIndexOfShorter, std::vector<qsizetype>& shorterIndexOfLonger)
{
    qsizetype at = 0;
    for (qsizetype index = 0; index < longer.size() && at < shorter.size(); ++index) {
        if (longer[index].get() != shorter[at].get())
            continue;
        longerIndexOfShorter[size_t(at)] = index;
        shorterIndexOfLonger[size_t(index)] = at;
        ++at;
    }
    if (at == shorter.size())
        return true;
    std::fill(longerIndexOfShorter.begin(), longerIndexOfShorter.end(), -1);
    std::fill(shorterIndexOfLonger.begin(), shorterIndexOfLonger.end(), -1);
    return false;
}

} // namespace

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
    // One walk of both lists pairs them where it can; a table of every object costs more than the
    // rest of a keystroke over a long list.
    const bool pairedInOrder = newCount <= oldCount
                                   ? pairAsOrderedPart(newList, oldList, oldIndexOfNew, newIndexOfOld)
                                   : pairAsOrderedPart(oldList, newList, newIndexOfOld, oldIndexOfNew);
    if (pairedInOrder) {
        pairedCount = std::min(oldCount, newCount);
    } else {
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

    // Deletions, in one step. The lists are copied only where they change: items are counted
    // references, and copying a long list of them cost more than the rest of the update.
    std::vector<qsizetype> currentNewIndexes;
    currentNewIndexes.reserve(size_t(oldCount));
    QList<qsizetype> deleted;
    for (qsizetype index = 0; index < oldCount; ++index) {
        if (newIndexOfOld[size_t(index)] < 0)
            deleted.append(index);
        else
            currentNewIndexes.push_back(newIndexOfOld[size_t(index)]);
    }
    List current = oldList;
    if (!deleted.isEmpty()) {
        current.clear();
        current.reserve(oldCount - deleted.size());
        for (qsizetype index = 0; index < oldCount; ++index)
            if (newIndexOfOld[size_t(index)] >= 0)
                current.append(oldList[index]);
        if (m_delegate)
            m_delegate->listManagerDidDeleteItemsAtIndexes(deleted, current);
    }

    // Moves: the kept items into the order they have in the new list. Typing only removes and
    // adds items, so this usually finds every item in place.
    std::vector<qsizetype> targetNewIndexes = currentNewIndexes;
    if (!std::is_sorted(targetNewIndexes.begin(), targetNewIndexes.end()))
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
    QList<qsizetype> inserted;
    for (qsizetype index = 0; index < newCount; ++index)
        if (oldIndexOfNew[size_t(index)] < 0)
            inserted.append(index);
    if (inserted.isEmpty()) {
        // The kept items are the new list, in its order.
        if (updateHandler)
            for (qsizetype index = 0; index < newCount; ++index)
                updateHandler(current[index], newList[index]);
        return current;
    }
    List result;
    result.reserve(newCount);
    qsizetype keptIndex = 0;
    for (qsizetype index = 0; index < newCount; ++index) {
        const Item& item = newList[index];
        if (oldIndexOfNew[size_t(index)] >= 0) {
            const Item& keptItem = current[keptIndex++];
            if (updateHandler)
                updateHandler(keptItem, item);
            result.append(keptItem);
        } else {
            result.append(item);
        }
    }
    if (m_delegate)
        m_delegate->listManagerDidInsertItemsAtIndexes(inserted, result);
    return result;
}
