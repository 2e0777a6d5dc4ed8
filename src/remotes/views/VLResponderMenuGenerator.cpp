#include "VLResponderMenuGenerator.h"

#include "KDResponderChain.h"

VLResponderMenuGenerator::VLResponderMenuGenerator(QWidget* window)
    : m_window(window)
{
}

QAction* VLResponderMenuGenerator::addCommand(const QString& title, const QString& action,
                                              const QVariant& representedObject)
{
    QAction* item = addMenuItemWithTitle(
        title,
        [this](QAction* sender) {
            if (m_window)
                KDResponderChain::sendAction(sender->objectName(), sender, m_window);
        },
        representedObject);
    item->setObjectName(action);
    return item;
}

void VLResponderMenuGenerator::validateMenuItems()
{
    for (QAction* item : menuItems()) {
        if (!item->isSeparator())
            item->setEnabled(m_window && KDResponderChain::validateItem(item, m_window));
    }
}
