/*
 * Turns the viewport's paint events into two times, by asking the bench's callbacks after each
 * paint whether the first and last rows show. Viewport, both callbacks and the running clock must
 * be set before a paint arrives.
 */
#include "BenchRowPaintWatcher.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QTimer>

bool BenchRowPaintWatcher::showsRow(QAbstractItemView& view, const QModelIndex& index)
{
    return index.isValid() && view.viewport()->rect().intersects(view.visualRect(index));
}

bool BenchRowPaintWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Looked at once the paint is done: the next event after it.
    if (event->type() == QEvent::Paint && watched == viewport)
        QTimer::singleShot(0, this, [this] {
            // Negative means not seen yet, so later paints leave a recorded time alone.
            if (firstRowSeconds < 0 && showsFirstRow())
                firstRowSeconds = clock.nsecsElapsed() / 1e9;
            if (lastRowSeconds < 0 && showsLastRow())
                lastRowSeconds = clock.nsecsElapsed() / 1e9;
        });
    return false;
}
