#pragma once

#include "VLSearchScopeConfiguration.h"

#include <memory>

class VLGitRemoteActivityManager;
class VLRemoteActivityRepositoryAutocompleteItemController;

inline constexpr char VLRemoteActivitySearchFilterRepository[] = "VLRemoteActivitySearchFilterRepository";
inline constexpr char VLRemoteActivitySearchFilterOutput[] = "VLRemoteActivitySearchFilterOutput";

// The remote activity page's scope of the activity window's search field, "Remote Activity": by
// repository (the default, suggesting the repositories of the log's runs) or by the runs' output.
class VLRemoteActivitySearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    VLRemoteActivitySearchScopeConfiguration(VLSearchControllerDelegate* owner,
                                             VLGitRemoteActivityManager& manager);
    ~VLRemoteActivitySearchScopeConfiguration() override;

    VLAutocompleteItemController*
    autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;

private:
    std::unique_ptr<VLRemoteActivityRepositoryAutocompleteItemController> m_repositoryItemController;
};
