#pragma once

#include "VLPullRequestsItem.h"

// The one row shown when no pull request is listed; it cannot be selected.
class VLPullRequestsEmptyItem : public VLPullRequestsItem {
public:
    VLPullRequestsEmptyItem();
};
