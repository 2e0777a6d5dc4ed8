#pragma once

#include "VLWorkingTreeEntriesMenuGenerator.h"

// The "Restore Merge Conflict Versions" submenu: a version of each unmerged entry back into the working tree.
class VLWorkingTreeRestoreConflictsMenuGenerator : public VLWorkingTreeEntriesMenuGenerator {
    Q_OBJECT

protected:
    void makeMenuItems() override;
};
