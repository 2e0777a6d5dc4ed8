/*
 * Reports the rectangle of each paint event and lets the event through, so the widget still draws.
 */
#include "PaintWatcher.h"

#include <QPaintEvent>

PaintWatcher::PaintWatcher(std::function<void(const QRect&)> painted)
    : m_painted(std::move(painted))
{
}

bool PaintWatcher::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        m_painted(static_cast<QPaintEvent*>(event)->rect());
    return false;
}
