#pragma once

#include "KDTreeNode.h"

class ManagedObject;
class VLGitRef;
struct VLGitRefSummary;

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
// ref, remote or submodule it shows. A ref's row holds no record, only its record's key and what
// the row shows, since a window may list tens of thousands of refs; the record is the main
// context's, loaded when someone asks for it.
class VLRepositorySidebarItem : public KDTreeNode {
public:
    VLRepositorySidebarItem(VLRepositorySidebarItemType itemType, QString identifier, QString title,
                            std::shared_ptr<ManagedObject> representedObject = nullptr);
    // The row of a branch, tag or remote branch.
    VLRepositorySidebarItem(VLRepositorySidebarItemType itemType, QString identifier, QString title,
                            const VLGitRefSummary& ref);

    VLRepositorySidebarItemType itemType() const { return m_itemType; }
    // A ref row's record is read on each call (null once it is gone): callers keep it for their work.
    std::shared_ptr<ManagedObject> representedObject() const;
    // The represented ref of a branch, tag or remote-branch row.
    std::shared_ptr<VLGitRef> ref() const;
    // The primary key of a branch or tag row's record; 0 for any other row.
    qint64 refRecordKey() const { return m_refKey; }
    // What a branch row shows of its branch.
    bool isHead() const { return m_isHead; }
    quint64 ahead() const { return m_ahead; }
    quint64 behind() const { return m_behind; }
    // A row that stays takes the record and values of its fresh copy.
    void takeRepresentedValues(const VLRepositorySidebarItem& fresh);
    void takeRefValues(const VLGitRefSummary& ref);
    VLRepositorySidebarItem* parentItem() const
    {
        return static_cast<VLRepositorySidebarItem*>(parentNode());
    }

    bool isGroupItem() const;
    bool isExpandableItem() const;
    bool isRefItemType() const;
    QString description() const;

private:
    QString refEntityName() const;

    VLRepositorySidebarItemType m_itemType;
    std::shared_ptr<ManagedObject> m_representedObject;
    qint64 m_refKey = 0;
    quint32 m_ahead = 0;
    quint32 m_behind = 0;
    bool m_isHead = false;
};
