#pragma once

#include <QStyledItemDelegate>

// Draws the rows of a pull request's commits at their fixed heights: a commit (subject, then short
// hash, author and date, and a signature badge that opens the signature when clicked), a day, a
// changed file (status word in its colour and path), and the placeholders.
class VLPullRequestsCommitsCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int CommitRowHeight = 45;
    static constexpr int DateGroupRowHeight = 21;
    static constexpr int LoadingRowHeight = 46;
    static constexpr int ChangesetEntryRowHeight = 30;
    static constexpr int EmptyChangesetRowHeight = 30;

    using QStyledItemDelegate::QStyledItemDelegate;

    static int heightForKind(int kind);
    // Where a commit row draws its signature badge.
    static QRect signatureBadgeRect(const QRect& rowRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

Q_SIGNALS:
    void signatureClicked(const QModelIndex& index, const QRect& badgeRect);
};
