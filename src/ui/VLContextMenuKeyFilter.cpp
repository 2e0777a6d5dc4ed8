#include "VLContextMenuKeyFilter.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWindow>

bool VLContextMenuKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // At the window, once per key press: the window hands a keyboard request to its focus widget,
    // at the focused item, as it does the Menu key's.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier || key->isAutoRepeat())
        return false;
    auto* window = static_cast<QWindow*>(watched);
    const QPoint globalPosition = QCursor::pos();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, window->mapFromGlobal(globalPosition),
                              globalPosition, key->modifiers());
    QCoreApplication::sendEvent(window, &request);
    return true;
}
