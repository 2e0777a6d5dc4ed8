/*
 * Loads the diff of one working-copy file and turns it into rows: a header, then a header and a
 * content row per chunk, or a single empty row without a diff. The setters only record what
 * changed; reload() starts the read, and didLoadDiff() takes the result if its identifier is still
 * current. itemWithType() hands back cached rows for known identifiers, so old and new lists can
 * be compared by pointer. When m_needsReload is set, the cache is emptied and the whole list
 * replaced instead.
 */
#include "VLDiffItemController.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "MainQueue.h"
#include "VLDiffItemControllerDelegate.h"
#include "VLDiffItemHelper.h"
#include "VLGitDiffOptions.h"
#include "VLGitWorkingTreeManager.h"

#include <QSet>

VLDiffItemController::VLDiffItemController(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

void VLDiffItemController::setWorkingTreeEntry(const std::optional<VLGitWorkingTreeEntry>& entry)
{
    // Only these fields decide whether old rows may be reused; other changes to the entry are
    // stored and keep the rows.
    const auto key = [](const std::optional<VLGitWorkingTreeEntry>& entry) {
        return entry
                   ? std::optional(std::tuple(entry->filePath(), entry->isUntracked(), entry->stagedStatus()))
                   : std::nullopt;
    };
    if (key(entry) != key(m_workingTreeEntry))
        m_needsReload = true;
    if ((entry ? entry->filePath() : QByteArray()) != (m_workingTreeEntry ? m_workingTreeEntry->filePath() : QByteArray()))
        m_showsLargeDiffs = false;
    m_workingTreeEntry = entry;
}

void VLDiffItemController::setShowsLargeDiffs(bool shows)
{
    if (shows != m_showsLargeDiffs)
        m_needsReload = true;
    m_showsLargeDiffs = shows;
}

void VLDiffItemController::setDiffMode(VLDiffMode diffMode)
{
    if (diffMode != m_diffMode)
        m_needsReload = true;
    m_diffMode = diffMode;
}

void VLDiffItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_workingTreeEntry) {
        m_currentContextIdentifier.clear();
        m_items.clear();
        m_cachedItems.clear();
        m_diff.reset();
        m_error.reset();
        if (m_delegate)
            m_delegate->diffItemControllerDidReloadItems(this);
        return;
    }
    // New row objects are then made even for equal identifiers, so no line selection carries over
    // from another file or mode.
    if (m_needsReload)
        m_cachedItems.clear();
    // Names this load: a later reload() puts another identifier in place, and the older result no
    // longer matches.
    const QString contextIdentifier = KDUUIDString();
    m_currentContextIdentifier = contextIdentifier;
    // Until setDiffMode() has been called the mode is 0: nothing is read, the delegate hears
    // nothing, and an earlier load's result is dropped.
    if (m_diffMode != VLDiffMode::WorkingTreeToIndex && m_diffMode != VLDiffMode::IndexToBase)
        return m_currentContextIdentifier.clear();
    auto options = std::make_shared<VLGitDiffOptions>();
    options->contextLines = m_diffContextLines;
    options->ignoresWhitespaceChanges = m_ignoresWhitespaceChanges;
    options->showsLargeDiffs = m_showsLargeDiffs;
    if (!m_manager)
        m_manager = VLGitWorkingTreeManager::managerWithRepository(m_repository);
    const std::weak_ptr<VLDiffItemController> weakSelf = weak_from_this();
    auto handler = [weakSelf, contextIdentifier](const std::optional<ZODivDiff>& diff,
                                                 const ErrorPtr& error) {
        MainQueue::async([weakSelf, diff, error, contextIdentifier] {
            if (const auto self = weakSelf.lock())
                self->didLoadDiff(diff, error, contextIdentifier);
        });
    };
    if (m_diffMode == VLDiffMode::IndexToBase)
        m_manager->diffByComparingIndexToBaseForEntry(*m_workingTreeEntry, options, std::move(handler));
    else
        m_manager->diffByComparingWorkingTreeToIndexForEntry(*m_workingTreeEntry, options,
                                                             std::move(handler));
}

std::shared_ptr<VLDiffItem> VLDiffItemController::itemWithType(VLDiffItemType type, qsizetype chunkIndex)
{
    const ZODivDiffChunk* chunk =
        m_diff && chunkIndex != VLDiffItemNotFound ? &m_diff->chunks()[chunkIndex] : nullptr;
    const QString identifier =
        VLDiffItemHelper::diffItemIdentifierWithDiffItemType(type, m_diff ? &*m_diff : nullptr, chunk);
    // A new identifier gets a null entry, filled in just below. Rows that left the list stay
    // cached, so a chunk that comes back before the cache is cleared returns with its selection.
    std::shared_ptr<VLDiffItem>& item = m_cachedItems[identifier];
    if (!item)
        item = VLDiffItem::diffItemWithType(type, identifier);
    // A reused row still holds the previous diff and an index that may have moved, for example
    // from 2 to 3 after a new chunk above it.
    item->setDiff(m_diff);
    item->setDiffChunkIndex(chunkIndex);
    return item;
}

void VLDiffItemController::didLoadDiff(const std::optional<ZODivDiff>& diff, const ErrorPtr& error,
                                       const QString& contextIdentifier)
{
    VL_ASSERT_MAIN_THREAD();
    if (contextIdentifier != m_currentContextIdentifier)
        return;
    m_currentContextIdentifier.clear();
    if (error) {
        // The rows stay, but they are no longer current: the owner shows the error instead of
        // offering to stage them.
        m_error = error;
        if (m_delegate)
            m_delegate->diffItemControllerDidFailReloading(this, error);
        return;
    }
    m_error.reset();
    // Set before the rows are built, since itemWithType() reads chunks from m_diff.
    m_diff = diff;
    QList<std::shared_ptr<VLDiffItem>> items;
    if (m_diff) {
        items.append(itemWithType(VLDiffItemType::DiffHeader, VLDiffItemNotFound));
        for (qsizetype index = 0; index < m_diff->chunks().size(); ++index) {
            items.append(itemWithType(VLDiffItemType::ChunkHeader, index));
            items.append(itemWithType(VLDiffItemType::ChunkContent, index));
        }
    } else {
        items.append(itemWithType(VLDiffItemType::EmptyDiff, VLDiffItemNotFound));
    }
    if (m_needsReload) {
        // Cleared only after a load that succeeded, so a failed one leaves the next to replace all
        // rows.
        m_needsReload = false;
        m_items = std::move(items);
        if (m_delegate)
            m_delegate->diffItemControllerDidReloadItems(this);
        return;
    }
    const QSet<VLDiffItem*> newSet = [&] {
        QSet<VLDiffItem*> set;
        for (const auto& item : items)
            set.insert(item.get());
        return set;
    }();
    QSet<VLDiffItem*> oldSet;
    // Deleted indexes count in the old list, inserted ones in the new: rows H a b becoming H c b
    // give deleted 1 and inserted 1.
    QList<qsizetype> deleted;
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        oldSet.insert(m_items[index].get());
        if (!newSet.contains(m_items[index].get()))
            deleted.append(index);
    }
    QList<qsizetype> inserted;
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (!oldSet.contains(items[index].get()))
            inserted.append(index);
    }
    if (m_delegate)
        m_delegate->diffItemControllerWillChangeItems(this);
    // From the back, so that each removal leaves the smaller indexes still to come valid.
    for (auto it = deleted.crbegin(); it != deleted.crend(); ++it)
        m_items.removeAt(*it);
    // m_items is already shortened here, so items() agrees with the deletions reported.
    if (m_delegate)
        m_delegate->diffItemControllerDidDeleteItemsAtIndexes(this, deleted);
    for (const qsizetype index : inserted)
        m_items.insert(index, items[index]);
    m_items = std::move(items);
    if (m_delegate) {
        m_delegate->diffItemControllerDidInsertItemsAtIndexes(this, inserted);
        m_delegate->diffItemControllerDidChangeItems(this);
    }
}
