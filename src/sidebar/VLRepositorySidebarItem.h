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
// ref, remote or submodule it shows. A row holds no record, only its record's key and what a
// branch row shows, since a window may list tens of thousands of refs; the record is the main
// context's, read when someone asks for it.
class VLRepositorySidebarItem : public KDTreeNode {
public:
    VLRepositorySidebarItem(VLRepositorySidebarItemType itemType, QString identifier, QString title,
                            const std::shared_ptr<ManagedObject>& representedObject = nullptr);
    // The row of a branch, tag or remote branch.
    VLRepositorySidebarItem(VLRepositorySidebarItemType itemType, QString identifier, QString title,
                            const VLGitRefSummary& ref);

    VLRepositorySidebarItemType itemType() const { return VLRepositorySidebarItemType(m_itemType); }
    // The record of a ref, remote or submodule row, read on each call (null once it is gone):
    // callers keep it for their work.
    std::shared_ptr<ManagedObject> representedObject() const;
    // The represented ref of a branch, tag or remote-branch row.
    std::shared_ptr<VLGitRef> ref() const;
    // The primary key of the row's record; 0 for a row without one.
    qint64 refRecordKey() const { return m_recordKey; }
    // What a branch row shows of its branch.
    bool isHead() const { return m_isHead; }
    quint64 ahead() const { return m_ahead; }
    quint64 behind() const { return m_behind; }
    bool isUpstreamGone() const { return m_isUpstreamGone; }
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
    QString recordEntityName() const;

    // Eight bytes beside the key: a window's rows are a few hundred bytes each, and this keeps one
    // of them within the allocator's next smaller size.
    qint64 m_recordKey = 0;
    quint64 m_ahead : 24;
    quint64 m_behind : 24;
    quint64 m_itemType : 8;
    quint64 m_isHead : 1;
    quint64 m_isUpstreamGone : 1;
};
