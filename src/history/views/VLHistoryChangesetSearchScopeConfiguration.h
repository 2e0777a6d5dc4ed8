#pragma once

#include "VLHistoryChangesetFileAutocompleteItemController.h"
#include "VLSearchScopeConfiguration.h"

#include <functional>
#include <memory>

inline constexpr char VLHistoryChangesetSearchFilterFile[] = "VLHistoryChangesetSearchFilterFile";

class VLGitChangeset;
class VLGitRepository;

// The History's commit details' scope of the window's search field, "Commit Changeset": its one
// filter, File, narrows the changed files while typing and suggests them, with their icons.
class VLHistoryChangesetSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLHistoryChangesetSearchScopeConfiguration(VLSearchControllerDelegate* owner);

    // The changeset the details show at the moment of asking (they load it after the commit is
    // chosen); none suggests nothing.
    using ChangesetProvider = std::function<std::shared_ptr<const VLGitChangeset>()>;
    void setChangesetProvider(ChangesetProvider provider) { m_changesetProvider = std::move(provider); }
    // Held weakly: the details own it.
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }

    VLAutocompleteItemController*
    autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;
    QIcon imageForAutocompleteItem(const VLAutocompleteItem& item) const override;
    // File rows are cut at their start, so that their file names show.
    Qt::TextElideMode lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const override;

private:
    ChangesetProvider m_changesetProvider;
    std::weak_ptr<VLGitRepository> m_repository;
    VLHistoryChangesetFileAutocompleteItemController m_files;
};
