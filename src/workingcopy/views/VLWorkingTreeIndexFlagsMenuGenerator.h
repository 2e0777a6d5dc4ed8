#pragma once

#include "VLWorkingTreeEntriesMenuGenerator.h"

// The "Mark" submenu: both assume-unchanged items, always; the validator enables them.
class VLWorkingTreeIndexFlagsMenuGenerator : public VLWorkingTreeEntriesMenuGenerator {
    Q_OBJECT

protected:
    void makeMenuItems() override;
};
