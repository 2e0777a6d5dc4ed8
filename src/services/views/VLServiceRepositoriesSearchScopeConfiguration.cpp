/*
 * Makes the repository search scope and passes it, its filter and the owner to the base class. The
 * visible names are looked up while the constructor runs, so a translator must be installed by
 * then.
 */
#include "VLServiceRepositoriesSearchScopeConfiguration.h"

#include <QApplication>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLServiceRepositoriesSearchScopeConfiguration", source);
}

VLSearchScopeFilter repositoryFilter()
{
    return {QString::fromLatin1(VLServiceRepositoriesSearchFilterName), text("Repository"),
            text("Repositories"), text("Search for Repositories")};
}

VLSearchScope repositoriesScope()
{
    VLSearchScope scope;
    scope.setName(text("Service Repositories"));
    scope.setFilters({repositoryFilter()});
    return scope;
}

} // namespace

// The filter is built twice, inside the scope and on its own; one function makes both, so they
// match.
VLServiceRepositoriesSearchScopeConfiguration::VLServiceRepositoriesSearchScopeConfiguration(
    VLSearchControllerDelegate* owner)
    : VLServiceRepositoriesSearchScopeConfiguration::VLSearchScopeConfiguration(repositoriesScope(),
                                                                                repositoryFilter(), owner)
{
}
