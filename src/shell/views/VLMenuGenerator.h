#pragma once

#include "Error.h"
#include "KDOwnedWidget.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QObject>
#include <functional>

// Base of the generators of context and pop-up menus: a subclass knows its inputs and adds one item
// per command in makeMenuItems, each with its action and, as represented object, what the command
// acts on. Owners set the inputs, call update (or reloadWithCompletionHandler), then use menu or
// menuItems. The generator owns its items and its menu.
class VLMenuGenerator : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(QAction* sender)>;
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    VLMenuGenerator();
    ~VLMenuGenerator() override;

    // Made on first use and filled from the items.
    QMenu* menu();
    QList<QAction*> menuItems() const { return m_managedMenuItems; }

    // Replaces the menu's items with the listed ones; nothing before the menu is made.
    void updateMenu();
    void update();
    // Generators that load in the background call the handler each time their items are ready,
    // after the menu was refreshed; the others never call it.
    void reloadWithCompletionHandler(CompletionHandler completionHandler);
    void removeAllMenuItems();

protected:
    virtual void makeMenuItems();
    const CompletionHandler& completionHandler() const { return m_completionHandler; }

    QAction* addMenuItemWithTitle(const QString& title, Action action = {},
                                  const QVariant& representedObject = {});
    void addSeparatorMenuItem();
    void addMenuItem(QAction* menuItem);
    void addMenuItems(const QList<QAction*>& menuItems);
    // A separator goes first unless the list is still empty.
    void appendMenuItemWithSeparator(QAction* menuItem);
    void appendMenuItemsWithSeparator(const QList<QAction*>& menuItems);
    void removeMenuItem(QAction* menuItem);
    void removeMenuItemAtIndex(int index);
    // A separator item owned by this generator, not yet listed.
    QAction* makeSeparatorMenuItem();

private:
    void discardMenuItems(const QList<QAction*>& menuItems);

    CompletionHandler m_completionHandler;
    QList<QAction*> m_managedMenuItems;
    std::unique_ptr<KDOwnedWidget<QMenu>> m_menu;
};
