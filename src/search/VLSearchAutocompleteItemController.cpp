#include "VLSearchAutocompleteItemController.h"

#include "VLSearchManager.h"

#include <QCoreApplication>

void VLSearchAutocompleteItemController::reload()
{
    m_items.clear();
    if (m_activeConfiguration && !m_searchPattern.isEmpty()) {
        QList<VLSearchScopeFilter> filters = m_activeConfiguration->filtersAvailableForSearchToken(
            nullptr, VLSearchManager::sharedManager().searchTokensForScope(
                         m_activeConfiguration->searchScope().name()));
        // Return accepts the first row: it searches as the field would without the popup.
        if (m_activeFilter && filters.removeAll(*m_activeFilter) > 0)
            filters.prepend(*m_activeFilter);
        for (const VLSearchScopeFilter& filter : std::as_const(filters)) {
            auto item = VLAutocompleteItem::suggestionItemWithTitle(
                QCoreApplication::translate("VLSearchAutocompleteItemController", "%1 contains: %2")
                    .arg(filter.displayName(), m_searchPattern),
                m_searchPattern);
            item->setSourceFilterName(filter.name());
            m_items.append(std::move(item));
        }
    }
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
}

void VLSearchAutocompleteItemController::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    reload();
    if (completionHandler)
        completionHandler(m_items);
}
