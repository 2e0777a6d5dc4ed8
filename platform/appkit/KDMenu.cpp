/*
 * Builds menus whose items pass themselves to a handler, and asks one validator, shared with the
 * submenus, which items to enable whenever a menu is about to show.
 */
#include "KDMenu.h"

KDMenu::KDMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent)
{
    connect(this, &QMenu::aboutToShow, this, &KDMenu::validateItems);
}

void KDMenu::setValidator(KDMenuItemValidating* validator)
{
    m_validator = validator;
    // The search reaches nested submenus at every depth; one added later copies the validator in
    // addSubmenu.
    for (KDMenu* submenu : findChildren<KDMenu*>())
        submenu->m_validator = validator;
}

QAction* KDMenu::addItem(const QString& title, Handler handler, const QVariant& representedObject)
{
    QAction* item = addAction(title);
    item->setData(representedObject);
    if (handler)
        connect(item, &QAction::triggered, item, [item, handler = std::move(handler)] { handler(item); });
    return item;
}

KDMenu* KDMenu::addSubmenu(const QString& title)
{
    auto* submenu = new KDMenu(title, this);
    submenu->m_validator = m_validator;
    addMenu(submenu);
    return submenu;
}

void KDMenu::validateItems()
{
    for (QAction* item : actions()) {
        // An item that opens a submenu keeps its state here, since a KDMenu validates its own
        // items when it shows.
        if (item->isSeparator() || item->menu())
            continue;
        item->setEnabled(!m_validator || m_validator->validateMenuItem(item));
    }
}

// "R&D" becomes "R&&D", which a menu draws as "R&D".
QString KDMenuItemTitle(const QString& text)
{
    // A tab starts an item's shortcut column: the rest of a file name would show there, apart.
    return QString(text)
        .replace(QLatin1Char('&'), QStringLiteral("&&"))
        .replace(QLatin1Char('\t'), QLatin1Char(' '));
}
