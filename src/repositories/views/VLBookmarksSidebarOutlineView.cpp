/*
 * Makes the bookmarks outline both a drag source and a drop target without letting it move rows
 * itself. A drag carries the identifiers of the selected rows. For a drop, the pointer's position
 * is turned into a parent and an index, the validator chooses the action for that place, and the
 * handler carries it out. Without a validator or a handler, no drop is taken.
 */
#include "VLBookmarksSidebarOutlineView.h"

#include "VLBookmarksSidebarItemDelegate.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

VLBookmarksSidebarOutlineView::VLBookmarksSidebarOutlineView(QWidget* parent)
    : KDItemViewActions<QTreeWidget>(parent)
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setExpandsOnDoubleClick(false);
    setItemDelegate(new VLBookmarksSidebarItemDelegate(this));
}

// Returns the parent and the index to insert at; a null parent is the top level, and index -1
// means no particular position. A folder row splits into quarter, half, quarter; other rows split
// in the middle. For a folder 20 pixels high with its top at 100, the margin is 5: up to 104 is
// before it, 105 to 114 into it, and from 115 after it.
std::pair<QTreeWidgetItem*, qsizetype>
VLBookmarksSidebarOutlineView::dropTargetAtPoint(const QPoint& point) const
{
    QTreeWidgetItem* item = itemAt(point);
    if (!item)
        return {nullptr, -1};
    const QRect rect = visualItemRect(item);
    // Folders are told by their indicator policy, not by their children, so an empty folder takes
    // drops too.
    const bool isFolder = item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
    const int margin = isFolder ? rect.height() / 4 : rect.height() / 2;
    QTreeWidgetItem* parent = item->parent();
    const qsizetype index = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
    if (point.y() < rect.top() + margin)
        return {parent, index};
    if (isFolder && point.y() <= rect.bottom() - margin)
        return {item, -1};
    // Below an open folder the drop goes first into it.
    if (isFolder && item->isExpanded())
        return {item, 0};
    return {parent, index + 1};
}

QStringList VLBookmarksSidebarOutlineView::mimeTypes() const
{
    // The URI list lets folders be dropped in from other programs; mimeData() writes just the
    // bookmark type.
    return {QString::fromLatin1(VLBookmarkPasteboardType), QStringLiteral("text/uri-list")};
}

QMimeData* VLBookmarksSidebarOutlineView::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    QStringList identifiers;
    for (const QTreeWidgetItem* item : items) {
        if (item->flags() & Qt::ItemIsDragEnabled)
            identifiers.append(item->data(0, IdentifierRole).toString());
    }
    // With no draggable row there is no data, and startDrag() then starts no drag.
    if (identifiers.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    // The identifiers are separated by line feeds, in the order of the given items.
    data->setData(QString::fromLatin1(VLBookmarkPasteboardType),
                  identifiers.join(QLatin1Char('\n')).toUtf8());
    return data;
}

Qt::DropActions VLBookmarksSidebarOutlineView::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

// Rows are moved by the store, so a finished move removes no row here (the base would).
void VLBookmarksSidebarOutlineView::startDrag(Qt::DropActions)
{
    QMimeData* data = mimeData(selectedItems());
    if (!data)
        return;
    // The drag takes ownership of the data in setMimeData().
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The picture is the current row's icon even when several rows are dragged; 16 by 16 stands in
    // while the view has no icon size set.
    if (const QTreeWidgetItem* item = currentItem())
        drag->setPixmap(item->icon(0).pixmap(iconSize().isValid() ? iconSize() : QSize(16, 16)));
    drag->exec(Qt::MoveAction);
}

Qt::DropAction VLBookmarksSidebarOutlineView::validateDrop(QDropEvent* event) const
{
    if (!m_dropValidator || !event->mimeData())
        return Qt::IgnoreAction;
    const auto [parent, index] = dropTargetAtPoint(event->position().toPoint());
    return m_dropValidator(*event->mimeData(), parent, index);
}

void VLBookmarksSidebarOutlineView::dragEnterEvent(QDragEnterEvent* event)
{
    KDItemViewActions<QTreeWidget>::dragEnterEvent(event);
    // Whether a place takes the drop is decided as the pointer moves.
    if (event->mimeData() && (event->mimeData()->hasFormat(QString::fromLatin1(VLBookmarkPasteboardType)) ||
                              event->mimeData()->hasUrls()))
        event->acceptProposedAction();
}

void VLBookmarksSidebarOutlineView::dragMoveEvent(QDragMoveEvent* event)
{
    // The base runs first for its scrolling and drop indicator; its own verdict on the event is
    // then replaced by the validator's.
    KDItemViewActions<QTreeWidget>::dragMoveEvent(event);
    const Qt::DropAction action = validateDrop(event);
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void VLBookmarksSidebarOutlineView::dropEvent(QDropEvent* event)
{
    // Validated again at the drop's own position, so the handler receives the place that was just
    // approved.
    const Qt::DropAction action = validateDrop(event);
    if (action == Qt::IgnoreAction || !m_dropHandler) {
        event->ignore();
        return;
    }
    const auto [parent, index] = dropTargetAtPoint(event->position().toPoint());
    // The tree follows the store's change, never the drop itself.
    event->setDropAction(action);
    event->accept();
    m_dropHandler(*event->mimeData(), parent, index);
    // The base dropEvent() is not called, as it would change the tree; the scrolling, the dragging
    // state and the drop indicator are therefore cleared here.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}
