#pragma once

#include <QStyledItemDelegate>

// The rows of the repositories manager's outline, whose selected row shows its icon in the selected
// title's colour, as the repository sidebar does: Qt's selected mode blends the icon into the
// highlight, where the repository icon all but vanished. A name's line break shows as its picture,
// so that every row stays one line high; the in-place editor still edits the name itself.
class VLBookmarksSidebarItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
