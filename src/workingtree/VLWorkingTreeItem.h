#pragma once

#include "KDTreeNode.h"
#include "VLGitWorkingTreeEntry.h"

#include <QColor>
#include <optional>

struct KDSortDescriptor;

// One row of the working copy's file list: a tree node wrapping one working-tree entry, shown as
// a flat list row (display mode 0, the path) or a tree row (1, the file name). A folder and a file
// of one path are distinct rows ("dir:" and "file:" identifiers). Identifiers carry the path's
// bytes one character each, so names that are not UTF-8 never share one.
class VLWorkingTreeItem : public KDTreeNode {
public:
    using Pointer = std::shared_ptr<VLWorkingTreeItem>;

    VLWorkingTreeItem(const VLGitWorkingTreeEntry& workingTreeEntry, int displayMode);

    static QString makeIdentifierForWorkingTreeEntry(const VLGitWorkingTreeEntry& workingTreeEntry);
    static QString makeFileIdentifierWithPath(const QByteArray& filePath);
    static QString makeDirectoryIdentifierWithPath(const QByteArray& filePath);

    // "path", ascending, in the user's language without regard to case; "fileStatusOrder",
    // descending (conflicts first, then staged, unstaged, unchanged, untracked, ignored).
    static const KDSortDescriptor& workingTreeItemFilePathSortDescriptor();
    static const KDSortDescriptor& workingTreeItemFileStatusSortDescriptor();

    const VLGitWorkingTreeEntry& workingTreeEntry() const { return m_workingTreeEntry; }
    int displayMode() const { return m_displayMode; }
    // Takes over the entry, display mode and title of an item of the same identifier.
    void updateWithWorkingTreeItem(const VLWorkingTreeItem& item);
    // A new item of the same entry and display mode with copies of all children.
    Pointer copy() const;

    const QString& path() const { return m_workingTreeEntry.path(); }
    const VLGitWorkingTreeEntry& representedObject() const { return m_workingTreeEntry; }
    const QString& displayTitle() const { return title(); }
    // The disabled text colour for ignored and assume-unchanged entries.
    QColor displayTitleTextColor() const;
    VLGitFileStatus leftStatus() const { return m_workingTreeEntry.leftStatus(); }
    VLGitFileStatus rightStatus() const { return m_workingTreeEntry.rightStatus(); }
    // -1 when it can be staged and unstaged, 1 when it can only be unstaged, else 0.
    int stagingStatus() const;
    bool isLeaf() const;
    bool isUnmerged() const { return m_workingTreeEntry.isUnmerged(); }
    bool isIgnored() const { return m_workingTreeEntry.isIgnored(); }
    bool isAssumeUnchanged() const { return m_workingTreeEntry.isAssumeUnchanged(); }
    bool isStageable() const;
    int fileStatusOrder() const { return m_workingTreeEntry.fileStatusOrder(); }
    // Sorts by this status order instead of its own, so that a row keeps its place.
    void holdFileStatusOrder(int order) { m_heldFileStatusOrder = order; }
    QString statusToolTip() const;
    QUrl previewItemURL() const { return m_workingTreeEntry.absoluteFileURL(); }
    const QString& previewItemTitle() const { return m_workingTreeEntry.path(); }

    // The same item, or equal staging status and equal entries.
    bool isEqualToWorkingTreeItem(const VLWorkingTreeItem& item) const;
    QString debugDescription() const;

    QVariant valueForKey(const QString& key) const override;

private:
    static QString makeDisplayTitle(const VLGitWorkingTreeEntry& workingTreeEntry, int displayMode);
    QString mergeConflictToolTip() const;

    VLGitWorkingTreeEntry m_workingTreeEntry;
    int m_displayMode;
    std::optional<int> m_heldFileStatusOrder;
};
