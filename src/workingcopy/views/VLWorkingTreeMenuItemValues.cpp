/*
 * Packs a command's entries into the QVariant that a menu action carries as its data and reads
 * them back, the type of that data telling an entry list from an application name.
 */
#include "VLWorkingTreeMenuItemValues.h"

#include <QAction>
#include <QMenu>

QVariant VLWorkingTreeMenuItemValues::valueWithWorkingTreeEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    return QVariant::fromValue(entries);
}

std::optional<QList<VLGitWorkingTreeEntry>>
VLWorkingTreeMenuItemValues::workingTreeEntriesValue(const QAction* item)
{
    if (!item || !item->data().canConvert<QList<VLGitWorkingTreeEntry>>())
        return std::nullopt;
    return item->data().value<QList<VLGitWorkingTreeEntry>>();
}

QAction* VLWorkingTreeMenuItemValues::parentItem(const QAction* item)
{
    if (!item)
        return nullptr;
    // A submenu's menuAction() is the item that opens it, so the first QMenu holding this item
    // leads to its parent.
    for (QObject* object : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu->menuAction();
    }
    return nullptr;
}

QString VLWorkingTreeMenuItemValues::appNameValue(const QAction* item)
{
    return item && item->data().typeId() == QMetaType::QString ? item->data().toString() : QString();
}
