/*
 * Ties a view's scope, default filter and owner together and answers the search controller's
 * questions with defaults that subclasses override. Its lifetime bounds the stored search:
 * destruction erases the scope's tokens from the shared manager. The owner is a plain pointer that
 * is neither deleted nor called here.
 */
#include "VLSearchScopeConfiguration.h"

#include "VLAutocompleteTableCellViewProvider.h"
#include "VLSearchManager.h"

VLSearchScopeConfiguration::VLSearchScopeConfiguration(VLSearchScope searchScope,
                                                       VLSearchScopeFilter defaultFilter,
                                                       VLSearchControllerDelegate* owner)
    : m_searchScope(std::move(searchScope))
    , m_defaultFilter(std::move(defaultFilter))
    , m_owner(owner)
{
}

// The tokens are found by the scope's identifier, which copies share, so a copy that outlives this
// configuration finds no entry left.
VLSearchScopeConfiguration::~VLSearchScopeConfiguration()
{
    // The view's search lasts as long as the view.
    VLSearchManager::sharedManager().forgetSearchScope(m_searchScope);
}

QIcon VLSearchScopeConfiguration::imageForAutocompleteItem(const VLAutocompleteItem& item) const
{
    // Calling an empty std::function throws, hence the test; a null icon stands for no image.
    return m_imageProvider ? m_imageProvider(item) : QIcon();
}

VLAutocompleteItemController*
VLSearchScopeConfiguration::autocompleteItemControllerForFilter(const VLSearchScopeFilter&)
{
    return nullptr;
}

std::shared_ptr<VLAutocompleteTableCellViewProvider> VLSearchScopeConfiguration::autocompleteCellProvider() const
{
    return nullptr;
}

std::optional<VLHistorySearchStringToDateTransformer>
VLSearchScopeConfiguration::searchStringTransformerForFilter(const VLSearchScopeFilter&) const
{
    return std::nullopt;
}

QList<VLSearchScopeFilter>
VLSearchScopeConfiguration::orderedSearchScopeFiltersForSearchString(const QString&) const
{
    // The text is ignored, so the filters keep their menu order whatever is typed.
    return m_searchScope.filters();
}

QList<VLSearchScopeFilter>
VLSearchScopeConfiguration::filtersAvailableForSearchToken(const VLSearchToken*,
                                                           const QList<VLSearchToken>&) const
{
    // Neither argument is read, so a null first token makes no difference here.
    return m_searchScope.filters();
}
