#pragma once

#include "VLAutocompleteItemController.h"
#include "VLSearchScopeConfiguration.h"

#include <memory>
#include <optional>

// The suggestions of the toolbar search field: the rows of every filter's own provider (as the
// active scope configuration hands them out), at most eight each under a heading with the filter's
// plural name, each group ending in a row that searches the typed text under that filter ("Author
// contains: fix"); the active filter's group first, then the filters the configuration orders for
// the text, a separator between groups. The list fills in as the providers finish; providers that
// answer at once give their rows within the reload. Main thread.
class VLSearchAutocompleteItemController : public VLAutocompleteItemController {
public:
    // Rows of one filter's provider shown at most.
    static constexpr qsizetype MaximumItemsPerFilter = 8;

    VLSearchAutocompleteItemController();
    ~VLSearchAutocompleteItemController() override;

    void setActiveSearchScopeConfiguration(std::shared_ptr<VLSearchScopeConfiguration> configuration);
    void setActiveSearchScopeFilter(const std::optional<VLSearchScopeFilter>& filter)
    {
        m_activeFilter = filter;
    }

    void reload() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override;
    void reset() override;
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }
    void performRemoteSearches() override;

private:
    void load();
    void buildItems();
    QList<VLAutocompleteItemController*> providersOfScope() const;

    std::shared_ptr<VLSearchScopeConfiguration> m_activeConfiguration;
    std::optional<VLSearchScopeFilter> m_activeFilter;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
    QList<VLSearchScopeFilter> m_orderedFilters;
    QList<VLAutocompleteItemController*> m_reloadingControllers;
    CompletionHandler m_completionHandler;
    // Drops the answers of loads that a newer one superseded.
    std::shared_ptr<int> m_loadToken;
    bool m_isStarting = false;
};
