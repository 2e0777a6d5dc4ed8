/*
 * Builds the context menu from the affected changeset rows, as commands whose payload carries a
 * revision together with one path or a list of paths. Rows lacking a changeset entry or a revision
 * are dropped first. The first row that remains supplies the revision for the whole menu and the
 * path for the commands on one file.
 */
#include "VLPullRequestsChangesetMenuGenerator.h"

#include "VLGitChangesetEntry.h"
#include "VLGitViewHelpers.h"
#include "VLMenuItem.h"
#include "VLPullRequestsChangesetItem.h"

namespace {

using Item = VLPullRequestsChangesetItem;

} // namespace

void VLPullRequestsChangesetMenuGenerator::makeMenuItems()
{
    QList<const Item*> items;
    for (const Item* item : std::as_const(m_affectedItems))
        if (item->changesetEntry() && !item->revision().isEmpty())
            items.append(item);
    // Nothing usable leaves the menu without items, and the code below can rely on a first row.
    if (items.isEmpty())
        return;
    const Item& first = *items.first();
    const QString revision = first.revision();
    const QString shortRevision = VLGitViewHelpers::shortCommitHashFromCommitHash(revision);
    const QString filePath = first.changesetEntry()->filePath;
    bool allFiles = true;
    QStringList filePaths;
    for (const Item* item : std::as_const(items)) {
        // One diff row among the files is enough to turn this false: two files and a chunk disable
        // the diff tool for all three, while export stays enabled.
        allFiles = allFiles && item->kind() == Item::Kind::File;
        filePaths.append(item->changesetEntry()->filePath);
    }
    const VLMenuItem::Payload file{revision, filePath, {}};
    const VLMenuItem::Payload files{revision, {}, filePaths};
    if (items.size() == 1) {
        // Both strings go into one arg call, so a path that itself holds "%2" is not filled in a
        // second time.
        addCommandItem(tr("Show “%1” at Revision “%2”").arg(filePath, shortRevision),
                       "showFileForPullRequestChangesetEntry:", file.value())
            ->setEnabled(allFiles);
        addCommandItem(tr("Show Blame for “%1” at Revision “%2”").arg(filePath, shortRevision), "blameAtRevision:",
                       file.value());
        addCommandItem(tr("Show File History of “%1”").arg(filePath), "showFileHistoryForPullRequestChangesetEntry:",
                       file.value())
            ->setEnabled(allFiles);
        addSeparatorMenuItem();
    }
    addCommandItem(items.size() == 1 ? tr("Open Diff Tool for “%1” at Revision “%2”").arg(filePath, shortRevision)
                                     : tr("Open Diff Tool for %1 Items at Revision “%2”").arg(items.size()).arg(shortRevision),
                   "showDiffForPullRequestChangesetEntries:", files.value())
        ->setEnabled(allFiles);
    addSeparatorMenuItem();
    addCommandItem(items.size() == 1 ? tr("Export “%1” at Revision “%2”…").arg(filePath, shortRevision)
                                     : tr("Export %1 Items at Revision “%2”…").arg(items.size()).arg(shortRevision),
                   "exportFilesAtRevision:", files.value());
    if (items.size() == 1) {
        addSeparatorMenuItem();
        addCommandItem(tr("Copy File Path to Clipboard"), "copyFilePathToClipboard:",
                       VLMenuItem::Payload{{}, filePath, {}}.value());
    }
}
