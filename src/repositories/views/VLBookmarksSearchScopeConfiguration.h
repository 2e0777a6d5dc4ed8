#pragma once

#include "VLSearchScopeConfiguration.h"

inline constexpr char VLBookmarksSearchFilterRepository[] = "VLBookmarksSearchFilterRepository";

// The repositories manager's scope of the window's search field: "Bookmarks", searched by the
// repositories' names.
class VLBookmarksSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLBookmarksSearchScopeConfiguration(VLSearchControllerDelegate* owner);
};
