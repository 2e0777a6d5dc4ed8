#pragma once

#include "VLMenuGenerator.h"
#include "VLSearchScopeConfiguration.h"

#include <QHash>
#include <memory>
#include <optional>

// The search field's menu of scopes and filters: for every registered configuration, in
// registration order, its scope's name (disabled), its filters (the active one checked, those its
// stored tokens no longer allow disabled) and a separator; choosing a filter hands it to the
// selection handler. The inputs are set before every update. Main thread only.
class VLSearchScopeMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    using FilterSelection = std::function<void(const VLSearchScopeFilter& filter)>;

    void setScopeConfigurations(QList<std::shared_ptr<VLSearchScopeConfiguration>> configurations)
    {
        m_scopeConfigurations = std::move(configurations);
    }
    void setActiveScopeFilter(std::optional<VLSearchScopeFilter> filter) { m_activeScopeFilter = std::move(filter); }
    // By the scope's identifier; a scope without an entry has every filter disabled.
    void setEnabledFiltersBySearchScope(QHash<QString, QList<VLSearchScopeFilter>> enabledFilters)
    {
        m_enabledFiltersBySearchScope = std::move(enabledFilters);
    }
    void setFilterSelection(FilterSelection selection) { m_filterSelection = std::move(selection); }

protected:
    void makeMenuItems() override;

private:
    QList<std::shared_ptr<VLSearchScopeConfiguration>> m_scopeConfigurations;
    std::optional<VLSearchScopeFilter> m_activeScopeFilter;
    QHash<QString, QList<VLSearchScopeFilter>> m_enabledFiltersBySearchScope;
    FilterSelection m_filterSelection;
};
