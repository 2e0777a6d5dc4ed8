/*
 * Describes the file history's search: four text filters built once in the constructor, with
 * message as the default. Given a search text, it picks the filters that accept it, and for the
 * author and committer filters it supplies a controller that suggests names. Filters are
 * recognised by their untranslated name constants, which tie the scope, the suggestion controllers
 * and the lookup together.
 */
#include "VLFileHistorySearchScopeConfiguration.h"

#include "VLFileHistoryAutocompleteCellProvider.h"
#include "VLHistorySearchScopeConfiguration.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLFileHistorySearchScopeConfiguration", source);
}

// The name is an identifier and stays untranslated; the other three strings are shown to the user
// and pass through text(). Without a validation the filter carries an empty function.
VLSearchScopeFilter filter(const char* name, const char* displayName, const char* pluralName,
                           const char* placeholder, VLSearchScopeFilter::ValidationBlock validation = {})
{
    return {QString::fromLatin1(name),
            text(displayName),
            text(pluralName),
            text(placeholder),
            VLSearchScopeFilterValueType::Text,
            std::move(validation)};
}

VLSearchScopeFilter messageFilter()
{
    return filter(VLFileHistorySearchFilterMessage, "Message", "Messages", "Search for Message");
}

VLSearchScope fileHistoryScope()
{
    VLSearchScope scope;
    scope.setName(QStringLiteral("File History"));
    // The order here is the order in which matching filters are offered. Commit Hash alone has a
    // check: "parser" leaves it out, "deadbeef" lets it in.
    scope.setFilters(
        {messageFilter(),
         filter(VLFileHistorySearchFilterRevision, "Commit Hash", "Commit Hashes", "Search for Commit Hash",
                &VLHistorySearchScopeConfiguration::isCommitHash),
         filter(VLFileHistorySearchFilterAuthor, "Author", "Authors", "Search for Author"),
         filter(VLFileHistorySearchFilterCommitter, "Committer", "Committers", "Search for Committer")});
    return scope;
}

} // namespace

// The base is built before the members, so its scope comes from free functions and not from
// anything in this object.
VLFileHistorySearchScopeConfiguration::VLFileHistorySearchScopeConfiguration(
    VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(fileHistoryScope(), messageFilter(), owner)
{
    m_authors.setFilterName(QString::fromLatin1(VLFileHistorySearchFilterAuthor));
    m_committers.setFilterName(QString::fromLatin1(VLFileHistorySearchFilterCommitter));
}

// Returns a member of this object, or null for message and commit hash, which have no suggestions.
// The caller must not delete it or use it after this object is gone.
VLAutocompleteItemController*
VLFileHistorySearchScopeConfiguration::autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter)
{
    VLHistoryContributorAutocompleteItemController* contributors =
        filter.name() == QLatin1String(VLFileHistorySearchFilterAuthor)      ? &m_authors
        : filter.name() == QLatin1String(VLFileHistorySearchFilterCommitter) ? &m_committers
                                                                              : nullptr;
    // Handed over on each request, so a repository set later takes effect the next time a
    // controller is asked for.
    if (contributors)
        contributors->setRepository(m_repository);
    return contributors;
}

QList<VLSearchScopeFilter>
VLFileHistorySearchScopeConfiguration::orderedSearchScopeFiltersForSearchString(const QString& searchString) const
{
    QList<VLSearchScopeFilter> filters;
    for (const VLSearchScopeFilter& filter : searchScope().filters())
        if (filter.validateSearchString(searchString))
            filters.append(filter);
    return filters;
}

std::shared_ptr<VLAutocompleteTableCellViewProvider>
VLFileHistorySearchScopeConfiguration::autocompleteCellProvider() const
{
    return std::make_shared<VLFileHistoryAutocompleteCellProvider>();
}
