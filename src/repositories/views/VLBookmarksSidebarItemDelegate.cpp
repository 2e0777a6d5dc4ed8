/*
 * Adjusts an outline row's title and icon just before the row is painted.
 */
#include "VLBookmarksSidebarItemDelegate.h"

#include "VLBookmarksSidebarOutlineView.h"
#include "VLRoundSelectionDrawer.h"
#include "VLSingleLineText.h"

#include <QWidget>

void VLBookmarksSidebarItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                                     const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The base call has already filled the text through displayText(), so the folder is appended
    // afterwards and needs its own line-break conversion: "app" in folder "work" shows as "app
    // (work)".
    if (const QString folder = index.data(VLBookmarksSidebarOutlineView::DistinguishingFolderRole).toString();
        !folder.isEmpty())
        option->text += QStringLiteral(" (%1)").arg(VLSingleLineText::fromText(folder));
    if (!(option->state & QStyle::State_Selected) || option->icon.isNull())
        return;
    // The widget's pixel ratio keeps the redrawn icon sharp on high-density screens.
    const qreal ratio = option->widget ? option->widget->devicePixelRatioF() : 1.0;
    option->icon =
        QIcon(VLRoundSelectionDrawer::pixmapOnSelection(option->icon, option->decorationSize, ratio));
}

QString VLBookmarksSidebarItemDelegate::displayText(const QVariant& value, const QLocale&) const
{
    return VLSingleLineText::fromText(value.toString());
}
