#pragma once

#include "VLSearchScopeConfiguration.h"

inline constexpr char VLServicePublicKeysSearchFilterAll[] = "VLServicePublicKeysSearchFilterAll";

// The Public Keys page's scope of the window's search field: "Service Public Keys", searched by
// the keys' names, fingerprints and contents.
class VLServicePublicKeysSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLServicePublicKeysSearchScopeConfiguration(VLSearchControllerDelegate* owner);
};
