#pragma once

#include <QStyledItemDelegate>

// The rows of the repositories manager's outline, whose selected row shows its icon in the selected
// title's colour, as the repository sidebar does: Qt's selected mode blends the icon into the
// highlight, where the repository icon all but vanished.
class VLBookmarksSidebarItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
