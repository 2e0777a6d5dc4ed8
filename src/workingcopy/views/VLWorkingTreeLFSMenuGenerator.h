#pragma once

#include "VLWorkingTreeEntriesMenuGenerator.h"

// The "LFS" submenu: track the entries, every file of the first one's type, or a pattern made from it.
class VLWorkingTreeLFSMenuGenerator : public VLWorkingTreeEntriesMenuGenerator {
    Q_OBJECT

protected:
    void makeMenuItems() override;
};
