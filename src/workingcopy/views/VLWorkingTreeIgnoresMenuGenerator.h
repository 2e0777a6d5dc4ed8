#pragma once

#include "VLWorkingTreeEntriesMenuGenerator.h"

// The "Ignore" submenu: the entries by path, every item with the first one's name or type, or a
// pattern the user edits, into the repository's ignore file. The four items always appear.
class VLWorkingTreeIgnoresMenuGenerator : public VLWorkingTreeEntriesMenuGenerator {
    Q_OBJECT

protected:
    void makeMenuItems() override;
    // Exclude items and actions in place of the ignore ones.
    virtual bool isExclude() const { return false; }
};
