/*
 * Builds the context menu for the chosen entries of a commit's tree and decides which of its items
 * are enabled. makeMenuItems adds the items for the current entries and revision, so both have to
 * be set before the menu is made; validateMenuItems then goes over the finished items by their
 * objectName. Open and Open With call the handlers given to the generator, while the other
 * commands are sent up the window's responder chain.
 */
#include "VLTreeEntryMenuGenerator.h"

#include "KDResponderChain.h"
#include "VLGitHelpers.h"
#include "VLMenuItem.h"
#include "VLRevisionFilesOpener.h"

#include <QPointer>
#include <algorithm>

VLTreeEntryMenuGenerator::VLTreeEntryMenuGenerator(QWidget* window)
    : m_window(window)
{
}

bool VLTreeEntryMenuGenerator::hasOnlyFiles() const
{
    // The empty list is ruled out separately, because none_of is true for it.
    return !m_treeEntries.isEmpty() &&
           std::none_of(m_treeEntries.begin(), m_treeEntries.end(), [](const VLGitTreeEntry& entry) {
               return entry.isDirectoryFileType() || entry.isSubmoduleFileType();
           });
}

void VLTreeEntryMenuGenerator::addOpenWithMenuItem(const QString& title)
{
    QAction* openWith = addMenuItemWithTitle(title);
    openWith->setObjectName(QStringLiteral("openWith"));
    // With a folder or submodule among the entries the item stays without a submenu, and
    // validateMenuItems disables it.
    if (!hasOnlyFiles())
        return;
    QStringList filePaths;
    for (const VLGitTreeEntry& entry : m_treeEntries)
        filePaths.append(entry.filePath());
    // The handler is looked up when an application is chosen, so it may be set after the menu was
    // made.
    VLRevisionFilesOpener::attachOpenWithMenu(openWith, filePaths, [this](const QString& application) {
        if (m_openWithHandler)
            m_openWithHandler(application);
    });
}

bool VLTreeEntryMenuGenerator::hasOneFile() const
{
    return hasOneEntry() && !m_treeEntries.first().isDirectoryFileType() &&
           !m_treeEntries.first().isSubmoduleFileType();
}

void VLTreeEntryMenuGenerator::validateMenuItems()
{
    for (QAction* item : menuItems()) {
        const QString action = item->objectName();
        // Items without an objectName name no command, so their state is left as it is.
        if (item->isSeparator() || action.isEmpty())
            continue;
        bool isEnabled = true;
        if (action == QLatin1String("open") || action == QLatin1String("openWith"))
            isEnabled = hasOnlyFiles();
        else if (action == QLatin1String("rawFileAtRevision:") || action == QLatin1String("blameAtRevision:") ||
                 action == QLatin1String("showFileHistory:"))
            isEnabled = hasOneFile();
        else if (action == QLatin1String("copyFilePathToClipboard:"))
            isEnabled = hasOneEntry();
        // Open and Open With are the outline's own; everything else is the window's to answer.
        item->setEnabled(isEnabled &&
                         (action == QLatin1String("open") || action == QLatin1String("openWith") ||
                          KDResponderChain::validateItem(item, m_window)));
    }
}

QAction* VLTreeEntryMenuGenerator::addCommand(const QString& title, const char* action,
                                              const QVariant& representedObject)
{
    // The window is held weakly: if it is gone when the item is triggered, the lambda passes null
    // and not a dangling pointer. The command is read from the item's objectName at that moment,
    // which is why it can be set after the item was added.
    const QPointer<QWidget> window = m_window;
    QAction* item = addMenuItemWithTitle(
        title,
        [window](QAction* sender) { KDResponderChain::sendAction(sender->objectName(), sender, window); },
        representedObject);
    item->setObjectName(QString::fromLatin1(action));
    return item;
}

void VLTreeEntryMenuGenerator::makeMenuItems()
{
    const qsizetype count = m_treeEntries.size();
    if (count == 0)
        return;
    QStringList filePaths;
    for (const VLGitTreeEntry& entry : m_treeEntries)
        filePaths.append(entry.filePath());
    // With several entries the commands for a single file are still added, titled with the first
    // path; validateMenuItems disables them then.
    const QString& filePath = filePaths.first();
    const QString shortRevision = VLGitHelpers::makeShortObjectHash(m_revision);
    // The payload holds a revision, one path and a list of paths. Commands for one file fill the
    // single path, those for several the list, so a responder has to read the field its command
    // uses.
    const QVariant file = VLMenuItem::Payload{m_revision, filePath, {}}.value();
    const QVariant files = VLMenuItem::Payload{m_revision, {}, filePaths}.value();

    // The path and revision go into one arg call, which replaces both places in a single pass: a
    // file named "a%2.txt" keeps its "%2". The count may be filled in first by itself, as its
    // digits can hold no place marker.
    QAction* open =
        addMenuItemWithTitle(count == 1 ? tr("Open “%1” at Revision “%2”").arg(filePath, shortRevision)
                                        : tr("Open %1 Items at Revision “%2”").arg(count).arg(shortRevision),
                             [this](QAction*) {
                                 if (m_openHandler)
                                     m_openHandler();
                             });
    open->setObjectName(QStringLiteral("open"));
    addOpenWithMenuItem(count == 1 ? tr("Open “%1” at Revision “%2” With").arg(filePath, shortRevision)
                                   : tr("Open %1 Items at Revision “%2” With").arg(count).arg(shortRevision));
    addSeparatorMenuItem();
    addCommand(tr("Show “%1” at Revision “%2”").arg(filePath, shortRevision), "rawFileAtRevision:", file);
    addCommand(tr("Show Blame for “%1” at Revision “%2”").arg(filePath, shortRevision),
               "blameAtRevision:", file);
    addCommand(tr("Show File History of “%1”").arg(filePath), "showFileHistory:", file);
    addSeparatorMenuItem();
    addCommand(count == 1
                   ? tr("Restore “%1” at Revision “%2” in Working Copy…").arg(filePath, shortRevision)
                   : tr("Restore %1 Items at Revision “%2” in Working Copy…").arg(count).arg(shortRevision),
               "resetFilesToRevision:", files);
    addCommand(count == 1 ? tr("Export “%1” at Revision “%2”…").arg(filePath, shortRevision)
                          : tr("Export %1 Items at Revision “%2”…").arg(count).arg(shortRevision),
               "exportFilesAtRevision:", files);
    addCommand(count == 1 ? tr("Archive “%1” at Revision “%2”…").arg(filePath, shortRevision)
                          : tr("Archive %1 Items at Revision “%2”…").arg(count).arg(shortRevision),
               "archiveFilesAtRevision:", files);
    addSeparatorMenuItem();
    // Only the path travels with this command, since copying it does not depend on the revision.
    addCommand(tr("Copy File Path to Clipboard"),
               "copyFilePathToClipboard:", VLMenuItem::Payload{{}, filePath, {}}.value());
}
