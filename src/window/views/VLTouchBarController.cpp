/*
 * Makes the bar and its items on demand, with a subclass supplying the content through the virtual
 * methods. The controller owns its items, whether itemForIdentifier() made them or
 * addTouchBarItem() was handed them.
 */
#include "VLTouchBarController.h"

#include "Assert.h"
#include "VLTouchBarItem.h"

VLTouchBarController::~VLTouchBarController()
{
    qDeleteAll(m_items);
}

const VLTouchBar& VLTouchBarController::touchBar()
{
    if (!m_touchBar) {
        m_touchBar.emplace();
        configureTouchBar(*m_touchBar);
    }
    return *m_touchBar;
}

void VLTouchBarController::configureTouchBar(VLTouchBar& touchBar)
{
    touchBar.defaultItemIdentifiers = defaultItemIdentifiers();
    touchBar.customizationIdentifier = customizationIdentifier();
    touchBar.customizationRequiredItemIdentifiers = customizationRequiredItemIdentifiers();
    touchBar.customizationAllowedItemIdentifiers = customizationAllowedItemIdentifiers();
}

VLTouchBarItem* VLTouchBarController::itemForIdentifier(const QString& identifier)
{
    for (VLTouchBarItem* item : m_items) {
        if (item->identifier() == identifier)
            return item;
    }
    VLTouchBarItem* item = makeItemForIdentifier(identifier);
    if (item)
        addTouchBarItem(item);
    return item;
}

void VLTouchBarController::addTouchBarItem(VLTouchBarItem* item)
{
    VL_PARAMETER_ASSERT(item, "item");
    // An item entered twice would be deleted twice by qDeleteAll().
    if (item && !m_items.contains(item))
        m_items.append(item);
}

void VLTouchBarController::validateTouchBarItems()
{
    for (VLTouchBarItem* item : m_items)
        item->validate();
}

void VLTouchBarController::invalidateTouchBar()
{
    if (!m_delegate)
        return;
    // Bar and items go before the delegate is told, because a strip rebuilds inside that call and
    // would otherwise be given the old ones again.
    qDeleteAll(m_items);
    m_items.clear();
    m_touchBar.reset();
    m_delegate->touchBarControllerDidInvalidateTouchBar(*this);
}
