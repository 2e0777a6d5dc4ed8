/*
 * Builds new row objects from the entries of the in-memory working tree, as a filtered flat list
 * or as nested folders. For a tree, one pass first groups the entries by their open parent folder,
 * then makeItems() recurses through those groups. Nothing is cached between calls: the filter text
 * is the one setting kept, and just the flat list uses it.
 */
#include "VLWorkingTreeItemLoader.h"

#include "Assert.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

VLWorkingTreeItemLoader::VLWorkingTreeItemLoader(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

const VLGitWorkingTree& VLWorkingTreeItemLoader::workingTree() const
{
    // Asked of the repository on each use, so no reference to the model is kept here.
    return m_repository->workingTree();
}

QList<KDTreeNode::Pointer> VLWorkingTreeItemLoader::loadListRootItems() const
{
    VL_ASSERT_MAIN_THREAD();
    const QString filter = m_filterString.value_or(QString());
    // Folder entries of a load for the tree summarise their files, which the list shows itself.
    const bool skipsFolders = workingTree().showsDirectories();
    QList<KDTreeNode::Pointer> items;
    for (const VLGitWorkingTreeEntry& entry : workingTree().workingTreeEntries()) {
        if (skipsFolders && entry.isDirectory())
            continue;
        // Matches anywhere in the path, folder names included: "ui" keeps src/ui/a.cpp but not
        // src/UI.cpp.
        if (filter.isEmpty() || entry.path().contains(filter, Qt::CaseSensitive))
            items.append(std::make_shared<VLWorkingTreeItem>(entry, 0));
    }
    return items;
}

QList<KDTreeNode::Pointer> VLWorkingTreeItemLoader::loadTreeRootItemsWithSubdirectoryPaths(
    const QSet<QByteArray>& subdirectoryPaths) const
{
    VL_ASSERT_MAIN_THREAD();
    return makeItems(workingTree().rootWorkingTreeEntries(), subdirectoryPaths,
                     entriesInFolders(subdirectoryPaths));
}

QList<KDTreeNode::Pointer> VLWorkingTreeItemLoader::loadChildItemsForPath(const QByteArray& path) const
{
    VL_ASSERT_MAIN_THREAD();
    // An empty path names no folder row; the top level comes from
    // loadTreeRootItemsWithSubdirectoryPaths().
    VL_PARAMETER_ASSERT(!path.isEmpty(), "path");
    QList<KDTreeNode::Pointer> items;
    for (const VLGitWorkingTreeEntry& entry : workingTree().childWorkingTreeEntriesForPath(path))
        items.append(std::make_shared<VLWorkingTreeItem>(entry, 1));
    return items;
}

QList<KDTreeNode::Pointer> VLWorkingTreeItemLoader::makeWorkingTreeItemsRecursivelyWithWorkingTreeEntries(
    const QList<VLGitWorkingTreeEntry>& workingTreeEntries, const QSet<QByteArray>& subdirectoryPaths) const
{
    VL_ASSERT_MAIN_THREAD();
    return makeItems(workingTreeEntries, subdirectoryPaths, entriesInFolders(subdirectoryPaths));
}

// One pass over the model for all open folders, instead of one per folder.
VLWorkingTreeItemLoader::EntriesByFolder
VLWorkingTreeItemLoader::entriesInFolders(const QSet<QByteArray>& folderPaths) const
{
    EntriesByFolder entriesByFolder;
    // With no folder open there is nothing to group, which saves the walk over the model.
    if (folderPaths.isEmpty())
        return entriesByFolder;
    for (const VLGitWorkingTreeEntry& entry : workingTree().workingTreeEntries()) {
        // Files an entry under its direct parent alone: with just src open, src/a.cpp is kept and
        // src/ui/b.cpp is not.
        if (folderPaths.contains(entry.parentDirectoryPath()))
            entriesByFolder[entry.parentDirectoryPath()].append(entry);
    }
    return entriesByFolder;
}

QList<KDTreeNode::Pointer>
VLWorkingTreeItemLoader::makeItems(const QList<VLGitWorkingTreeEntry>& workingTreeEntries,
                                   const QSet<QByteArray>& subdirectoryPaths,
                                   const EntriesByFolder& entriesByFolder) const
{
    QList<KDTreeNode::Pointer> items;
    items.reserve(workingTreeEntries.size());
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries) {
        auto item = std::make_shared<VLWorkingTreeItem>(entry, 1);
        // A folder is entered when its own path is in the set, so an open folder below a closed
        // one is not reached. value() gives an empty list for an open folder without entries,
        // which ends the recursion there.
        if (entry.isDirectory() && subdirectoryPaths.contains(entry.filePath()))
            item->addChildNodes(
                makeItems(entriesByFolder.value(entry.filePath()), subdirectoryPaths, entriesByFolder));
        items.append(std::move(item));
    }
    return items;
}
