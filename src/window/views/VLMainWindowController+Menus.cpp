#include "VLMainWindowController.h"

#include "Assert.h"
#include "KDResponderChain.h"
#include "VLFocusedWidgetEditing.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <optional>
#include <tuple>

namespace {

// The rank of a menu bar item's menu, on the item.
constexpr char MenuRankProperty[] = "VLMenuRank";
// The rank of a shared menu's item, on the item.
constexpr char MenuItemRankProperty[] = "VLMenuItemRank";
// Set on the items that send their command along the responder chain.
constexpr char MenuItemIsCommandProperty[] = "VLMenuItemIsCommand";
// The editing command of Edit ▸ Cut, Copy, Paste and Select All, on the item.
constexpr char EditingCommandProperty[] = "VLEditingCommand";

constexpr int MenuItemRanksPerGroup = 100;

QList<VLMainWindowController::MenuBarExtender>& menuBarExtenders()
{
    static QList<VLMainWindowController::MenuBarExtender> extenders;
    return extenders;
}

// A separator between two neighbours of different groups, and nowhere else: an area that adds
// nothing leaves no empty group behind.
void arrangeSeparators(QMenu& menu)
{
    for (QAction* item : menu.actions())
        if (item->isSeparator())
            delete item;
    std::optional<int> previousGroup;
    for (QAction* item : menu.actions()) {
        const int group = item->property(MenuItemRankProperty).toInt() / MenuItemRanksPerGroup;
        if (previousGroup && group != *previousGroup)
            menu.insertSeparator(item);
        previousGroup = group;
    }
}

// The editing command of an Edit menu item, when the focused widget takes it itself.
std::optional<VLFocusedWidgetEditing::Command> editingCommand(const QAction* item, const QWidget* focus)
{
    const QVariant command = item->property(EditingCommandProperty);
    if (!command.isValid())
        return std::nullopt;
    const auto editing = VLFocusedWidgetEditing::Command(command.toInt());
    return VLFocusedWidgetEditing::takesCommand(editing, focus) ? std::optional(editing) : std::nullopt;
}

} // namespace

void VLMainWindowController::addMenuBarExtender(MenuBarExtender extender)
{
    menuBarExtenders().append(std::move(extender));
}

QMenu* VLMainWindowController::addMenu(MenuRank rank, const QString& title)
{
    QMenuBar* menuBar = mainWindow()->menuBar();
    auto* menu = new QMenu(title, menuBar);
    menu->menuAction()->setProperty(MenuRankProperty, int(rank));
    QAction* before = nullptr;
    for (QAction* action : menuBar->actions()) {
        const QVariant actionRank = action->property(MenuRankProperty);
        if (actionRank.isValid() && actionRank.toInt() > int(rank)) {
            before = action;
            break;
        }
    }
    menuBar->insertMenu(before, menu);
    return menu;
}

QMenu* VLMainWindowController::sharedMenu(MenuRank rank)
{
    if (const auto made = m_sharedMenus.find(rank); made != m_sharedMenus.end() && made->second)
        return made->second;
    QString title;
    QString name;
    switch (rank) {
    case MenuRank::File:
        title = tr("&File");
        name = QStringLiteral("fileMenu");
        break;
    case MenuRank::Edit:
        title = tr("&Edit");
        name = QStringLiteral("editMenu");
        break;
    case MenuRank::View:
        title = tr("&View");
        name = QStringLiteral("viewMenu");
        break;
    case MenuRank::Window:
        title = tr("&Window");
        name = QStringLiteral("windowMenu");
        break;
    default:
        VL_ASSERT(false, QStringLiteral("Only the File, Edit, View and Window menus are shared."));
        return nullptr;
    }
    QMenu* menu = addMenu(rank, title);
    menu->setObjectName(name);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { validateMenuItems(menu); });
    m_sharedMenus[rank] = menu;
    return menu;
}

void VLMainWindowController::insertMenuItem(MenuRank menuRank, MenuItemRank itemRank, QAction* item)
{
    QMenu* menu = sharedMenu(menuRank);
    if (!menu)
        return;
    // The areas' items come one after another as the menu bar is made: they go in together at its
    // end, the menu put in order once rather than once per item.
    if (m_isConfiguringMenuBar) {
        m_menuItemsToInsert[menuRank].append({int(itemRank), item});
        return;
    }
    item->setProperty(MenuItemRankProperty, int(itemRank));
    QAction* before = nullptr;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->property(MenuItemRankProperty).toInt() > int(itemRank)) {
            before = action;
            break;
        }
    }
    menu->insertAction(before, item);
    arrangeSeparators(*menu);
}

void VLMainWindowController::insertWaitingMenuItems()
{
    for (const auto& [menuRank, waiting] : m_menuItemsToInsert) {
        QMenu* menu = sharedMenu(menuRank);
        QList<std::pair<int, QAction*>> items;
        for (QAction* item : menu->actions())
            if (!item->isSeparator())
                items.append({item->property(MenuItemRankProperty).toInt(), item});
        for (const auto& [rank, item] : waiting) {
            if (!item)
                continue;
            item->setProperty(MenuItemRankProperty, rank);
            items.append({rank, item});
        }
        // Stable: the items of one rank stay in the order they came in, as when inserted one by one.
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& left, const auto& right) { return left.first < right.first; });
        // An item already in the menu moves to its end.
        for (const auto& [rank, item] : items)
            menu->addAction(item);
        arrangeSeparators(*menu);
    }
    m_menuItemsToInsert.clear();
}

QAction* VLMainWindowController::addMenuItem(MenuRank menuRank, MenuItemRank itemRank, const QString& title)
{
    auto* item = new QAction(title, sharedMenu(menuRank));
    insertMenuItem(menuRank, itemRank, item);
    return item;
}

QAction* VLMainWindowController::addCommandMenuItem(MenuRank menuRank, MenuItemRank itemRank,
                                                    const QString& title, const QString& action,
                                                    const QKeySequence& keys)
{
    QAction* item = addMenuItem(menuRank, itemRank, title);
    item->setObjectName(action);
    item->setShortcut(keys);
    item->setProperty(MenuItemIsCommandProperty, true);
    connect(item, &QAction::triggered, this, [this, item] {
        QWidget* focus = KDResponderChain::focusedWidget(window());
        if (const auto command = editingCommand(item, focus))
            VLFocusedWidgetEditing::perform(*command, focus);
        else
            KDResponderChain::sendAction(item->objectName(), item, window());
    });
    return item;
}

QMenu* VLMainWindowController::addSubmenu(MenuRank menuRank, MenuItemRank itemRank, const QString& title)
{
    auto* submenu = new QMenu(title, sharedMenu(menuRank));
    insertMenuItem(menuRank, itemRank, submenu->menuAction());
    return submenu;
}

void VLMainWindowController::removeMenuItems(MenuRank menuRank, MenuItemRank itemRank)
{
    QMenu* menu = sharedMenu(menuRank);
    if (!menu)
        return;
    for (QAction* item : menu->actions())
        if (!item->isSeparator() && item->property(MenuItemRankProperty).toInt() == int(itemRank))
            delete item;
    arrangeSeparators(*menu);
}

void VLMainWindowController::configureMenuBar()
{
    m_isConfiguringMenuBar = true;
    addCommandMenuItem(MenuRank::Edit, MenuItemRank::Undo, tr("Undo"), QStringLiteral("undo:"),
                       QKeySequence::Undo);
    addCommandMenuItem(MenuRank::Edit, MenuItemRank::Redo, tr("Redo"), QStringLiteral("redo:"),
                       QKeySequence::Redo);
    // The keys belong to the focused view (text fields, diffs, lists copy what they hold): the items
    // only show them, and act on a text field or list themselves, else for the view that answers
    // their command ("copy:" of the History list).
    using Editing = VLFocusedWidgetEditing::Command;
    for (const auto& [rank, title, action, command, keys] :
         {std::tuple{MenuItemRank::Cut, tr("Cut"), "cut:", Editing::Cut, QKeySequence::Cut},
          std::tuple{MenuItemRank::Copy, tr("Copy"), "copy:", Editing::Copy, QKeySequence::Copy},
          std::tuple{MenuItemRank::Paste, tr("Paste"), "paste:", Editing::Paste, QKeySequence::Paste},
          std::tuple{MenuItemRank::SelectAll, tr("Select All"), "selectAll:", Editing::SelectAll,
                     QKeySequence::SelectAll}}) {
        QAction* item = addCommandMenuItem(MenuRank::Edit, rank, title, QString::fromLatin1(action), keys);
        item->setShortcutContext(Qt::WidgetShortcut);
        item->setProperty(EditingCommandProperty, int(command));
    }
    addCommandMenuItem(MenuRank::Edit, MenuItemRank::Find, tr("Find"), QStringLiteral("findInContext:"),
                       QKeySequence::Find);
    // The window's own shortcuts take the keys, enabled or not when the menu was last opened: the
    // items only show them.
    for (const auto& [rank, title, action, keys] :
         {std::tuple{MenuItemRank::Back, tr("Back"), "navigateBack:", QKeySequence::Back},
          std::tuple{MenuItemRank::Forward, tr("Forward"), "navigateForward:", QKeySequence::Forward}})
        addCommandMenuItem(MenuRank::View, rank, title, QString::fromLatin1(action), keys)
            ->setShortcutContext(Qt::WidgetShortcut);
    // Find is answered by the view with the focus, so its shortcut follows the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == window())
            validateMenuItems(sharedMenu(MenuRank::Edit));
    });
    for (const MenuBarExtender& extender : menuBarExtenders())
        extender(*this);
    m_isConfiguringMenuBar = false;
    insertWaitingMenuItems();
}

void VLMainWindowController::validateMenuItems(QMenu* menu)
{
    const QWidget* focus = KDResponderChain::focusedWidget(window());
    for (QAction* item : menu->actions()) {
        if (const auto command = editingCommand(item, focus))
            item->setEnabled(VLFocusedWidgetEditing::canPerform(*command, focus));
        else if (item->property(MenuItemIsCommandProperty).toBool())
            item->setEnabled(KDResponderChain::validateItem(item, window()));
    }
}
