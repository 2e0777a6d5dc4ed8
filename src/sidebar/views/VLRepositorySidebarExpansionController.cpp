/*
 * Keeps the set of expanded rows by identifier and mirrors it in the user defaults, one entry per
 * repository. Writing is off while the autosave name is empty, so reset() stops it and
 * startSavingForRepositoryUUID() turns it on. restoreExpandedItems() has to run before
 * expandDefaultItemsUnlessRestored(), which acts only if no saved row was found.
 */
#include "VLRepositorySidebarExpansionController.h"

#include "UserDefaults.h"
#include "VLRepositorySidebarItem.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarOutlineModel.h"

#include <QTreeView>

VLRepositorySidebarExpansionController::VLRepositorySidebarExpansionController(
    QTreeView& outlineView, VLRepositorySidebarOutlineModel& model, UserDefaults& userDefaults)
    : m_outlineView(outlineView)
    , m_model(model)
    , m_userDefaults(userDefaults)
{
}

QString VLRepositorySidebarExpansionController::expandedItemsKeyForRepositoryUUID(const QString& uuid)
{
    return QStringLiteral("VLRepositorySidebarViewController.%1").arg(uuid);
}

void VLRepositorySidebarExpansionController::reset()
{
    // With no name, rows that collapse from here on cannot overwrite the saved list of the
    // repository.
    m_autosaveName.clear();
    m_hasAutoSavedExpandedItems = false;
}

void VLRepositorySidebarExpansionController::startSavingForRepositoryUUID(const QString& uuid)
{
    m_autosaveName = expandedItemsKeyForRepositoryUUID(uuid);
}

void VLRepositorySidebarExpansionController::restoreExpandedItems(
    const QString& uuid, const VLRepositorySidebarItemsController& items)
{
    const QStringList saved = m_userDefaults.value(expandedItemsKeyForRepositoryUUID(uuid)).toStringList();
    m_expandedIdentifiers.clear();
    for (const QString& identifier : saved) {
        // Saved rows that no longer exist are dropped: with a and b saved and only b present, the
        // set becomes b alone.
        const QModelIndex index = m_model.indexForItem(items.itemForIdentifier(identifier));
        if (!index.isValid())
            continue;
        m_outlineView.expand(index);
        m_expandedIdentifiers.insert(identifier);
        // Set only once a row was really found, so an empty or wholly outdated list still leads to
        // the default expansion.
        m_hasAutoSavedExpandedItems = true;
    }
    // Writes the reduced list back, but only if saving has already started.
    saveExpandedItems();
}

void VLRepositorySidebarExpansionController::expandDefaultItemsUnlessRestored(
    const VLRepositorySidebarItemsController& items)
{
    if (m_hasAutoSavedExpandedItems)
        return;
    // The groups come before the origin remote, and an item that is null is skipped.
    for (VLRepositorySidebarItem* item : {items.workspaceGroupItem(), items.branchesGroupItem(),
                                          items.remotesGroupItem(), items.originRemoteItem()})
        if (item)
            m_outlineView.expand(m_model.indexForItem(item));
}

void VLRepositorySidebarExpansionController::expandInsertedItems(const QList<QModelIndex>& indexes)
{
    // Only rows that can hold rows: the view's expandRecursively marks every row below as
    // expanded, leaves too, and each mark is saved with the others. One still empty opens too: a
    // remote arrives before its branches are fetched, and they are to show under it.
    const auto canHoldRows = [&](const QModelIndex& index) {
        const VLRepositorySidebarItem* item = m_model.itemForIndex(index);
        return item && item->isExpandableItem();
    };
    // A work list instead of recursion: each expanded row adds those of its children that can hold
    // rows, until none is left.
    QList<QModelIndex> pending;
    for (const QModelIndex& index : indexes)
        if (canHoldRows(index))
            pending.append(index);
    while (!pending.isEmpty()) {
        const QModelIndex index = pending.takeLast();
        m_outlineView.expand(index);
        for (int row = 0; row < m_model.rowCount(index); ++row)
            if (const QModelIndex child = m_model.index(row, 0, index); canHoldRows(child))
                pending.append(child);
    }
}

void VLRepositorySidebarExpansionController::expandParentsOfItem(const VLRepositorySidebarItem& item)
{
    QList<VLRepositorySidebarItem*> parents;
    // Prepending puts the outermost parent first, so rows open from the top down. The item itself
    // is not expanded.
    for (VLRepositorySidebarItem* parent = item.parentItem(); parent; parent = parent->parentItem())
        parents.prepend(parent);
    for (VLRepositorySidebarItem* parent : parents)
        m_outlineView.expand(m_model.indexForItem(parent));
}

void VLRepositorySidebarExpansionController::itemExpansionDidChange(const QModelIndex& index, bool expanded)
{
    // Identifiers are stored rather than indexes, since an index does not outlast changes to the
    // model.
    const QString identifier = index.data(VLRepositorySidebarOutlineModel::IdentifierRole).toString();
    if (expanded)
        m_expandedIdentifiers.insert(identifier);
    else
        m_expandedIdentifiers.remove(identifier);
    saveExpandedItems();
}

void VLRepositorySidebarExpansionController::saveExpandedItems()
{
    // Changes made before saving starts stay in the set and reach the defaults with the first
    // later save, unless a restore clears them.
    if (m_autosaveName.isEmpty())
        return;
    QStringList identifiers(m_expandedIdentifiers.begin(), m_expandedIdentifiers.end());
    // A QSet has no fixed order, so sorting makes equal sets give equal saved lists.
    identifiers.sort();
    m_userDefaults.setValue(m_autosaveName, identifiers);
}
