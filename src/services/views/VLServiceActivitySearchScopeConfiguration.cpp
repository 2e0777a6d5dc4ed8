/*
 * Builds the activity search scope and its filter and hands both to the base class with the owner.
 * Strings passed through text() are translated while the constructor runs.
 */
#include "VLServiceActivitySearchScopeConfiguration.h"

#include <QApplication>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLServiceActivitySearchScopeConfiguration", source);
}

VLSearchScopeFilter serviceAccountFilter()
{
    // The identifier stays untranslated: VLServiceActivityViewController compares a token's
    // filterName with this same constant.
    return {QString::fromLatin1(VLServiceActivitySearchFilterServiceAccount),
            QStringLiteral("Service Account"), QStringLiteral("Service Accounts"),
            text("Filter by Service Account")};
}

VLSearchScope serviceActivityScope()
{
    VLSearchScope scope;
    scope.setName(text("Service Activity"));
    scope.setFilters({serviceAccountFilter()});
    return scope;
}

} // namespace

VLServiceActivitySearchScopeConfiguration::VLServiceActivitySearchScopeConfiguration(
    VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(serviceActivityScope(), serviceAccountFilter(), owner)
{
}
