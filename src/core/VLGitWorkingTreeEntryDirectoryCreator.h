#pragma once

#include "VLGitWorkingTreeEntry.h"

#include <QList>

// The folder entries of tree mode: one per folder holding a listed entry at any depth, each
// summarising every entry below it.
class VLGitWorkingTreeEntryDirectoryCreator {
public:
    // In no defined order; folders that are entries themselves (untracked or ignored as a whole)
    // are not made again.
    static QList<VLGitWorkingTreeEntry>
    workingTreeDirectoryEntriesFromWorkingTreeEntries(const QList<VLGitWorkingTreeEntry>& entries);
};
