#pragma once

#include <QStyledItemDelegate>

// A step of the getting-started list: the step's image and title, padded, with a grid line below;
// the current step on the selection colour, a step that cannot be chosen dimmed.
class VLGettingStartedSidebarCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height of every row.
    static int height();
    static constexpr int ImageSize = 24;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
