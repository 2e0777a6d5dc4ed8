#pragma once

#include "VLWorkingTreeEntriesMenuGenerator.h"

// The "Compare" submenu: the entries in the external diff tool, the working tree against the
// index, the index against HEAD, or the working tree against HEAD.
class VLWorkingTreeCompareMenuGenerator : public VLWorkingTreeEntriesMenuGenerator {
    Q_OBJECT

protected:
    void makeMenuItems() override;
};
