/*
 * Makes the outline a pure drag source that offers its rows as file URLs; with no provider set, or
 * when the provider returns null, no drag starts.
 */
#include "VLHistoryCommitTreeOutlineView.h"

#include <QMimeData>

VLHistoryCommitTreeOutlineView::VLHistoryCommitTreeOutlineView(QWidget* parent)
    : KDItemViewActions<QTreeWidget>(parent)
{
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

QStringList VLHistoryCommitTreeOutlineView::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* VLHistoryCommitTreeOutlineView::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    return m_dragDataProvider ? m_dragDataProvider(items) : nullptr;
}
