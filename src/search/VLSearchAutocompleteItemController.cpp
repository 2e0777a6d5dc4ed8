/*
 * Merges the suggestions of several filters' providers into one list of rows. A load fixes the
 * order of the groups, starts every provider of the scope and builds the list at once; each later
 * answer queues another build from whatever the providers hold by then. A shared token marks the
 * current load: callbacks hold it weakly, so cancelling, resetting, loading again or destroying
 * the controller makes their answers void. Each build replaces the rows before it tells the
 * delegate and the completion handler.
 */
#include "VLSearchAutocompleteItemController.h"

#include "Assert.h"
#include "MainQueue.h"

#include <QCoreApplication>

VLSearchAutocompleteItemController::VLSearchAutocompleteItemController() = default;

VLSearchAutocompleteItemController::~VLSearchAutocompleteItemController()
{
    // The providers belong to the configuration and may outlive this one.
    for (VLAutocompleteItemController* provider : providersOfScope())
        provider->cancel();
}

void VLSearchAutocompleteItemController::setActiveSearchScopeConfiguration(
    std::shared_ptr<VLSearchScopeConfiguration> configuration)
{
    if (configuration == m_activeConfiguration)
        return;
    // Must come before the swap, because cancelling walks the providers of the configuration still
    // set. It also drops the load token, so no queued build runs with the old filters and the new
    // configuration.
    cancel();
    m_activeConfiguration = std::move(configuration);
}

QList<VLAutocompleteItemController*> VLSearchAutocompleteItemController::providersOfScope() const
{
    QList<VLAutocompleteItemController*> providers;
    if (!m_activeConfiguration)
        return providers;
    for (const VLSearchScopeFilter& filter : m_activeConfiguration->searchScope().filters())
        if (VLAutocompleteItemController* provider =
                m_activeConfiguration->autocompleteItemControllerForFilter(filter))
            providers.append(provider);
    return providers;
}

void VLSearchAutocompleteItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    cancel();
    load();
}

void VLSearchAutocompleteItemController::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    // Cancelling leaves the completion handler in place. The handler stays after its first call
    // too: it runs on every build, hence possibly several times for one reload, until it is
    // replaced or reset.
    cancel();
    m_completionHandler = std::move(completionHandler);
    load();
}

void VLSearchAutocompleteItemController::cancel()
{
    // Dropped before the providers are cancelled, so that an answer given during their cancelling
    // is already void.
    m_loadToken.reset();
    m_reloadingControllers.clear();
    for (VLAutocompleteItemController* provider : providersOfScope())
        provider->cancel();
}

void VLSearchAutocompleteItemController::reset()
{
    // Unlike cancelling, this also forgets the handler and the rows, and it tells the delegate
    // nothing. The search pattern, configuration and active filter are kept.
    m_completionHandler = nullptr;
    m_items.clear();
    m_loadToken.reset();
    m_reloadingControllers.clear();
    for (VLAutocompleteItemController* provider : providersOfScope())
        provider->reset();
}

void VLSearchAutocompleteItemController::performRemoteSearches()
{
    for (VLAutocompleteItemController* provider : providersOfScope())
        provider->performRemoteSearches();
}

void VLSearchAutocompleteItemController::load()
{
    // Without a configuration the filter list stays empty, so the build makes no rows and never
    // touches the missing configuration, yet still reports the empty list.
    m_orderedFilters.clear();
    if (!m_activeConfiguration) {
        buildItems();
        return;
    }
    const VLSearchScope& scope = m_activeConfiguration->searchScope();
    // The active filter is looked up by name in the current scope; one that the scope lacks gets
    // no group.
    if (m_activeFilter)
        if (const auto active = scope.filterWithName(m_activeFilter->name()))
            m_orderedFilters.append(*active);
    for (const VLSearchScopeFilter& filter :
         m_activeConfiguration->orderedSearchScopeFiltersForSearchString(m_searchPattern))
        if (!m_activeFilter || filter.name() != m_activeFilter->name())
            m_orderedFilters.append(filter);

    // The member holds the only lasting strong reference, once this function returns. Assigning a
    // new token ends the previous load.
    auto token = std::make_shared<int>(0);
    m_loadToken = token;
    const std::weak_ptr<int> load = token;
    m_isStarting = true;
    // Every filter of the scope is loaded, even one that the order for this text leaves out.
    for (const VLSearchScopeFilter& filter : scope.filters()) {
        VLAutocompleteItemController* provider =
            m_activeConfiguration->autocompleteItemControllerForFilter(filter);
        if (!provider)
            continue;
        provider->setDelegate(nullptr);
        provider->setSearchPattern(m_searchPattern);
        m_reloadingControllers.append(provider);
        provider->reloadWithCompletionHandler([this, provider, load](const QList<VLAutocompleteItemPtr>&) {
            // Tested before any member is used, since the token also dies with the controller.
            if (load.expired())
                return;
            m_reloadingControllers.removeAll(provider);
            // Providers that answer within the reload are built once, at its end.
            if (!m_isStarting)
                MainQueue::async([this, load] {
                    // Tested again because a newer load, or the end of the controller, may come
                    // between queueing and running.
                    if (!load.expired())
                        buildItems();
                });
        });
    }
    m_isStarting = false;
    // Providers still loading show the rows they hold from before until they finish.
    buildItems();
}

void VLSearchAutocompleteItemController::buildItems()
{
    VL_ASSERT_MAIN_THREAD();
    QList<VLAutocompleteItemPtr> items;
    for (const VLSearchScopeFilter& filter : std::as_const(m_orderedFilters)) {
        VLAutocompleteItemController* provider =
            m_activeConfiguration->autocompleteItemControllerForFilter(filter);
        // A filter without a provider is left out only when it stands alone; among several it
        // still gets its heading and its "contains" row.
        if (!provider && m_orderedFilters.size() < 2)
            continue;
        if (!items.isEmpty())
            items.append(VLAutocompleteItem::separatorItem());
        items.append(VLAutocompleteItem::groupItemWithTitle(filter.pluralizedDisplayName()));
        // With two filters, the first offering 12 rows and the second having no provider, the list
        // is a heading, 8 rows and a "contains" row, a separator, then a heading and a "contains"
        // row: 13 in all.
        if (provider)
            items.append(provider->items().mid(0, MaximumItemsPerFilter));
        // Both values go into one call of arg, so a "%1" typed by the user is not taken for a
        // placeholder.
        auto contains = VLAutocompleteItem::suggestionItemWithTitle(
            QCoreApplication::translate("VLSearchAutocompleteItemController", "%1 contains: %2")
                .arg(filter.displayName(), m_searchPattern),
            m_searchPattern);
        // The search text is the same in every group, so the filter's name is what tells these
        // rows apart.
        contains->setSourceFilterName(filter.name());
        items.append(std::move(contains));
    }
    // Stored before anyone is told, so a delegate that asks for the items gets the new ones.
    m_items = items;
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
    if (m_completionHandler)
        m_completionHandler(m_items);
}
