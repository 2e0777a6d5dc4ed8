#include "VLResponderMenuGenerator.h"

#include "KDResponderChain.h"

namespace {
constexpr char AlternateProperty[] = "VLIsAlternateMenuItem";
} // namespace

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

void VLResponderMenuGenerator::makeAlternate(QAction* item)
{
    item->setProperty(AlternateProperty, true);
    item->setVisible(false);
}

void VLResponderMenuGenerator::validateMenuItems()
{
    for (QAction* item : menuItems()) {
        if (!item->isSeparator())
            item->setEnabled(m_window && KDResponderChain::validateItem(item, m_window));
    }
}

void VLResponderMenuGenerator::showAlternates(bool showsAlternates)
{
    const QList<QAction*> items = menuItems();
    for (qsizetype index = 1; index < items.size(); ++index) {
        if (items[index]->property(AlternateProperty).toBool()) {
            items[index]->setVisible(showsAlternates);
            items[index - 1]->setVisible(!showsAlternates);
        }
    }
}
