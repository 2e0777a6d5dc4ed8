#pragma once

#include "VLWorkingTreeItem.h"

#include <QSet>
#include <optional>

class VLGitRepository;
class VLGitWorkingTree;

// Makes the rows of a repository's working-tree model: a flat list filtered by text, or the tree
// levels of the folders asked for. Main thread: it reads the in-memory model.
class VLWorkingTreeItemLoader {
public:
    explicit VLWorkingTreeItemLoader(std::shared_ptr<VLGitRepository> repository);

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    const std::optional<QString>& filterString() const { return m_filterString; }
    void setFilterString(const std::optional<QString>& filterString) { m_filterString = filterString; }

    // Every file entry in the model's order, display mode 0; with a filter text only the paths
    // that contain it (case-sensitive).
    QList<KDTreeNode::Pointer> loadListRootItems() const;
    // The top-level entries, display mode 1, with the children of the folders named loaded
    // (recursively); other folders get theirs when expanded. The filter does not apply.
    QList<KDTreeNode::Pointer>
    loadTreeRootItemsWithSubdirectoryPaths(const QSet<QByteArray>& subdirectoryPaths) const;
    // The entries directly in the folder, display mode 1, with no deeper folder loaded.
    QList<KDTreeNode::Pointer> loadChildItemsForPath(const QByteArray& path) const;
    QList<KDTreeNode::Pointer> makeWorkingTreeItemsRecursivelyWithWorkingTreeEntries(
        const QList<VLGitWorkingTreeEntry>& workingTreeEntries,
        const QSet<QByteArray>& subdirectoryPaths) const;

private:
    using EntriesByFolder = QHash<QByteArray, QList<VLGitWorkingTreeEntry>>;
    const VLGitWorkingTree& workingTree() const;
    EntriesByFolder entriesInFolders(const QSet<QByteArray>& folderPaths) const;
    QList<KDTreeNode::Pointer> makeItems(const QList<VLGitWorkingTreeEntry>& workingTreeEntries,
                                         const QSet<QByteArray>& subdirectoryPaths,
                                         const EntriesByFolder& entriesByFolder) const;

    std::shared_ptr<VLGitRepository> m_repository;
    std::optional<QString> m_filterString;
};
