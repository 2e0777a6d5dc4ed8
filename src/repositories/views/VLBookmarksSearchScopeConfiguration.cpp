/*
 * Builds a search scope with a single filter and passes that filter to the base class a second
 * time, as its own argument.
 */
#include "VLBookmarksSearchScopeConfiguration.h"

#include <QApplication>

namespace {

QString text(const char* source)
{
    // Free functions have no tr(), so the translation context is named here; changing it would
    // lose the existing translations.
    return QApplication::translate("VLBookmarksSearchScopeConfiguration", source);
}

VLSearchScopeFilter repositoryFilter()
{
    return {QString::fromLatin1(VLBookmarksSearchFilterRepository), text("Repository"), text("Repositories"),
            text("Search for Repositories")};
}

VLSearchScope bookmarksScope()
{
    VLSearchScope scope;
    scope.setName(text("Bookmarks"));
    scope.setFilters({repositoryFilter()});
    return scope;
}

} // namespace

VLBookmarksSearchScopeConfiguration::VLBookmarksSearchScopeConfiguration(VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(bookmarksScope(), repositoryFilter(), owner)
{
}
