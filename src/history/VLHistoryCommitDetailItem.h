#pragma once

#include <QList>
#include <QVariant>
#include <memory>

// What a row of a commit's detail shows, with the given numbers.
enum class VLHistoryCommitDetailItemType : qint64 {
    Header = 1,
    Actions = 2,
    Message = 3,
    ChangesetLoading = 4,
    ChangesetHeader = 5,
    ChangesetItem = 6,
    ChangesetDiffLoading = 7,
    DiffHeader = 8,
    DiffChunkHeader = 9,
    DiffChunkContent = 10,
    DiffImage = 11,
};

// One row of a commit's detail outline: its type, the value it shows and its child rows. Rows
// are shared and compared by identity; a child holds its parent weakly.
class VLHistoryCommitDetailItem : public std::enable_shared_from_this<VLHistoryCommitDetailItem> {
public:
    VLHistoryCommitDetailItem(VLHistoryCommitDetailItemType type, QVariant representedObject = {});

    VLHistoryCommitDetailItemType type() const { return m_type; }
    const QVariant& representedObject() const { return m_representedObject; }
    std::shared_ptr<VLHistoryCommitDetailItem> parent() const { return m_parent.lock(); }
    const QList<std::shared_ptr<VLHistoryCommitDetailItem>>& childItems() const { return m_childItems; }
    // Makes this row the parent of each child.
    void setChildItems(const QList<std::shared_ptr<VLHistoryCommitDetailItem>>& childItems);
    bool hasChildItems() const { return !m_childItems.isEmpty(); }
    // Only changed files are selected.
    bool isSelectable() const { return m_type == VLHistoryCommitDetailItemType::ChangesetItem; }

private:
    VLHistoryCommitDetailItemType m_type;
    QVariant m_representedObject;
    std::weak_ptr<VLHistoryCommitDetailItem> m_parent;
    QList<std::shared_ptr<VLHistoryCommitDetailItem>> m_childItems;
};
