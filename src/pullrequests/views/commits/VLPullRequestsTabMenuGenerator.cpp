/*
 * Builds menu items whose trigger hands a command name and the triggering action to one performer
 * callback, so the receiver can pick the handler by name.
 */
#include "VLPullRequestsTabMenuGenerator.h"

VLPullRequestsTabMenuGenerator::VLPullRequestsTabMenuGenerator(Performer performer)
    : m_performer(std::move(performer))
{
}

QAction* VLPullRequestsTabMenuGenerator::addCommandItem(const QString& title, const char* command,
                                                        const QVariant& representedObject)
{
    const QString name = QString::fromLatin1(command);
    // The lambda holds its own copy of the name because it runs after this call has returned.
    QAction* item = addMenuItemWithTitle(title, [this, name](QAction* sender) { m_performer(name, sender); },
                                         representedObject);
    item->setObjectName(name);
    return item;
}
