/*
 * Builds the command items that the entry menus share, tying each to its action name, the entries
 * and one common sender.
 */
#include "VLWorkingTreeEntriesMenuGenerator.h"

#include "VLWorkingTreeMenuItemValues.h"

QAction* VLWorkingTreeEntriesMenuGenerator::addCommandWithTitle(const QString& title, const QString& action)
{
    QAction* item = addMenuItemWithTitle(
        title,
        [this](QAction* sender) {
            // Read when the item is chosen, so a sender set after the item was made still applies.
            if (m_actionSender)
                m_actionSender(sender);
        },
        VLWorkingTreeMenuItemValues::valueWithWorkingTreeEntries(m_workingTreeEntries));
    item->setObjectName(action);
    return item;
}

QString VLWorkingTreeEntriesMenuGenerator::firstFileName() const
{
    return m_workingTreeEntries.isEmpty() ? QString() : m_workingTreeEntries.first().fileName();
}
