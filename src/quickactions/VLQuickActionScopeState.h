#pragma once

#include "VLQuickActionObjectItem.h"

#include <QString>

// One saved level of the palette: its active item (none on the first level) and its text.
struct VLQuickActionScopeState {
    VLQuickActionObjectItemPtr item;
    QString searchString;
};
