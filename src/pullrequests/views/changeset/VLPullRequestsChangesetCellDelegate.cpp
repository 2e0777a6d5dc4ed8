/*
 * Gives each row of the changeset tree its height and draws the simple ones. sizeHint() works out
 * the width a row has at its depth and, for diff content, asks the matching cell view or the
 * height cache how tall it is at that width. paint() draws the file, loading and error rows in
 * full, fills the background of chunk rows and leaves the other kinds blank. Both expect indexes
 * that belong to the changeset model itself, since they cast without a check.
 */
#include "VLPullRequestsChangesetCellDelegate.h"

#include "VLColorAdditions.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkContentRowHeightCache.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffImageCellView.h"
#include "VLDiffViewStyles.h"
#include "VLFileStatusViewStyles.h"
#include "VLGeneralViewStyles.h"
#include "VLGitChangesetEntry.h"
#include "VLPullRequestsChangesetItem.h"
#include "VLPullRequestsChangesetModel.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QPainter>
#include <QTreeView>
#include <QtMath>

namespace {

using Item = VLPullRequestsChangesetItem;
using Model = VLPullRequestsChangesetModel;

constexpr int Margin = 6;

int depthOf(const QModelIndex& index)
{
    int depth = 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    return depth;
}

} // namespace

// The cache is kept by reference, so it must outlive the delegate.
VLPullRequestsChangesetCellDelegate::VLPullRequestsChangesetCellDelegate(VLDiffChunkContentRowHeightCache& rowHeightCache,
                                                                         QObject* parent)
    : QStyledItemDelegate(parent)
    , m_rowHeightCache(rowHeightCache)
{
}

// One indentation is taken off for the row's own level and one for each level above. With 800
// wide, an indentation of 20 and depth 1 that is 800 - 40 = 760; the result does not go below 100.
qreal VLPullRequestsChangesetCellDelegate::cellWidth(int outlineWidth, int indentation, int depth)
{
    return qMax(100, outlineWidth - indentation * (depth + 1));
}

QSize VLPullRequestsChangesetCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QTreeView*>(option.widget);
    const Item* item = static_cast<const Model*>(index.model())->itemForIndex(index);
    if (!item)
        return {};
    const qreal width = cellWidth(view ? view->viewport()->width() : option.rect.width(),
                                  view ? view->indentation() : 20, depthOf(index));
    // Start value for rows with nothing to measure: a diff header without a diff or a chunk row
    // without its chunk keeps the height of a file row.
    qreal height = FileRowHeight;
    switch (item->kind()) {
    case Item::Kind::File:
        height = FileRowHeight;
        break;
    case Item::Kind::DiffLoading:
        height = LoadingRowHeight;
        break;
    case Item::Kind::Error:
        height = ErrorRowHeight;
        break;
    case Item::Kind::DiffHeader:
        if (item->diff())
            height = VLDiffHeaderCellView::sizeWithDiff(*item->diff(), width).height();
        break;
    case Item::Kind::ChunkHeader:
        height = VLDiffChunkHeaderCellView::height;
        break;
    case Item::Kind::Chunk:
        if (item->diffChunk()) {
            height = m_rowHeightCache.rowHeightForDiffChunk(*item->diffChunk(), width);
            if (view)
                height = VLDiffChunkContentCellView::rowHeightInTree(height, *view);
        }
        break;
    case Item::Kind::Image:
        height = VLDiffImageCellView::heightForDiffImageData(item->diffImageData(), width);
        break;
    }
    // The height is rounded up, 41.2 to 42, so the bottom of the content is not cut.
    return QSize(int(width), int(qCeil(height)));
}

void VLPullRequestsChangesetCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    const Item* item = static_cast<const Model*>(index.model())->itemForIndex(index);
    if (!item)
        return;
    // The chunk cells draw no background of their own: the theme's diff background shows under them.
    if (item->kind() == Item::Kind::Chunk) {
        painter->fillRect(option.rect, VLViewStyles::repository().diff().backgroundColor);
        return;
    }
    if (item->kind() != Item::Kind::File && item->kind() != Item::Kind::DiffLoading && item->kind() != Item::Kind::Error)
        return;
    // The style draws background and selection from a copy with its text removed; otherwise the
    // words would be drawn twice, by the style and again below.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    // On a selected row all words take the highlight's text colour, as a status or error colour
    // might not read on it.
    const bool selected = option.state & QStyle::State_Selected;
    const QColor text = selected ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text);
    const QColor secondary = selected ? text : option.palette.color(QPalette::PlaceholderText);
    // Coloured words are made dark or light enough to read on the rows of either appearance.
    const QColor base = option.palette.color(QPalette::Base);
    const QRect rect = option.rect.adjusted(Margin, 0, -Margin, 0);
    // The pen set below must not carry over to whatever is drawn next with the same painter.
    painter->save();
    if (item->kind() == Item::Kind::File) {
        // The paths line up after the usual widest word; a wider word, or a font whose lower case runs
        // wider, pushes its own path on, always by the style's spacing.
        const QString status = index.data(Model::FileStatusRole).toString();
        // If "Modified" is 50 wide and the spacing 6, paths start 56 in; a status 70 wide starts
        // its path at 76.
        const int statusWidth = qMax(option.fontMetrics.horizontalAdvance(QStringLiteral("Modified")),
                                     option.fontMetrics.horizontalAdvance(status)) +
                                style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, option.widget);
        // Without a changeset entry the colour stays invalid, and the status falls back to the
        // row's text colour.
        const QColor colour = item->changesetEntry()
                                  ? VLViewStyles::repository().fileStatus().colorForFileStatus(
                                        item->changesetEntry()->fileStatus)
                                  : QColor();
        painter->setPen(selected || !colour.isValid() ? text : VLReadableTextColor(colour, base));
        painter->drawText(QRect(rect.left(), rect.top(), statusWidth, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          status);
        painter->setPen(text);
        const QRect path(rect.left() + statusWidth, rect.top(), rect.width() - statusWidth, rect.height());
        // Eliding in the middle keeps the file name at the end of a long path visible.
        painter->drawText(path, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(index.data(Model::FilePathRole).toString(), Qt::ElideMiddle,
                                                        path.width()));
    } else {
        painter->setPen(item->kind() == Item::Kind::Error && !selected
                            ? VLReadableTextColor(VLViewStyles::general().gpgSignatureBadColor, base)
                            : secondary);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                        rect.width()));
    }
    painter->restore();
}
