/*
 * Starts drags from a widget and decides whether incoming drag events are accepted. Sending hands
 * the data to a drag object and returns once the drag has ended. Receiving checks the data's types
 * first, then settles on an action, and keeps no state between events.
 */
#include "KDDragging.h"

#include "Assert.h"
#include "KDPasteboard.h"

#include <QDrag>
#include <QWidget>

Qt::DropAction KDDragging::beginDraggingSession(QWidget* source, std::unique_ptr<QMimeData> data,
                                                Qt::DropActions supportedActions,
                                                Qt::DropAction defaultAction, const QPixmap& image)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(source, "source");
    VL_PARAMETER_ASSERT(data, "data");
    auto* drag = new QDrag(source); // parented to the source, which deletes it
    drag->setMimeData(data.release());
    if (!image.isNull())
        drag->setPixmap(image);
    return drag->exec(supportedActions, defaultAction);
}

bool KDDragging::acceptEvent(QDropEvent* event, const QStringList& types, Qt::DropActions allowedActions)
{
    VL_PARAMETER_ASSERT(event, "event");
    const QMimeData* data = event->mimeData();
    if (!data || KDPasteboard::availableType(*data, types).isEmpty()) {
        event->ignore();
        return false;
    }
    if (allowedActions.testFlag(event->proposedAction())) {
        event->acceptProposedAction();
        return true;
    }
    // With a move proposed, copy, move and link possible, and only copy and link allowed, this
    // leaves copy and link, and the loop picks copy.
    const Qt::DropActions possible = event->possibleActions() & allowedActions;
    for (Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction}) {
        if (possible.testFlag(action)) {
            event->setDropAction(action);
            // accept() keeps the action just set; acceptProposedAction() would put the proposed
            // one back.
            event->accept();
            return true;
        }
    }
    event->ignore();
    return false;
}
