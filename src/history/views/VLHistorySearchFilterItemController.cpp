/*
 * Rebuilds the pop-up's entries from the scope's filters, the tokens stored in the search manager
 * and the bar's own first token.
 */
#include "VLHistorySearchFilterItemController.h"

#include "VLSearchManager.h"
#include "VLSearchScopeConfiguration.h"

#include <QCoreApplication>

void VLHistorySearchFilterItemController::reload()
{
    m_items.clear();
    if (!m_configuration)
        return;
    const VLSearchScope& scope = m_configuration->searchScope();
    const QList<VLSearchToken> tokens = VLSearchManager::sharedManager().searchTokensForSearchScope(scope);
    // A bar without tokens asks with a null pointer.
    const QList<VLSearchScopeFilter> available = m_configuration->filtersAvailableForSearchToken(
        m_searchTokens.isEmpty() ? nullptr : &m_searchTokens.first(), tokens);
    // The available filters decide only about the date entry; text filters are listed whatever the
    // answer is.
    const bool offersDate =
        available.isEmpty() ||
        std::any_of(available.begin(), available.end(), [](const VLSearchScopeFilter& filter) {
            return filter.valueType() == VLSearchScopeFilterValueType::Date;
        });
    VLHistorySearchFilterItem dates{
        QCoreApplication::translate("VLHistorySearchFilterItemController", "Date"), {}};
    for (const VLSearchScopeFilter& filter : scope.filters()) {
        if (filter.valueType() == VLSearchScopeFilterValueType::Text)
            m_items.append({filter.displayName(), {filter}});
        else if (filter.valueType() == VLSearchScopeFilterValueType::Date)
            dates.filters.append(filter);
    }
    // Added after the loop, so the date entry comes last wherever its filters stand in the scope.
    if (offersDate && !dates.filters.isEmpty())
        m_items.append(dates);
}
