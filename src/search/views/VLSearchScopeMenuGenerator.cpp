/*
 * Turns the scopes into menu rows from what the setters stored. Checks and enabled states are
 * fixed when the rows are made, while the selection handler is read at the click.
 */
#include "VLSearchScopeMenuGenerator.h"

void VLSearchScopeMenuGenerator::makeMenuItems()
{
    for (const auto& configuration : std::as_const(m_scopeConfigurations)) {
        const VLSearchScope& scope = configuration->searchScope();
        const QList<VLSearchScopeFilter> enabled = m_enabledFiltersBySearchScope.value(scope.identifier());
        addMenuItemWithTitle(scope.name())->setEnabled(false);
        for (const VLSearchScopeFilter& filter : scope.filters()) {
            // The filter is captured by value, since the action is triggered long after the loop's
            // reference is gone.
            QAction* item = addMenuItemWithTitle(QStringLiteral("    %1").arg(filter.displayName()),
                                                 [this, filter](QAction*) {
                                                     if (m_filterSelection)
                                                         m_filterSelection(filter);
                                                 });
            item->setObjectName(filter.name());
            item->setCheckable(true);
            // Without an active filter nothing is checked.
            item->setChecked(m_activeScopeFilter && m_activeScopeFilter->name() == filter.name());
            item->setEnabled(enabled.contains(filter));
        }
        addSeparatorMenuItem();
    }
}
