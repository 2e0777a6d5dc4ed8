/*
 * Routes each row of the list to the cell view that paints its kind, after the style has drawn the
 * item's background. The model supplies what the cell views need: the row's kind, its items, the
 * shared graph width and the message text. Painting and sizing both fall back to something neutral
 * when the index belongs to another model.
 */
#include "VLHistoryCommitListItemDelegate.h"

#include "VLCommitHistoryViewStyles.h"
#include "VLHistoryCommitListCellView.h"
#include "VLHistoryCommitListGroupCellView.h"
#include "VLHistoryCommitListLoadingCellView.h"
#include "VLHistoryCommitListModel.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QPainter>

void VLHistoryCommitListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const auto* model = qobject_cast<const VLHistoryCommitListModel*>(index.model());
    if (!model)
        return QStyledItemDelegate::paint(painter, option, index);
    const auto& styles = VLViewStyles::styles<VLCommitHistoryViewStyles>();
    // initStyleOption fills in the row's display text. It is cleared on a copy so that the style
    // draws just the background and selection, and the text isn't painted twice; the cell views
    // get the caller's option.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    switch (model->rowKind(index.row())) {
    case VLHistoryCommitListModel::RowKind::Commit:
        VLHistoryCommitListCellView::paint(*painter, option, model->commitItem(index.row()),
                                           model->graphColumnCount(), model->cellSize(),
                                           model->markedSignature(index.row()), styles);
        break;
    case VLHistoryCommitListModel::RowKind::DateGroup:
        // The heading's lanes are those of the commit under it.
        VLHistoryCommitListGroupCellView::paint(*painter, option, model->dateGroupItem(index.row()),
                                                model->commitItem(index.row() + 1), model->graphColumnCount(),
                                                styles);
        break;
    // Both kinds differ in their text alone, which messageText picks.
    case VLHistoryCommitListModel::RowKind::Loading:
    case VLHistoryCommitListModel::RowKind::Empty:
        VLHistoryCommitListLoadingCellView::paint(*painter, option, model->messageText(), styles);
        break;
    }
}

// The width is the one offered by the view; the height comes from the model, or is that of a small
// commit row for a foreign model.
QSize VLHistoryCommitListItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    const auto* model = qobject_cast<const VLHistoryCommitListModel*>(index.model());
    const auto& styles = VLViewStyles::styles<VLCommitHistoryViewStyles>();
    return QSize(option.rect.width(), model ? model->rowHeight(index.row())
                                            : VLHistoryCommitListCellView::height(
                                                  VLHistoryCommitListCellView::Size::Small, styles));
}
