#pragma once

#include "VLSearchScopeConfiguration.h"

#include <memory>

class VLGitRepositoryActivityManager;
class VLRemoteActivityRepositoryAutocompleteItemController;

inline constexpr char VLRepositoryActivitySearchFilterRepository[] =
    "VLRepositoryActivitySearchFilterRepository";
inline constexpr char VLRepositoryActivitySearchFilterTitle[] = "VLRepositoryActivitySearchFilterTitle";

// The repository activity page's scope of the activity window's search field, "Repository Activity": by
// repository (the default, suggesting the repositories of the log's runs) or by the runs' names.
class VLRepositoryActivitySearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    VLRepositoryActivitySearchScopeConfiguration(VLSearchControllerDelegate* owner,
                                                 VLGitRepositoryActivityManager& manager);
    ~VLRepositoryActivitySearchScopeConfiguration() override;

    VLAutocompleteItemController*
    autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;

private:
    std::unique_ptr<VLRemoteActivityRepositoryAutocompleteItemController> m_repositoryItemController;
};
