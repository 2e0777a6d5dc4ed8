#pragma once

#include "VLCommitTreeItem.h"
#include "VLGitTreeEntry.h"

// One file, folder, symbolic link or submodule of a commit's tree.
class VLCommitTreeEntryItem : public VLCommitTreeItem {
public:
    explicit VLCommitTreeEntryItem(VLGitTreeEntry treeEntry);

    const VLGitTreeEntry& treeEntry() const { return m_treeEntry; }
    // The file name; a submodule's is followed by " (@<short hash>)".
    QString displayTitle() const override;
    bool isDirectory() const override { return m_treeEntry.isDirectoryFileType(); }

private:
    VLGitTreeEntry m_treeEntry;
};
