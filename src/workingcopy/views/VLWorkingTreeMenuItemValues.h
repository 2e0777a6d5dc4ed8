#pragma once

#include "VLGitWorkingTreeEntry.h"

#include <QList>
#include <QVariant>
#include <optional>

class QAction;

// What the items of the working tree's menus carry: the entries a command acts on, and for an
// "Open With" item the application (its desktop entry). Main thread only.
class VLWorkingTreeMenuItemValues {
public:
    static QVariant valueWithWorkingTreeEntries(const QList<VLGitWorkingTreeEntry>& entries);
    // None when the item carries no entries.
    static std::optional<QList<VLGitWorkingTreeEntry>> workingTreeEntriesValue(const QAction* item);
    // The item whose submenu holds the item, or null.
    static QAction* parentItem(const QAction* item);
    static QString appNameValue(const QAction* item);
};
