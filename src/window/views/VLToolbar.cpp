/*
 * Lays out a toolbar from a list of identifiers, asking a callback for the object behind each and
 * placing it as one action, a group's several actions or an embedded widget. setItems() rebuilds
 * the bar and records the items placed; validation and the switch between default and alternate
 * commands then walk that record. Items belong to the caller and come back at later rebuilds, so
 * the bar only adds and removes them.
 */
#include "VLToolbar.h"

#include "KDResponderChain.h"
#include "VLToolbarItem.h"
#include "VLToolbarItemGroup.h"

#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

VLToolbar::VLToolbar(const QString& identifier, QWidget* parent)
    : QToolBar(parent)
    , m_identifier(identifier)
{
    setObjectName(identifier);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(20, 20));
}

void VLToolbar::setItems(const QStringList& itemIdentifiers,
                         const std::function<QObject*(const QString&)>& itemForIdentifier)
{
    clear();
    m_items.clear();
    m_itemIdentifiers.clear();
    for (const QString& identifier : itemIdentifiers) {
        if (identifier == QLatin1String(VLToolbarFlexibleSpaceItemIdentifier)) {
            auto* spacer = new QWidget(this);
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            addWidget(spacer);
        } else if (identifier == QLatin1String(VLToolbarSpaceItemIdentifier)) {
            auto* spacer = new QWidget(this);
            spacer->setFixedWidth(12);
            addWidget(spacer);
        } else if (identifier == QLatin1String(VLToolbarSidebarTrackingSeparatorItemIdentifier)) {
            addSeparator();
        } else if (QObject* object = itemForIdentifier(identifier)) {
            // The callback returns a plain QObject, and its real type decides how it is placed; a
            // group is spread into its subitems.
            if (auto* group = qobject_cast<VLToolbarItemGroup*>(object)) {
                for (VLToolbarItem* item : group->subitems())
                    addItem(item);
            } else if (auto* item = qobject_cast<VLToolbarItem*>(object)) {
                addItem(item);
            } else if (auto* widget = qobject_cast<QWidget*>(object)) {
                addItemWidget(widget);
            }
        } else {
            // A null result lands here, so the identifier is missing from itemIdentifiers() too.
            continue;
        }
        m_itemIdentifiers.append(identifier);
    }
    // A rebuild can bring in items the last validation did not see.
    if (m_validationEnabled)
        validateVisibleItems();
}

void VLToolbar::addItem(VLToolbarItem* item)
{
    addAction(item);
    m_items.append(item);
    // The button exists only once addAction() has run, so it is looked up afterwards.
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(item))) {
        button->setObjectName(item->itemIdentifier());
        if (item->menu())
            button->setPopupMode(QToolButton::InstantPopup);
    }
}

void VLToolbar::addItemWidget(QWidget* widget)
{
    // The lookup inserts a null pointer for a new widget, and the reference lets the new action be
    // stored in place.
    QPointer<QWidgetAction>& action = m_widgetActions[widget];
    if (!action) {
        action = new QWidgetAction(this);
        // This hands the widget to the action, a child of the toolbar, so the widget is deleted
        // with the toolbar.
        action->setDefaultWidget(widget);
    }
    // A released widget is hidden, and an action made for a hidden widget starts invisible: the
    // toolbar would then leave the widget out of its layout.
    action->setVisible(true);
    addAction(action);
}

QList<VLToolbarItem*> VLToolbar::visibleItems() const
{
    return m_items;
}

QWidget* VLToolbar::widgetForItem(VLToolbarItem* item) const
{
    return widgetForAction(item);
}

void VLToolbar::enableValidation()
{
    m_validationEnabled = true;
}

void VLToolbar::disableValidation()
{
    m_validationEnabled = false;
}

void VLToolbar::validateVisibleItems()
{
    if (!m_validationEnabled)
        return;
    for (VLToolbarItem* item : m_items) {
        // An item with a menu of its own is enabled by its controller.
        if (!item->menu())
            item->setEnabled(KDResponderChain::validateItem(item, window()));
    }
}

void VLToolbar::showAlternateItems(bool iconOnlyToolTips)
{
    for (VLToolbarItem* item : m_items)
        item->showAlternateAction(true, iconOnlyToolTips);
    // The switch can change the command an item sends, so whether the chain allows it is asked
    // again.
    validateVisibleItems();
}

void VLToolbar::showDefaultItems(bool iconOnlyToolTips)
{
    for (VLToolbarItem* item : m_items)
        item->showAlternateAction(false, iconOnlyToolTips);
    validateVisibleItems();
}
