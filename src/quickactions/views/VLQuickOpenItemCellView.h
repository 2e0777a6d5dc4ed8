#pragma once

#include <QStyledItemDelegate>

// Draws a quick-open row: a repository (40 points) with its image, title and location, and the
// rounded selection; a group title (20 points).
class VLQuickOpenItemCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int height() { return 40; }
    static int groupHeight() { return 20; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
