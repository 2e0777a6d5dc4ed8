#pragma once

#include "VLHistoryContributorAutocompleteItemController.h"
#include "VLSearchScopeConfiguration.h"

#include <memory>

inline constexpr char VLFileHistorySearchFilterMessage[] = "VLFileHistorySearchFilterMessage";
inline constexpr char VLFileHistorySearchFilterRevision[] = "VLFileHistorySearchFilterRevision";
inline constexpr char VLFileHistorySearchFilterAuthor[] = "VLFileHistorySearchFilterAuthor";
inline constexpr char VLFileHistorySearchFilterCommitter[] = "VLFileHistorySearchFilterCommitter";

class VLGitRepository;

// The file history's scope of the window's search field, "File History": by message (the
// default), commit hash (5 to 64 hexadecimal digits, offered only for such a text), author or
// committer; authors and committers suggest the repository's contributors.
class VLFileHistorySearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLFileHistorySearchScopeConfiguration(VLSearchControllerDelegate* owner);

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }

    VLAutocompleteItemController*
    autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;
    QList<VLSearchScopeFilter>
    orderedSearchScopeFiltersForSearchString(const QString& searchString) const override;
    std::shared_ptr<VLAutocompleteTableCellViewProvider> autocompleteCellProvider() const override;

private:
    std::shared_ptr<VLGitRepository> m_repository;
    VLHistoryContributorAutocompleteItemController m_authors{
        VLHistoryContributorAutocompleteItemController::Role::Author};
    VLHistoryContributorAutocompleteItemController m_committers{
        VLHistoryContributorAutocompleteItemController::Role::Committer};
};
