#pragma once

#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>
#include <QUrl>

// Paints the rows of the file history timeline by their kind: commit rows by
// VLFileHistoryTimelineCommitCellView, month headings by VLFileHistoryTimelineGroupCellView, the
// row of a list without commits as the history list's. It keeps the avatars it loaded for the rows.
class VLFileHistoryTimelineItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // A heading row: the role holds true.
    static constexpr int IsGroupRole = Qt::UserRole + 21;
    // The row standing for a query that found no commit: the role holds true.
    static constexpr int IsEmptyRole = Qt::UserRole + 22;
    static constexpr int EmptyRowHeight = 30;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The picture of the address while the user allows the lookup; null until it has loaded.
    QImage avatarForEmailAddress(const QString& emailAddress, const QWidget* view) const;

    mutable QHash<QUrl, QImage> m_avatars;
};
