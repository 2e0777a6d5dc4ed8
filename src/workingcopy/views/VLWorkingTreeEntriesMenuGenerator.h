#pragma once

#include "VLGitWorkingTreeEntry.h"
#include "VLMenuGenerator.h"

// Base of the generators of the working tree's entry menus: each command item is named by its
// action ("stageItems:"), carries the entries as its represented object and, when chosen, goes to
// the sender the owner gave (the responder chain of the file list), which also enables it.
class VLWorkingTreeEntriesMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    const QList<VLGitWorkingTreeEntry>& workingTreeEntries() const { return m_workingTreeEntries; }
    void setWorkingTreeEntries(const QList<VLGitWorkingTreeEntry>& entries) { m_workingTreeEntries = entries; }
    const Action& actionSender() const { return m_actionSender; }
    void setActionSender(Action sender) { m_actionSender = std::move(sender); }

protected:
    QAction* addCommandWithTitle(const QString& title, const QString& action);
    // A new generator of the class for the same entries and sender, updated, its menu under an item
    // with the title and no action.
    template <class Generator>
    QAction* addSubmenuItemWithTitle(const QString& title);
    // The first entry's file name, or empty.
    QString firstFileName() const;

private:
    QList<VLGitWorkingTreeEntry> m_workingTreeEntries;
    Action m_actionSender;
};

template <class Generator>
QAction* VLWorkingTreeEntriesMenuGenerator::addSubmenuItemWithTitle(const QString& title)
{
    auto* generator = new Generator;
    generator->setParent(this);
    generator->setWorkingTreeEntries(m_workingTreeEntries);
    generator->setActionSender(m_actionSender);
    generator->update();
    QAction* item = addMenuItemWithTitle(title);
    item->setMenu(generator->menu());
    // The submenu's generator goes with the item it hangs under.
    connect(item, &QObject::destroyed, generator, &QObject::deleteLater);
    return item;
}
