#pragma once

#include "VLSearchScopeConfiguration.h"

inline constexpr char VLPullRequestsSearchFilterText[] = "VLPullRequestsSearchFilterText";
inline constexpr char VLPullRequestsSearchFilterAuthor[] = "VLPullRequestsSearchFilterAuthor";
inline constexpr char VLPullRequestsSearchFilterBranch[] = "VLPullRequestsSearchFilterBranch";
inline constexpr char VLPullRequestsSearchFilterPullRequestNumber[] = "VLPullRequestsSearchFilterPullRequestNumber";

// The pull-request list's scope of the window's search field, "Pull Requests": title or body
// (the default), author, branch or number.
class VLPullRequestsSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLPullRequestsSearchScopeConfiguration(VLSearchControllerDelegate* owner);
};
