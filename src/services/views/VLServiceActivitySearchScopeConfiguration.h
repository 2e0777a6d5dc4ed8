#pragma once

#include "VLSearchScopeConfiguration.h"

inline constexpr char VLServiceActivitySearchFilterServiceAccount[] =
    "VLServiceActivitySearchFilterServiceAccount";

// The activity window's search scope on its Services page: "Service Activity", filtered by the user
// name of the run's account. It offers no completions.
class VLServiceActivitySearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLServiceActivitySearchScopeConfiguration(VLSearchControllerDelegate* owner);
};
