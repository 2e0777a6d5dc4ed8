#include "VLHistoryCommitListItemDelegate.h"

#include "VLCommitHistoryViewStyles.h"
#include "VLHistoryCommitListCellView.h"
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
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    if (model->rowKind(index.row()) == VLHistoryCommitListModel::RowKind::Commit)
        VLHistoryCommitListCellView::paint(*painter, option, model->commitItem(index.row()),
                                           model->graphColumnCount(), styles);
    else
        VLHistoryCommitListLoadingCellView::paint(*painter, option, model->messageText(), styles);
}

QSize VLHistoryCommitListItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    Q_UNUSED(index)
    return QSize(option.rect.width(),
                 VLHistoryCommitListCellView::height(VLViewStyles::styles<VLCommitHistoryViewStyles>()));
}
