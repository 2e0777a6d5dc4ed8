/*
 * Gives each newly constructed scope a fresh identity and finds its filters by exact name; if
 * names repeat, the first in menu order wins.
 */
#include "VLSearchScope.h"

#include "KDStringAdditions.h"

VLSearchScope::VLSearchScope()
    : m_identifier(KDUUIDString())
{
}

std::optional<VLSearchScopeFilter> VLSearchScope::filterWithName(const QString& name) const
{
    for (const VLSearchScopeFilter& filter : m_filters) {
        if (filter.name() == name)
            return filter;
    }
    return std::nullopt;
}
