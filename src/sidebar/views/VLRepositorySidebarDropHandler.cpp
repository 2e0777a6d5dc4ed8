/*
 * Follows a drag across the outline and keeps the cell view's drop hint in step with the action
 * the hovered row would take. Enter, move and drop share one path: find the row, ask the dragging
 * controller, set the hint, then accept or refuse. The result says whether the event was consumed
 * here, which is not the same as whether the drop is allowed.
 */
#include "VLRepositorySidebarDropHandler.h"

#include "VLPasteboardItem.h"
#include "VLRepositoryDraggingActionManager.h"
#include "VLRepositorySidebarCellView.h"
#include "VLRepositorySidebarDraggingController.h"
#include "VLRepositorySidebarItem.h"
#include "VLRepositorySidebarOutlineModel.h"

#include <QDropEvent>
#include <QTreeView>

VLRepositorySidebarDropHandler::VLRepositorySidebarDropHandler(QTreeView& outlineView,
                                                               VLRepositorySidebarOutlineModel& model,
                                                               VLRepositorySidebarCellView& cellView)
    : m_outlineView(outlineView)
    , m_model(model)
    , m_cellView(cellView)
{
}

bool VLRepositorySidebarDropHandler::handleDragEvent(
    QEvent& event, VLRepositorySidebarDraggingController* draggingController)
{
    switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Qt derives the enter and move events from QDropEvent, so one cast serves all three.
        auto& drag = static_cast<QDropEvent&>(event);
        // Patches and files go on to the window, which takes them anywhere.
        if (!drag.mimeData() || !VLPasteboardItem::partOfPasteboard(
                                    *drag.mimeData(), {QString::fromLatin1(VLSidebarPasteboardType),
                                                       QString::fromLatin1(VLGitRevisionPasteboardType),
                                                       QString::fromLatin1(VLGitStashPasteboardType)}))
            return false;
        // indexAt() expects viewport coordinates, so the events have to be those of the viewport.
        const QModelIndex index = m_outlineView.indexAt(drag.position().toPoint());
        const VLRepositorySidebarItem* item = m_model.itemForIndex(index);
        // Shift stands for the alternate drop: Alt-dragging moves windows on the desktops.
        const bool alternate = drag.modifiers() & Qt::ShiftModifier;
        const std::optional<VLRepositoryDraggingAction> action =
            draggingController ? draggingController->draggingActionForDrop(*drag.mimeData(), item, alternate)
                               : std::nullopt;
        const QString title =
            action ? VLRepositoryDraggingActionManager::titleForDraggingType(action->action) : QString();
        // Set on each of these events, so moving to a row without an action clears the previous
        // row's hint.
        m_cellView.setDropHint(
            item && action ? item->identifier() : QString(),
            action ? VLRepositoryDraggingActionManager::imageNameForDraggingType(action->action) : QString(),
            title);
        m_outlineView.viewport()->update();
        if (event.type() == QEvent::DragEnter) {
            // Entering is taken for anything of ours, so that moves over the rows are reported.
            drag.acceptProposedAction();
            return true;
        }
        // A refused row still returns true: the event was handled, and its answer is no.
        if (!action) {
            drag.ignore();
            return true;
        }
        // A copy, so that the drag's source does not remove what was dragged, as it might after a
        // move.
        drag.setDropAction(Qt::CopyAction);
        drag.accept();
        if (event.type() == QEvent::Drop) {
            // Cleared before the action runs. The update requested above paints later, by which
            // time the hint is gone.
            m_cellView.setDropHint({}, {}, {});
            draggingController->acceptDrop(*drag.mimeData(), item, alternate);
        }
        return true;
    }
    case QEvent::DragLeave:
        m_cellView.setDropHint({}, {}, {});
        m_outlineView.viewport()->update();
        return false;
    default:
        return false;
    }
}
