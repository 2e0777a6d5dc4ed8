#pragma once

#include "VLPullRequestsAuthorAutocompleteItemController.h"
#include "VLPullRequestsBranchAutocompleteItemController.h"
#include "VLSearchScopeConfiguration.h"

#include <functional>

inline constexpr char VLPullRequestsSearchFilterText[] = "VLPullRequestsSearchFilterText";
inline constexpr char VLPullRequestsSearchFilterAuthor[] = "VLPullRequestsSearchFilterAuthor";
inline constexpr char VLPullRequestsSearchFilterBranch[] = "VLPullRequestsSearchFilterBranch";
inline constexpr char VLPullRequestsSearchFilterPullRequestNumber[] = "VLPullRequestsSearchFilterPullRequestNumber";

// The pull-request list's scope of the window's search field, "Pull Requests": title or body
// (the default), author, branch or number; authors and branches are suggested from the pull
// requests of the list's service repository.
class VLPullRequestsSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLPullRequestsSearchScopeConfiguration(VLSearchControllerDelegate* owner);

    // The list's service repository at the time suggestions are asked for.
    void setServiceRepositoryProvider(std::function<std::shared_ptr<VLServiceRepository>()> provider)
    {
        m_serviceRepositoryProvider = std::move(provider);
    }

    VLAutocompleteItemController* autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;

private:
    std::function<std::shared_ptr<VLServiceRepository>()> m_serviceRepositoryProvider;
    VLPullRequestsAuthorAutocompleteItemController m_authorController;
    VLPullRequestsBranchAutocompleteItemController m_branchController;
};
