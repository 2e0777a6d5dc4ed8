/*
 * Builds the context menu for a set of working-tree entries, group by group, with separators
 * between the groups. Plain commands go through addCommandWithTitle to the shared sender, while
 * submenus come from child generators that receive the same entries and sender. "Open With"
 * differs: its generator takes file paths and two actions of its own. Titles follow the number of
 * entries and the first file name as they are when the items are built. One item is an alternate
 * of the item before it, and showAlternates() swaps the two in the built menu.
 */
#include "VLWorkingTreeMenuGenerator.h"

#include "VLOpenFileWithApplicationMenuGenerator.h"
#include "VLWorkingTreeCompareMenuGenerator.h"
#include "VLWorkingTreeExcludesMenuGenerator.h"
#include "VLWorkingTreeIgnoresMenuGenerator.h"
#include "VLWorkingTreeIndexFlagsMenuGenerator.h"
#include "VLWorkingTreeLFSMenuGenerator.h"
#include "VLWorkingTreeMenuItemValues.h"
#include "VLWorkingTreeResolveConflictsMenuGenerator.h"
#include "VLWorkingTreeRestoreConflictsMenuGenerator.h"

namespace {
// Dynamic property that marks an item as the alternate of the item directly before it.
constexpr char AlternateProperty[] = "VLIsAlternateMenuItem";
} // namespace

QString VLWorkingTreeMenuGenerator::quickLookTitle(qsizetype count, const QString& fileName, bool isPanelVisible)
{
    // A visible panel wins over count and name: even with three entries the title is "Close
    // Preview", not "Preview 3 Items".
    if (isPanelVisible)
        return tr("Close Preview");
    return countedTitle(tr("Preview"), count, fileName);
}

// With the verb "Stage", no entries give "Stage", one entry gives “Stage “a.txt””, and three give
// "Stage 3 Items". The file name is used only when the count is one.
QString VLWorkingTreeMenuGenerator::countedTitle(const QString& verb, qsizetype count, const QString& fileName)
{
    if (count == 0)
        return verb;
    if (count == 1)
        return tr("%1 “%2”").arg(verb, fileName);
    return tr("%1 %2 Items").arg(verb).arg(count);
}

// Spells out each title instead of using countedTitle(), because the ellipsis has to follow the
// name or count: "Stash 3 Items…". The quick titles carry no ellipsis.
QString VLWorkingTreeMenuGenerator::stashTitle(qsizetype count, const QString& fileName, bool isQuick)
{
    if (count == 0)
        return isQuick ? tr("Quick Save Stash") : tr("Save Stash…");
    if (count == 1)
        return isQuick ? tr("Quick Stash “%1”").arg(fileName) : tr("Stash “%1”…").arg(fileName);
    return isQuick ? tr("Quick Stash %1 Items").arg(count) : tr("Stash %1 Items…").arg(count);
}

void VLWorkingTreeMenuGenerator::showAlternates(bool showsAlternates)
{
    const QList<QAction*> items = menuItems();
    // Starts at 1 because an alternate is paired with the item at index - 1; the first item has
    // none before it.
    for (qsizetype index = 1; index < items.size(); ++index) {
        if (items[index]->property(AlternateProperty).toBool()) {
            // The pair is always set to opposite states, so exactly one of the two is marked
            // visible, and repeating the call with the same value changes nothing.
            items[index]->setVisible(showsAlternates);
            items[index - 1]->setVisible(!showsAlternates);
        }
    }
}

// The order of the calls is the order in the menu. Each group adds at least one item even without
// entries, so the separators need no conditions.
void VLWorkingTreeMenuGenerator::makeMenuItems()
{
    addOpenMenuItems();
    addSeparatorMenuItem();
    addFileManagerMenuItems();
    addSeparatorMenuItem();
    addStagingMenuItems();
    addSeparatorMenuItem();
    addConflictMenuItems();
    addSeparatorMenuItem();
    addDiscardMenuItems();
    addSeparatorMenuItem();
    addHistoryMenuItems();
    addSeparatorMenuItem();
    addPatternMenuItems();
    addSeparatorMenuItem();
    addSubmenuItemWithTitle<VLWorkingTreeLFSMenuGenerator>(tr("LFS"));
    addSeparatorMenuItem();
    addSubmenuItemWithTitle<VLWorkingTreeCompareMenuGenerator>(tr("Compare"));
}

void VLWorkingTreeMenuGenerator::addOpenMenuItems()
{
    addCommandWithTitle(tr("Open"), QStringLiteral("openItemsWithDefaultApplication:"));
    QAction* openWith = addMenuItemWithTitle(tr("Open With"));
    // Cleared ahead of the early return, so that a rebuild without entries does not leave the
    // pointer on the generator of an earlier build.
    m_appMenuGenerator = nullptr;
    if (workingTreeEntries().isEmpty()) {
        openWith->setEnabled(false);
        return;
    }
    // This item is not made by addCommandWithTitle(), which would have attached the entries, so
    // they are attached here.
    openWith->setData(VLWorkingTreeMenuItemValues::valueWithWorkingTreeEntries(workingTreeEntries()));
    auto* generator = new VLOpenFileWithApplicationMenuGenerator;
    generator->setParent(this);
    QStringList filePaths;
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries())
        filePaths.append(entry.absoluteFilePath());
    // Paths and both actions are set before update(), and the menu is taken only after it, the
    // same order as in addSubmenuItemWithTitle().
    generator->setFilePaths(filePaths);
    generator->setOpenWithApplicationAction(m_openWithApplicationAction);
    generator->setOpenWithOtherApplicationAction(m_openWithOtherApplicationAction);
    generator->update();
    openWith->setMenu(generator->menu());
    // The parent alone would keep the generator until this object is destroyed; the connection
    // releases it together with its item, so rebuilds do not pile up generators.
    connect(openWith, &QObject::destroyed, generator, &QObject::deleteLater);
    m_appMenuGenerator = generator;
}

void VLWorkingTreeMenuGenerator::addFileManagerMenuItems()
{
    const qsizetype count = workingTreeEntries().size();
    addCommandWithTitle(quickLookTitle(count, firstFileName(), m_quickLookPanelVisible),
                        QStringLiteral("openItemsInQuickLook:"));
    addCommandWithTitle(tr("Show in File Manager"), QStringLiteral("openItemsInFinder:"));
    addCommandWithTitle(tr("Open in Terminal"), QStringLiteral("openItemInTerminal:"));
}

// Stage, Unstage and Untrack are all added whatever state the entries are in; choosing which of
// them apply is left to validation.
void VLWorkingTreeMenuGenerator::addStagingMenuItems()
{
    const qsizetype count = workingTreeEntries().size();
    const QString name = firstFileName();
    addCommandWithTitle(countedTitle(tr("Stage"), count, name), QStringLiteral("stageItems:"));
    addCommandWithTitle(countedTitle(tr("Unstage"), count, name), QStringLiteral("unstageItems:"));
    addCommandWithTitle(countedTitle(tr("Untrack"), count, name), QStringLiteral("untrackItems:"));
    addCommandWithTitle(tr("Move to Trash"), QStringLiteral("deleteItems:"));
    addCommandWithTitle(tr("Move…"), QStringLiteral("renameItem:"));
}

void VLWorkingTreeMenuGenerator::addConflictMenuItems()
{
    addSubmenuItemWithTitle<VLWorkingTreeResolveConflictsMenuGenerator>(tr("Resolve Merge Conflicts"));
    addSubmenuItemWithTitle<VLWorkingTreeRestoreConflictsMenuGenerator>(tr("Restore Merge Conflict Versions"));
    addCommandWithTitle(tr("Recreate Merge Conflicts"), QStringLiteral("recreateConflictsForItems:"));
    addCommandWithTitle(tr("Open Merge Tool"), QStringLiteral("openItemInMergeTool:"));
}

void VLWorkingTreeMenuGenerator::addDiscardMenuItems()
{
    const qsizetype count = workingTreeEntries().size();
    const QString name = firstFileName();
    addCommandWithTitle(tr("Discard Local Changes…"), QStringLiteral("discardLocalChangesForItems:"));
    addCommandWithTitle(stashTitle(count, name, false), QStringLiteral("savePartialStash:"));
    // Must stay directly after the "Stash" item. An item inserted between them would become the
    // one showAlternates() hides in its place.
    QAction* quickStash = addCommandWithTitle(stashTitle(count, name, true), QStringLiteral("quickSavePartialStash:"));
    quickStash->setProperty(AlternateProperty, true);
    // Hidden from the start, so a freshly built menu shows the ordinary stash command until
    // showAlternates(true) is called.
    quickStash->setVisible(false);
    addCommandWithTitle(tr("Revert to Revision…"), QStringLiteral("revertItemsToRevision:"));
    addCommandWithTitle(tr("Save Patch…"), QStringLiteral("savePatchForItems:"));
}

void VLWorkingTreeMenuGenerator::addHistoryMenuItems()
{
    // Without an entry there is no name to show; the items are disabled then.
    const QString name = firstFileName();
    // The test is on the name, not the count, so with "a.txt" and "b.txt" the title still names
    // the first: “Show “a.txt””.
    addCommandWithTitle(name.isEmpty() ? tr("Show File") : tr("Show “%1”").arg(name),
                        QStringLiteral("rawFileAtRevision:"));
    addCommandWithTitle(name.isEmpty() ? tr("Show Blame") : tr("Show Blame for “%1”").arg(name),
                        QStringLiteral("blame:"));
    addCommandWithTitle(name.isEmpty() ? tr("Show File History") : tr("Show File History of “%1”").arg(name),
                        QStringLiteral("showFileHistory:"));
}

// The ignore and exclude submenus run the same building code and differ only in what isExclude()
// returns.
void VLWorkingTreeMenuGenerator::addPatternMenuItems()
{
    addSubmenuItemWithTitle<VLWorkingTreeIgnoresMenuGenerator>(tr("Ignore"));
    addSubmenuItemWithTitle<VLWorkingTreeExcludesMenuGenerator>(tr("Exclude"));
    addSubmenuItemWithTitle<VLWorkingTreeIndexFlagsMenuGenerator>(tr("Mark"));
}
