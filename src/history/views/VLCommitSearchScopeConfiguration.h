#pragma once

#include "VLCommitFileAutocompleteItemController.h"
#include "VLSearchScopeConfiguration.h"

#include <memory>

inline constexpr char VLCommitSearchFilterFile[] = "VLCommitSearchFilterFile";

class VLGitChangeset;

// The standalone commit view's scope of the window's search field, "Commit": its one filter, File,
// searches on Return and suggests the commit's changed files, with their icons.
class VLCommitSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLCommitSearchScopeConfiguration(VLSearchControllerDelegate* owner);

    void setChangeset(const std::shared_ptr<const VLGitChangeset>& changeset) { m_changeset = changeset; }

    VLAutocompleteItemController*
    autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;
    QIcon imageForAutocompleteItem(const VLAutocompleteItem& item) const override;
    // File rows are cut at their start, so that their file names show.
    Qt::TextElideMode lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const override;

private:
    std::shared_ptr<const VLGitChangeset> m_changeset;
    VLCommitFileAutocompleteItemController m_files;
};
