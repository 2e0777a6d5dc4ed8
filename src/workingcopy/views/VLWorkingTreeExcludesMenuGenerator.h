#pragma once

#include "VLWorkingTreeIgnoresMenuGenerator.h"

// The "Exclude" submenu: the same four items for the repository's local exclude file.
class VLWorkingTreeExcludesMenuGenerator : public VLWorkingTreeIgnoresMenuGenerator {
    Q_OBJECT

protected:
    bool isExclude() const override { return true; }
};
