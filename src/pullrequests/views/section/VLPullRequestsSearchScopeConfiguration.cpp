/*
 * Builds the pull-request search scope from four filters and hands out the autocomplete controller
 * for a given filter. The filter name constants join the two halves: the constructor gives them to
 * the author and branch controllers, and the lookup compares against the same ones.
 */
#include "VLPullRequestsSearchScopeConfiguration.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    // The context is spelled out because free functions have no tr() of their own.
    return QCoreApplication::translate("VLPullRequestsSearchScopeConfiguration", source);
}

// Used twice, as the scope's first filter and as the default filter, so both carry the same name
// and labels.
VLSearchScopeFilter textFilter()
{
    return {QString::fromLatin1(VLPullRequestsSearchFilterText), text("Text"), text("Texts"),
            text("Search for Title or Body")};
}

VLSearchScope pullRequestsScope()
{
    VLSearchScope scope;
    scope.setName(text("Pull Requests"));
    scope.setFilters({textFilter(),
                      {QString::fromLatin1(VLPullRequestsSearchFilterAuthor), text("Author"), text("Authors"),
                       text("Search for Author")},
                      {QString::fromLatin1(VLPullRequestsSearchFilterBranch), text("Branch"), text("Branches"),
                       text("Search for Branch")},
                      {QString::fromLatin1(VLPullRequestsSearchFilterPullRequestNumber), text("Number"),
                       text("Numbers"), text("Search for Number")}});
    return scope;
}

} // namespace

VLPullRequestsSearchScopeConfiguration::VLPullRequestsSearchScopeConfiguration(VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(pullRequestsScope(), textFilter(), owner)
{
    m_authorController.setFilterName(QString::fromLatin1(VLPullRequestsSearchFilterAuthor));
    m_branchController.setFilterName(QString::fromLatin1(VLPullRequestsSearchFilterBranch));
}

VLAutocompleteItemController*
VLPullRequestsSearchScopeConfiguration::autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter)
{
    // Asked on each call, so a controller gets the repository of that moment; without a provider
    // it is handed null.
    const auto serviceRepository = m_serviceRepositoryProvider ? m_serviceRepositoryProvider() : nullptr;
    if (filter.name() == QLatin1String(VLPullRequestsSearchFilterAuthor)) {
        m_authorController.setServiceRepository(serviceRepository);
        return &m_authorController;
    }
    if (filter.name() == QLatin1String(VLPullRequestsSearchFilterBranch)) {
        m_branchController.setServiceRepository(serviceRepository);
        return &m_branchController;
    }
    // Text and number filters have no suggestions.
    return nullptr;
}
