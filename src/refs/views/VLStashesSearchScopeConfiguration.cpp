/*
 * Describes a search scope with a single filter and hands it to the base class. The filter is
 * needed twice, inside the scope and as an argument of its own, and both come from messageFilter()
 * so that their identifiers agree.
 */
#include "VLStashesSearchScopeConfiguration.h"

#include <QApplication>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLStashesSearchScopeConfiguration", source);
}

VLSearchScopeFilter messageFilter()
{
    return {QString::fromLatin1(VLStashesSearchFilterMessage), text("Message"), text("Messages"),
            text("Search for Message")};
}

VLSearchScope stashesScope()
{
    VLSearchScope scope;
    scope.setName(QStringLiteral("Stashes"));
    scope.setFilters({messageFilter()});
    return scope;
}

} // namespace

VLStashesSearchScopeConfiguration::VLStashesSearchScopeConfiguration(VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(stashesScope(), messageFilter(), owner)
{
}
