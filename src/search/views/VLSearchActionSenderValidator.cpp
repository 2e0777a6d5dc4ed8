/*
 * Ties two search actions to one check, which also answers false once the search controller is
 * destroyed, since the QPointer is then null.
 */
#include "VLSearchActionSenderValidator.h"

#include "VLSearchController.h"

void VLSearchActionSenderValidator::registerActions()
{
    const auto validate = [this](QAction* item) { return validateSearchInScope(item); };
    registerAction(QStringLiteral("searchInScope:"), validate);
    registerAction(QStringLiteral("findInContext:"), validate);
}

bool VLSearchActionSenderValidator::validateSearchInScope(QAction*) const
{
    return m_searchController && m_searchController->activeSearchScopeConfiguration();
}
