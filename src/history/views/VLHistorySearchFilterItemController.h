#pragma once

#include "VLHistorySearchFilterItem.h"
#include "VLSearchToken.h"

#include <memory>

class VLSearchScopeConfiguration;

// The entries of a filter bar's type pop-up: every text filter of the scope, in scope order, then
// "Date" with the scope's date filters when the configuration still allows a date for the bar's
// first token (or allows nothing, so that a bar never loses its own kind).
class VLHistorySearchFilterItemController {
public:
    explicit VLHistorySearchFilterItemController(std::shared_ptr<VLSearchScopeConfiguration> configuration)
        : m_configuration(std::move(configuration))
    {
    }

    void setSearchTokens(const QList<VLSearchToken>& tokens) { m_searchTokens = tokens; }
    const QList<VLHistorySearchFilterItem>& items() const { return m_items; }
    void reload();

private:
    std::shared_ptr<VLSearchScopeConfiguration> m_configuration;
    QList<VLSearchToken> m_searchTokens;
    QList<VLHistorySearchFilterItem> m_items;
};
