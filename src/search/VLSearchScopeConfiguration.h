#pragma once

#include "VLSearchScope.h"
#include "VLSearchToken.h"

class VLSearchControllerDelegate;

// What a searchable view registers with its window's search controller while it is on screen: its
// scope, the filter a search starts with, and itself as the owner told of changes.
class VLSearchScopeConfiguration {
public:
    VLSearchScopeConfiguration(VLSearchScope searchScope, VLSearchScopeFilter defaultFilter,
                               VLSearchControllerDelegate* owner);
    virtual ~VLSearchScopeConfiguration() = default;

    const VLSearchScope& searchScope() const { return m_searchScope; }
    const VLSearchScopeFilter& defaultFilter() const { return m_defaultFilter; }
    VLSearchControllerDelegate* scopeOwner() const { return m_owner; }
    // The filters the field offers for the scope's current tokens; every filter of the scope here.
    virtual QList<VLSearchScopeFilter> filtersAvailableForSearchToken(const VLSearchToken* firstToken,
                                                                      const QList<VLSearchToken>& tokens) const;

private:
    VLSearchScope m_searchScope;
    VLSearchScopeFilter m_defaultFilter;
    VLSearchControllerDelegate* m_owner;
};
