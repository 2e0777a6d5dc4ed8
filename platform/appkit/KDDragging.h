#pragma once

#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <QStringList>
#include <memory>

// Drag and drop between our views and with other programs.
class KDDragging {
public:
    // Runs a drag from the source widget and answers the action the drop target performed
    // (Qt::IgnoreAction when the drag was cancelled).
    static Qt::DropAction beginDraggingSession(QWidget* source, std::unique_ptr<QMimeData> data,
                                               Qt::DropActions supportedActions, Qt::DropAction defaultAction,
                                               const QPixmap& image = {});
    // Accepts a drag-enter, drag-move or drop event when its data carries one of the types and
    // its proposed action is allowed; ignores it otherwise. Answers whether it was accepted.
    static bool acceptEvent(QDropEvent* event, const QStringList& types, Qt::DropActions allowedActions);
};
