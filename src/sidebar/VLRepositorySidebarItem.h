#pragma once

#include "KDTreeNode.h"

class ManagedObject;
class VLGitRef;

// The kinds of sidebar row, with their given numbers.
enum class VLRepositorySidebarItemType : qint64 {
    WorkspaceGroup = 1,
    TagsGroup = 2,
    BranchesGroup = 3,
    RemotesGroup = 4,
    SubmodulesGroup = 5,
    RefFolder = 6,
    WorkingCopy = 7,
    History = 8,
    Stashes = 9,
    Reflog = 10,
    PullRequests = 11,
    Settings = 12,
    Branch = 13,
    Tag = 14,
    Remote = 15,
    RemoteBranch = 16,
    Submodule = 17,
};

// One row of a repository's sidebar: a group, a workspace item, a ref folder, or the record of a
// ref, remote or submodule it shows.
class VLRepositorySidebarItem : public KDTreeNode {
public:
    VLRepositorySidebarItem(VLRepositorySidebarItemType itemType, QString identifier, QString title,
                            std::shared_ptr<ManagedObject> representedObject = nullptr);

    VLRepositorySidebarItemType itemType() const { return m_itemType; }
    const std::shared_ptr<ManagedObject>& representedObject() const { return m_representedObject; }
    void setRepresentedObject(std::shared_ptr<ManagedObject> object)
    {
        m_representedObject = std::move(object);
    }
    // The represented ref of a branch, tag or remote-branch row.
    std::shared_ptr<VLGitRef> ref() const;
    VLRepositorySidebarItem* parentItem() const
    {
        return static_cast<VLRepositorySidebarItem*>(parentNode());
    }

    bool isGroupItem() const;
    bool isExpandableItem() const;
    bool isRefItemType() const;
    QString description() const;

private:
    VLRepositorySidebarItemType m_itemType;
    std::shared_ptr<ManagedObject> m_representedObject;
};
