/*
 * Keeps a list of actions filled by a subclass and mirrors it into a menu created on first
 * request. A reload stores the completion handler, discards the old items, lets makeMenuItems fill
 * the emptied list and refreshes the menu. The adding helpers change only the list, so items added
 * outside a reload reach the menu at the next updateMenu.
 */
#include "VLMenuGenerator.h"

#include "Assert.h"
#include "KDMenu.h"
#include "VLMenuTitle.h"
#include "VLSingleLineText.h"

#include <QPointer>

VLMenuGenerator::VLMenuGenerator() = default;

VLMenuGenerator::~VLMenuGenerator() = default;

QMenu* VLMenuGenerator::menu()
{
    if (!m_menu) {
        m_menu = std::make_unique<KDOwnedWidget<QMenu>>(new QMenu);
        m_menu->get()->setToolTipsVisible(true);
        updateMenu();
    }
    return m_menu->get();
}

void VLMenuGenerator::updateMenu()
{
    if (!m_menu || !*m_menu)
        return;
    QMenu* menu = m_menu->get();
    // removeAction only detaches an item, whereas QMenu::clear would also delete actions the menu
    // owns. The loop runs over the copy that actions() returns, so removing meanwhile does not
    // disturb it.
    for (QAction* item : menu->actions())
        menu->removeAction(item);
    menu->addActions(m_managedMenuItems);
}

void VLMenuGenerator::update()
{
    reloadWithCompletionHandler({});
}

void VLMenuGenerator::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    QPointer<VLMenuGenerator> generator(this);
    // Set before makeMenuItems runs, so a subclass can already use it there. A background load may
    // finish after the generator is destroyed; the guard then skips the refresh, but the caller's
    // handler still runs.
    m_completionHandler = [generator,
                           completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        if (generator)
            generator->updateMenu();
        if (completionHandler)
            completionHandler(error);
    };
    // The list is emptied before it is refilled, so the append helpers see no old items and put no
    // separator first.
    discardMenuItems(std::exchange(m_managedMenuItems, {}));
    makeMenuItems();
    updateMenu();
}

void VLMenuGenerator::removeAllMenuItems()
{
    // Detached at once because deletion happens later, and items with another parent are not
    // deleted at all; either would otherwise stay visible.
    if (m_menu && *m_menu)
        for (QAction* item : m_menu->get()->actions())
            m_menu->get()->removeAction(item);
    discardMenuItems(std::exchange(m_managedMenuItems, {}));
}

void VLMenuGenerator::makeMenuItems()
{
    VL_ABSTRACT_METHOD("makeMenuItems");
}

QAction* VLMenuGenerator::addMenuItemWithTitle(const QString& title, Action action,
                                               const QVariant& representedObject)
{
    // Titles name branches, files, people and applications, whose '&' is text, not a shortcut mark,
    // and whose control characters read as in the rows that list them.
    // A long one is cut in its middle, whole in its tool tip.
    const QString shown = VLMenuTitle::fromText(title);
    auto* item = new QAction(KDMenuItemTitle(shown), this);
    if (const QString line = VLSingleLineText::fromText(title); shown != line)
        item->setToolTip(line);
    // With the item as context, the connection ends when the item is destroyed. Without an action
    // the item stays enabled but triggers nothing here.
    if (action)
        connect(item, &QAction::triggered, item, [item, action = std::move(action)] { action(item); });
    if (representedObject.isValid())
        item->setData(representedObject);
    addMenuItem(item);
    return item;
}

QAction* VLMenuGenerator::makeSeparatorMenuItem()
{
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    return separator;
}

void VLMenuGenerator::addSeparatorMenuItem()
{
    addMenuItem(makeSeparatorMenuItem());
}

void VLMenuGenerator::addMenuItem(QAction* menuItem)
{
    VL_PARAMETER_ASSERT(menuItem, "menuItem");
    if (menuItem)
        m_managedMenuItems.append(menuItem);
}

void VLMenuGenerator::addMenuItems(const QList<QAction*>& menuItems)
{
    for (QAction* item : menuItems)
        addMenuItem(item);
}

void VLMenuGenerator::appendMenuItemWithSeparator(QAction* menuItem)
{
    VL_PARAMETER_ASSERT(menuItem, "menuItem");
    if (!menuItem)
        return;
    // Appending B to a list of A gives A, separator, B; appending it to an empty list gives just
    // B.
    if (!m_managedMenuItems.isEmpty())
        addSeparatorMenuItem();
    addMenuItem(menuItem);
}

void VLMenuGenerator::appendMenuItemsWithSeparator(const QList<QAction*>& menuItems)
{
    if (menuItems.isEmpty())
        return;
    // The group gets one separator in front, none between its items.
    if (!m_managedMenuItems.isEmpty())
        addSeparatorMenuItem();
    addMenuItems(menuItems);
}

void VLMenuGenerator::removeMenuItem(QAction* menuItem)
{
    // An item that is not listed is left untouched, even if this generator is its parent.
    if (m_managedMenuItems.removeOne(menuItem))
        discardMenuItems({menuItem});
}

void VLMenuGenerator::removeMenuItemAtIndex(int index)
{
    VL_PARAMETER_ASSERT(index >= 0 && index < m_managedMenuItems.size(), "index");
    if (index >= 0 && index < m_managedMenuItems.size())
        discardMenuItems({m_managedMenuItems.takeAt(index)});
}

// Deletes only the items parented to this generator; others merely leave the list and stay with
// their owner.
void VLMenuGenerator::discardMenuItems(const QList<QAction*>& menuItems)
{
    // Later, since an item's own action may be what rebuilds the menu.
    for (QAction* item : menuItems)
        if (item->parent() == this)
            item->deleteLater();
}
