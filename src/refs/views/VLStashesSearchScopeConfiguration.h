#pragma once

#include "VLSearchScopeConfiguration.h"

inline constexpr char VLStashesSearchFilterMessage[] = "VLStashesSearchFilterMessage";

// The stashes' scope of the window's search field: "Stashes", searched by the messages the user gave.
class VLStashesSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLStashesSearchScopeConfiguration(VLSearchControllerDelegate* owner);
};
