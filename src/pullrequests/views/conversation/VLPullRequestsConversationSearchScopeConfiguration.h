#pragma once

#include "VLPullRequestsConversationAuthor.h"
#include "VLPullRequestsConversationAuthorAutocompleteItemController.h"
#include "VLSearchScopeConfiguration.h"

inline constexpr char VLPullRequestsConversationSearchFilterText[] = "VLPullRequestsConversationSearchFilterText";
inline constexpr char VLPullRequestsConversationSearchFilterCommentAuthor[] =
    "VLPullRequestsConversationSearchFilterCommentAuthor";
inline constexpr char VLPullRequestsConversationSearchFilterCommitAuthor[] =
    "VLPullRequestsConversationSearchFilterCommitAuthor";

// The conversation's scope of the window's search field, "Pull Request Conversation": text (the
// default), comment author or commit author, the two author filters with suggestions of the
// authors the conversation shows.
class VLPullRequestsConversationSearchScopeConfiguration : public VLSearchScopeConfiguration {
public:
    explicit VLPullRequestsConversationSearchScopeConfiguration(VLSearchControllerDelegate* owner);

    void setCommentAuthors(const QList<VLPullRequestsConversationAuthor>& authors) { m_commentAuthors = authors; }
    void setCommitAuthors(const QList<VLPullRequestsConversationAuthor>& authors) { m_commitAuthors = authors; }

    VLAutocompleteItemController* autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter) override;

private:
    QList<VLPullRequestsConversationAuthor> m_commentAuthors;
    QList<VLPullRequestsConversationAuthor> m_commitAuthors;
    VLPullRequestsConversationAuthorAutocompleteItemController m_commentAuthorController;
    VLPullRequestsConversationAuthorAutocompleteItemController m_commitAuthorController;
};
