/*
 * Builds the context menu from the rows handed over in setAffectedItems(). It first checks that
 * the rows are of one kind, then adds either the commands for a single commit or those for changed
 * files. Each command carries its revision and paths as a value, which the handler of the same
 * name in VLPullRequestsCommitsViewController reads back from the action.
 */
#include "VLPullRequestsCommitsMenuGenerator.h"

#include "VLGitChangesetEntry.h"
#include "VLMenuItem.h"
#include "VLPullRequestsCommitsItem.h"

namespace {

using Item = VLPullRequestsCommitsItem;

} // namespace

void VLPullRequestsCommitsMenuGenerator::makeMenuItems()
{
    if (m_affectedItems.isEmpty())
        return;
    const Item::Kind kind = m_affectedItems.first()->kind();
    for (const Item* item : std::as_const(m_affectedItems))
        if (item->kind() != kind)
            return;
    const VLGitCommit& commit = m_affectedItems.first()->commit();
    const QString shortHash = commit.shortCommitHash();
    // The diff commands compare a commit with its first parent, so they are disabled for a root
    // commit, which has none.
    const bool hasParent = !commit.parentCommitHashes().isEmpty();
    if (kind == Item::Kind::Commit) {
        if (m_affectedItems.size() != 1)
            return;
        addCommandItem(tr("Show Commit for Revision “%1”").arg(shortHash), "showCommit:", commit.commitHash());
        addSeparatorMenuItem();
        addCommandItem(tr("Open Diff Tool for Revision “%1”").arg(shortHash), "showDiffForCommit:", commit.commitHash())
            ->setEnabled(hasParent);
        addSeparatorMenuItem();
        // The handler reads a list of revisions, so even a single hash is wrapped in one.
        addCommandItem(tr("Copy Commit Hash to Clipboard"), "copyRevisionsToClipboard:",
                       QStringList{commit.commitHash()});
        return;
    }
    // Days and placeholder rows get no menu.
    if (kind != Item::Kind::ChangesetEntry)
        return;
    QStringList filePaths;
    // The kind checks above ensure that each item here is a changed file, whose entry is read
    // without a null check.
    for (const Item* item : std::as_const(m_affectedItems))
        filePaths.append(item->changesetEntry()->filePath);
    if (m_affectedItems.size() == 1) {
        const QString& filePath = filePaths.first();
        const VLMenuItem::Payload payload{commit.commitHash(), filePath, {}};
        // Both places are filled in one pass, so a path that contains "%2" stays as it is.
        addCommandItem(tr("Show “%1” at Revision “%2”").arg(filePath, shortHash), "showFileForCommitChangesetEntry:",
                       payload.value());
        addCommandItem(tr("Show Blame for “%1” at Revision “%2”").arg(filePath, shortHash), "blameAtRevision:",
                       payload.value());
        addCommandItem(tr("Show File History for “%1”").arg(filePath), "showFileHistoryForCommitChangesetEntry:",
                       payload.value());
        addSeparatorMenuItem();
        // The diff command takes a list of paths even for one file, so one handler serves this
        // item and the one for several files.
        addCommandItem(tr("Open Diff Tool for “%1” at Revision “%2”").arg(filePath, shortHash),
                       "showDiffForCommitChangesetEntries:", VLMenuItem::Payload{commit.commitHash(), {}, filePaths}.value())
            ->setEnabled(hasParent);
        addSeparatorMenuItem();
        addCommandItem(tr("Copy File Path to Clipboard"), "copyFilePathToClipboard:",
                       VLMenuItem::Payload{{}, filePath, {}}.value());
        return;
    }
    addCommandItem(tr("Open Diff Tool for %1 Items at Revision “%2”").arg(m_affectedItems.size()).arg(shortHash),
                   "showDiffForCommitChangesetEntries:", VLMenuItem::Payload{commit.commitHash(), {}, filePaths}.value())
        ->setEnabled(hasParent);
    addSeparatorMenuItem();
}
