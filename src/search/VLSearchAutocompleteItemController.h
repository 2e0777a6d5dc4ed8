#pragma once

#include "VLAutocompleteItemController.h"
#include "VLSearchScopeConfiguration.h"

#include <memory>
#include <optional>

// The suggestions of the toolbar search field: for the typed text, one row per filter the active
// scope offers ("Author contains: fix"), the active filter's first; accepting a row searches the
// text under its filter. Rows are made at once. Main thread.
class VLSearchAutocompleteItemController : public VLAutocompleteItemController {
public:
    void setActiveSearchScopeConfiguration(std::shared_ptr<VLSearchScopeConfiguration> configuration)
    {
        m_activeConfiguration = std::move(configuration);
    }
    void setActiveSearchScopeFilter(const std::optional<VLSearchScopeFilter>& filter)
    {
        m_activeFilter = filter;
    }

    void reload() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override {}
    void reset() override { m_items.clear(); }
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }

private:
    std::shared_ptr<VLSearchScopeConfiguration> m_activeConfiguration;
    std::optional<VLSearchScopeFilter> m_activeFilter;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
};
