#pragma once

#include "VLHistoryCommitItem.h"
#include "VLHistoryContributorAutocompleteItemController.h"
#include "VLHistoryFileAutocompleteItemController.h"
#include "VLHistoryMessageAutocompleteItemController.h"
#include "VLSearchScopeConfiguration.h"

#include <functional>
#include <memory>

inline constexpr char VLHistorySearchFilterMessage[] = "VLHistorySearchFilterMessage";
inline constexpr char VLHistorySearchFilterAuthor[] = "VLHistorySearchFilterAuthor";
inline constexpr char VLHistorySearchFilterCommitter[] = "VLHistorySearchFilterCommitter";
inline constexpr char VLHistorySearchFilterContent[] = "VLHistorySearchFilterContent";
inline constexpr char VLHistorySearchFilterFile[] = "VLHistorySearchFilterFile";
inline constexpr char VLHistorySearchFilterRevision[] = "VLHistorySearchFilterRevision";
inline constexpr char VLHistorySearchFilterSinceDate[] = "VLHistorySearchFilterSinceDate";
inline constexpr char VLHistorySearchFilterUntilDate[] = "VLHistorySearchFilterUntilDate";

class VLGitRepository;

// The History's scope of the window's search field, "History": by message (the default), author,
// committer, changed content, file (on Return), commit hash (4 to 64 hexadecimal digits, as git
// reads them) and the days since or until which commits were made. Messages suggest the
// subjects of the loaded commits, authors and committers the repository's contributors, files the
// paths of the current branch's tip. A text is
// offered under the filters that accept it; while the scope holds a commit-hash token only that
// token's bar searches, and date filters go together.
class VLHistorySearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLHistorySearchScopeConfiguration(VLSearchControllerDelegate* owner);

    // The filters of the names, in scope order.
    static QList<VLSearchScopeFilter> filtersWithNames(const QStringList& names);
    static bool isCommitHash(const QString& text);

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    // The commits the list has loaded, for message suggestions.
    void setLoadedCommitsProvider(VLHistoryMessageAutocompleteItemController::LoadedCommitsProvider provider);

    VLAutocompleteItemController*
    autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;
    std::optional<VLHistorySearchStringToDateTransformer>
    searchStringTransformerForFilter(const VLSearchScopeFilter& filter) const override;
    QList<VLSearchScopeFilter>
    orderedSearchScopeFiltersForSearchString(const QString& searchString) const override;
    QList<VLSearchScopeFilter>
    filtersAvailableForSearchToken(const VLSearchToken* firstToken,
                                   const QList<VLSearchToken>& tokens) const override;
    Qt::TextElideMode lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const override;
    // Contributors with their addresses fainter.
    std::shared_ptr<VLAutocompleteTableCellViewProvider> autocompleteCellProvider() const override;

private:
    std::shared_ptr<VLGitRepository> m_repository;
    VLHistoryMessageAutocompleteItemController m_messages;
    VLHistoryContributorAutocompleteItemController m_authors{
        VLHistoryContributorAutocompleteItemController::Role::Author};
    VLHistoryContributorAutocompleteItemController m_committers{
        VLHistoryContributorAutocompleteItemController::Role::Committer};
    VLHistoryFileAutocompleteItemController m_files;
};
