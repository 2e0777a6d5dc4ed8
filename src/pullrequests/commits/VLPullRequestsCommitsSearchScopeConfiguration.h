#pragma once

#include "VLSearchScopeConfiguration.h"

#include <QIcon>
#include <functional>
#include <memory>

class VLGitRepository;
class VLHistoryContributorAutocompleteItemController;
class VLPullRequestsCommitsFileAutocompleteItemController;
class VLPullRequestsCommitsMessageAutocompleteItemController;
class VLServicePullRequest;

inline constexpr char VLPullRequestsCommitsSearchFilterMessage[] = "VLPullRequestsCommitsSearchFilterMessage";
inline constexpr char VLPullRequestsCommitsSearchFilterAuthor[] = "VLPullRequestsCommitsSearchFilterAuthor";
inline constexpr char VLPullRequestsCommitsSearchFilterCommitter[] = "VLPullRequestsCommitsSearchFilterCommitter";
inline constexpr char VLPullRequestsCommitsSearchFilterFile[] = "VLPullRequestsCommitsSearchFilterFile";
inline constexpr char VLPullRequestsCommitsSearchFilterRevision[] = "VLPullRequestsCommitsSearchFilterRevision";

// The Commits tab's scope of the window's search field, "Pull Request Commits": message (the
// default), author, committer, file (searched once the entry is complete) and commit hash (offered
// only for 4 to 64 hexadecimal digits, without suggestions). Suggestions come from the shown pull
// request: its commits' subjects, the repository's authors and committers, its head's files.
class VLPullRequestsCommitsSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLPullRequestsCommitsSearchScopeConfiguration(VLSearchControllerDelegate* owner);
    ~VLPullRequestsCommitsSearchScopeConfiguration() override;

    static bool isCommitHashSearchText(const QString& text);

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    void setServicePullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }

    // The icon of a file suggestion's path, given by the tab's view (icons are the views' own).
    using FileIconProvider = std::function<QIcon(const QString& filePath)>;
    void setFileIconProvider(FileIconProvider provider) { m_fileIconProvider = std::move(provider); }

    VLAutocompleteItemController* autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;
    QIcon imageForAutocompleteItem(const VLAutocompleteItem& item) const override;
    // A long path is cut at its start, so that its file name shows.
    Qt::TextElideMode lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const override;
    QList<VLSearchScopeFilter> orderedSearchScopeFiltersForSearchString(const QString& searchString) const override;
    // The History's cells: a contributor with the address fainter than the name.
    std::shared_ptr<VLAutocompleteTableCellViewProvider> autocompleteCellProvider() const override;

private:
    FileIconProvider m_fileIconProvider;
    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::unique_ptr<VLPullRequestsCommitsMessageAutocompleteItemController> m_messageController;
    std::unique_ptr<VLHistoryContributorAutocompleteItemController> m_authorController;
    std::unique_ptr<VLHistoryContributorAutocompleteItemController> m_committerController;
    std::unique_ptr<VLPullRequestsCommitsFileAutocompleteItemController> m_fileController;
};
