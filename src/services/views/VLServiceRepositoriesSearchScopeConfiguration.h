#pragma once

#include "VLSearchScopeConfiguration.h"

inline constexpr char VLServiceRepositoriesSearchFilterName[] = "VLServiceRepositoriesSearchFilterName";

// The Repositories page's scope of the window's search field: "Service Repositories", searched
// by the repositories' names.
class VLServiceRepositoriesSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLServiceRepositoriesSearchScopeConfiguration(VLSearchControllerDelegate* owner);
};
