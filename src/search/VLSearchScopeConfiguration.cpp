#include "VLSearchScopeConfiguration.h"

VLSearchScopeConfiguration::VLSearchScopeConfiguration(VLSearchScope searchScope, VLSearchScopeFilter defaultFilter,
                                                       VLSearchControllerDelegate* owner)
    : m_searchScope(std::move(searchScope))
    , m_defaultFilter(std::move(defaultFilter))
    , m_owner(owner)
{
}

QList<VLSearchScopeFilter>
VLSearchScopeConfiguration::filtersAvailableForSearchToken(const VLSearchToken*, const QList<VLSearchToken>&) const
{
    return m_searchScope.filters();
}
