#pragma once

#include "VLQuickActionItem.h"

// The row that says nothing was found.
class VLQuickActionEmptyItem : public VLQuickActionItem {
public:
    VLQuickActionEmptyItem() = default;
};
