#pragma once

#include "VLSearchScopeConfiguration.h"

inline constexpr char VLRefLogSearchFilterMessage[] = "VLRefLogSearchFilterMessage";

// The reflog's scope of the window's search field: "Reflog", searched by the entries' messages.
class VLRefLogSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLRefLogSearchScopeConfiguration(VLSearchControllerDelegate* owner);
};
