/*
 * Fills a commit tree one level at a time, from requests to the history manager to rows handed to
 * the delegate. The top level and an opened folder both go through loadLevel, which asks for the
 * entries, and didLoadLevel, which turns them into rows on the main thread. Each request remembers
 * the generation it began in, and reset moves that number on, so late answers are dropped. Commit
 * hash, root path and search pattern are read when a load starts, so they must be set before
 * reload.
 */
#include "VLHistoryCommitTreeItemController.h"

#include "Assert.h"
#include "Error.h"
#include "MainQueue.h"
#include "VLCommitTreeEntryItem.h"
#include "VLCommitTreeLoadingItem.h"
#include "VLGitHelpers.h"
#include "VLGitHistoryManager.h"
#include "VLHistoryCommitTreeItemControllerDelegate.h"

VLHistoryCommitTreeItemController::VLHistoryCommitTreeItemController(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

VLHistoryCommitTreeItemController::~VLHistoryCommitTreeItemController()
{
    *m_alive = false;
}

VLGitHistoryManager& VLHistoryCommitTreeItemController::historyManager()
{
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    return *m_historyManager;
}

// Forgets the rows and the load state but keeps commit hash, root path and pattern. The delegate
// is not told.
void VLHistoryCommitTreeItemController::reset()
{
    // Requests already sent cannot be called back here; the new number makes their answers fail
    // the check in loadLevel.
    ++m_generation;
    m_items.clear();
    m_itemsByFilePath.clear();
    // Both folder sets hold bare item addresses, so they are emptied together with the rows: a
    // later item could be given the same address and pass for loaded.
    m_loadedFolders.clear();
    m_foldersInFlight.clear();
    m_isLoadingTopLevel = false;
}

void VLHistoryCommitTreeItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    reset();
    // Only a resolved hash names a tree; anything else shows none.
    if (VLGitHelpers::isValidCommitHash(m_commitHash)) {
        m_items = {std::make_shared<VLCommitTreeLoadingItem>()};
        m_isLoadingTopLevel = true;
    }
    // Told before the load begins, so the placeholder row, or the empty tree, shows at once.
    // didLoadLevel tells the delegate a second time when the rows are in.
    if (m_delegate)
        m_delegate->historyCommitTreeItemControllerDidFinishLoading(*this, nullptr);
    // The flag is read again because the delegate has just run: a reset made from its callback
    // clears it, and no load starts. A root of "src" is asked for as "src/", an empty one as no
    // folder at all.
    if (m_isLoadingTopLevel)
        loadLevel(m_filePath.isEmpty() ? std::nullopt : std::optional(m_filePath + QLatin1Char('/')), nullptr);
}

void VLHistoryCommitTreeItemController::loadChildItemsOfItem(const Item& item)
{
    VL_PARAMETER_ASSERT(item, "item");
    const auto* entryItem = dynamic_cast<const VLCommitTreeEntryItem*>(item.get());
    if (!entryItem || !entryItem->isDirectory() || m_loadedFolders.contains(item.get()) ||
        m_foldersInFlight.contains(item.get()))
        return;
    m_foldersInFlight.insert(item.get());
    // git lists a folder's entries for its path with a trailing slash, the folder itself without.
    loadLevel(entryItem->treeEntry().filePath() + QLatin1Char('/'), item);
}

bool VLHistoryCommitTreeItemController::hasLoadedChildItemsOfItem(const Item& item) const
{
    VL_PARAMETER_ASSERT(item, "item");
    return m_loadedFolders.contains(item.get());
}

// Finds only rows of levels loaded since the last reset; an unknown path, or a row that has since
// gone, gives null.
VLHistoryCommitTreeItemController::Item VLHistoryCommitTreeItemController::itemForFilePath(const QString& filePath) const
{
    return m_itemsByFilePath.value(filePath).lock();
}

QList<VLGitTreeEntry> VLHistoryCommitTreeItemController::entriesMatchingPattern(const QList<VLGitTreeEntry>& entries,
                                                                                const QString& pattern)
{
    if (pattern.isEmpty())
        return entries;
    QList<VLGitTreeEntry> matching;
    for (const VLGitTreeEntry& entry : entries)
        if (entry.filePath().contains(pattern))
            matching.append(entry);
    return matching;
}

void VLHistoryCommitTreeItemController::loadLevel(const std::optional<QString>& folderPath, const Item& folder)
{
    const quint64 generation = m_generation;
    const std::weak_ptr<bool> alive = m_alive;
    const std::weak_ptr<VLCommitTreeItem> weakFolder = folder;
    // Kept apart from the weak pointer, which is empty both for the top level and for a folder
    // that has gone. Without it, a lost folder's children would replace the top level.
    const bool isFolder = bool(folder);
    historyManager().loadTreeEntriesForCommitHash(
        m_commitHash, folderPath, !m_searchPattern.isEmpty() && !isFolder,
        [this, alive, generation, weakFolder, isFolder](const QList<VLGitTreeEntry>& entries, const ErrorPtr& error) {
            const QString reason = error ? error->localizedDescription() : QString();
            // A cached answer comes before the call returns; the rows follow in the next turn either way.
            MainQueue::async([this, alive, generation, weakFolder, isFolder, entries, reason] {
                // The order matters: m_generation belongs to the controller and may be read only
                // once `alive` shows that it still exists.
                if (!alive.lock() || generation != m_generation)
                    return;
                const Item folder = weakFolder.lock();
                if (isFolder && !folder)
                    return;
                didLoadLevel(folder, entries, reason);
            });
        });
}

void VLHistoryCommitTreeItemController::didLoadLevel(const Item& folder, const QList<VLGitTreeEntry>& entries,
                                                     const QString& failureReason)
{
    VL_ASSERT_MAIN_THREAD();
    QList<Item> rows;
    if (!failureReason.isEmpty()) {
        rows.append(std::make_shared<VLCommitTreeLoadingItem>(failureReason));
    } else {
        // The pattern filters the top level only; a folder opened among the matches shows all its
        // entries.
        const QList<VLGitTreeEntry> shown = folder ? entries : entriesMatchingPattern(entries, m_searchPattern);
        rows.reserve(shown.size());
        for (const VLGitTreeEntry& entry : shown) {
            auto row = std::make_shared<VLCommitTreeEntryItem>(entry);
            m_itemsByFilePath.insert(entry.filePath(), row);
            rows.append(std::move(row));
        }
    }
    if (folder) {
        m_foldersInFlight.remove(folder.get());
        // A failed folder stays unloaded, so opening it again tries again.
        if (failureReason.isEmpty())
            m_loadedFolders.insert(folder.get());
        // On failure this list is the single row with the reason, so it appears inside the folder
        // that was opened.
        folder->setChildItems(rows);
    } else {
        m_isLoadingTopLevel = false;
        m_items = rows;
    }
    if (m_delegate)
        m_delegate->historyCommitTreeItemControllerDidFinishLoading(*this, folder);
}
