#pragma once

#include <QStyledItemDelegate>

class VLDiffChunkContentRowHeightCache;

// Draws a pull request's changed files (status word in its colour and path), the placeholder and
// error rows, and sizes every row: the diff rows at the heights of the diff cells that the outline
// places on them, chunks through the shared height cache, at the outline's width less the rows'
// indentation.
class VLPullRequestsChangesetCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int FileRowHeight = 30;
    static constexpr int LoadingRowHeight = 32;
    static constexpr int ErrorRowHeight = 30;

    VLPullRequestsChangesetCellDelegate(VLDiffChunkContentRowHeightCache& rowHeightCache, QObject* parent = nullptr);

    // The width the cell of a row at that depth gets in an outline that wide.
    static qreal cellWidth(int outlineWidth, int indentation, int depth);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    VLDiffChunkContentRowHeightCache& m_rowHeightCache;
};
