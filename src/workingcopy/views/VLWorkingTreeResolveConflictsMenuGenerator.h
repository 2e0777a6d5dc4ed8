#pragma once

#include "VLWorkingTreeEntriesMenuGenerator.h"

// The "Resolve Merge Conflicts" submenu of unmerged entries.
class VLWorkingTreeResolveConflictsMenuGenerator : public VLWorkingTreeEntriesMenuGenerator {
    Q_OBJECT

protected:
    void makeMenuItems() override;
};
