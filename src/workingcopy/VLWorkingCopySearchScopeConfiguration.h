#pragma once

#include "VLSearchScopeConfiguration.h"
#include "VLWorkingCopyFileAutocompleteItemController.h"

#include <memory>

inline constexpr char VLWorkingCopySearchFilterFile[] = "VLWorkingCopySearchFilterFile";

class VLGitRepository;

// The working copy's scope of the window's search field, "Working Copy": its files by path, while
// typing, with the repository's files suggested best match first (paths cut at their start).
class VLWorkingCopySearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLWorkingCopySearchScopeConfiguration(VLSearchControllerDelegate* owner);

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }

    VLAutocompleteItemController*
    autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;
    Qt::TextElideMode lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const override;

private:
    std::shared_ptr<VLGitRepository> m_repository;
    VLWorkingCopyFileAutocompleteItemController m_files;
};
