/*
 * Builds the conversation's search scope with its three filters and tells the search field which
 * autocomplete controller serves a filter. Author lists given to the setters are only stored; one
 * reaches its autocomplete controller when the search asks for that filter's suggestions.
 */
#include "VLPullRequestsConversationSearchScopeConfiguration.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    // A free function has no class context for tr(), so the translation context is named here.
    return QCoreApplication::translate("VLPullRequestsConversationSearchScopeConfiguration", source);
}

// Called twice, for the scope's list and for the base class's separate filter argument, so that
// both carry the same name and titles.
VLSearchScopeFilter textFilter()
{
    return {QString::fromLatin1(VLPullRequestsConversationSearchFilterText), text("Text"), text("Texts"),
            text("Search for Text")};
}

VLSearchScope conversationScope()
{
    VLSearchScope scope;
    scope.setName(text("Pull Request Conversation"));
    scope.setFilters({textFilter(),
                      {QString::fromLatin1(VLPullRequestsConversationSearchFilterCommentAuthor), text("Comment Author"),
                       text("Comment Authors"), text("Search for Comment Author")},
                      {QString::fromLatin1(VLPullRequestsConversationSearchFilterCommitAuthor), text("Commit Author"),
                       text("Commit Authors"), text("Search for Commit Author")}});
    return scope;
}

} // namespace

VLPullRequestsConversationSearchScopeConfiguration::VLPullRequestsConversationSearchScopeConfiguration(
    VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(conversationScope(), textFilter(), owner)
{
    m_commentAuthorController.setFilterName(QString::fromLatin1(VLPullRequestsConversationSearchFilterCommentAuthor));
    m_commitAuthorController.setFilterName(QString::fromLatin1(VLPullRequestsConversationSearchFilterCommitAuthor));
}

VLAutocompleteItemController*
VLPullRequestsConversationSearchScopeConfiguration::autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter)
{
    if (filter.name() == QLatin1String(VLPullRequestsConversationSearchFilterCommentAuthor)) {
        // Handed over on every request, so the suggestions use the list set last.
        m_commentAuthorController.setAuthors(m_commentAuthors);
        return &m_commentAuthorController;
    }
    if (filter.name() == QLatin1String(VLPullRequestsConversationSearchFilterCommitAuthor)) {
        m_commitAuthorController.setAuthors(m_commitAuthors);
        return &m_commitAuthorController;
    }
    // Reached by the text filter, which has no suggestions.
    return nullptr;
}
