/*
 * Compares the header's section sizes and positions with the cells' size hints and the viewport,
 * so the answer holds for the layout at the time of the call.
 */
#include "FilePanelColumns.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

QStringList elidedFilePanelColumns(const QFileDialog* panel)
{
    const auto* details = panel->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return {QStringLiteral("(no list of files)")};
    // The dialog's model loads folders in the background; an empty folder gives this answer too.
    if (details->model()->rowCount(details->rootIndex()) == 0)
        return {QStringLiteral("(no files listed yet)")};
    const QHeaderView* header = details->header();
    // QTreeView hides the widest cell's width that QAbstractItemView offers.
    const QAbstractItemView* rows = details;
    QStringList elided;
    // A section at 300 that is 120 wide ends at 420, so a 400-pixel viewport gets it listed even
    // if its cells fit.
    for (int column = 0; column < header->count(); ++column)
        if (header->sectionSize(column) < rows->sizeHintForColumn(column) ||
            header->sectionViewportPosition(column) + header->sectionSize(column) >
                details->viewport()->width())
            elided << header->model()->headerData(column, Qt::Horizontal).toString();
    return elided;
}
