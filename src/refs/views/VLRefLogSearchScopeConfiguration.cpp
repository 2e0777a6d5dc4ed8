/*
 * Describes the reflog's search to the base class: one scope with one filter, for messages.
 * messageFilter() is called for the scope and again for the base class's filter argument, so both
 * carry the same identifier and titles.
 */
#include "VLRefLogSearchScopeConfiguration.h"

#include <QApplication>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLRefLogSearchScopeConfiguration", source);
}

VLSearchScopeFilter messageFilter()
{
    return {QString::fromLatin1(VLRefLogSearchFilterMessage), text("Message"), text("Messages"),
            text("Search for Message")};
}

VLSearchScope refLogScope()
{
    VLSearchScope scope;
    scope.setName(QStringLiteral("Reflog"));
    scope.setFilters({messageFilter()});
    return scope;
}

} // namespace

VLRefLogSearchScopeConfiguration::VLRefLogSearchScopeConfiguration(VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(refLogScope(), messageFilter(), owner)
{
}
